/*
 * Checks one undo step on its own, with no scene and no undo manager. A step is filled from a
 * painting engine by SetStepPropertiesFromEngine and written back into one by
 * SetPropertiesFromStep, so the round-trip tests compare the engine's values before and after. The
 * touch tests feed AddTouchCoordinate, which records indices into drawCoordinates grouped by
 * finger, and therefore depends on the position being pushed first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"

namespace {

using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::UStep;
using Tinctor::VectorBrush;

TEST(UndoStep, NewStepIsAllZeroFalseAndNone) {
  UStep s;
  EXPECT_EQ(s.type, 0);
  EXPECT_EQ(s.brushSize, 0);
  EXPECT_EQ(s.paintColor, (engine::Color32{0, 0, 0, 0}));
  EXPECT_FALSE(s.useAdditiveColors || s.canDrawOnBlack || s.useLockArea || s.isLine() || s.isPatternLine);
  EXPECT_EQ(s.brushTexture, nullptr);
  EXPECT_EQ(s.sticker, nullptr);
  EXPECT_TRUE(s.drawCoordinates.empty());
  EXPECT_TRUE(s.touchCoordinates.empty());
  // All four components are zero, which is not the identity rotation, so a new step holds no
  // usable rotation until one is set.
  EXPECT_EQ(s.stickerRotation, (engine::Quaternion{0, 0, 0, 0}));
  EXPECT_TRUE(s.recording.empty());
}

TEST(UndoStep, ColourBytesComeBackAsThemselves) {
  Tinctor::Tinctor e;
  UStep s;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    // The channels move differently so that mixing them up shows: v = 200 gives {200, 55, 200,
    // 100}.
    e.paintColor = {b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2)};
    const engine::Color32 before = e.paintColor;
    s.SetStepPropertiesFromEngine(e);
    // Wiping the colour first means that a write-back which does nothing fails, even at v = 0,
    // where green is 255.
    e.paintColor = {};
    s.SetPropertiesFromStep(e);
    ASSERT_EQ(e.paintColor, before) << "byte " << v;
  }
}

TEST(UndoStep, EverySettingGoesIntoTheStepAndBack) {
  Tinctor::Tinctor a;
  a.brushMode = BrushProperties::Simple;
  a.drawMode = DrawMode::Stamp;
  a.brushSize = 37;
  // The texture is 3 x 2 while the brush size below is 11 x 13, so the step has to take its size
  // from the engine's fields and not from the texture.
  a.customBrush = std::make_shared<engine::Texture2D>(3, 2);
  a.pattenTexture = std::make_shared<engine::Texture2D>(4, 4);
  a.useAdditiveColors = false;
  a.canDrawOnBlack = false;
  a.paintColor = {1, 2, 3, 4};
  a.useLockArea = true;
  a.useCustomBrushAlpha = false;
  a.connectBrushStokes = false;
  a.useMaskLayerOnly = true;
  a.useThreshold = true;
  a.useMaskImage = true;
  a.brushAlphaStrength = 0.25f;
  a.vectorBrushType = VectorBrush::Rectangular;
  a.customBrushWidth = 11;
  a.customBrushHeight = 13;
  a.isLinePaint = true;
  a.lineEdgeSize = 5;
  a.isPatternLine = true;
  a.paintThreshold = 9;
  a.clearColor = {5, 6, 7, 8};
  a.useSmartFloodFill = true;

  UStep s;
  s.SetStepPropertiesFromEngine(a);
  // Comparing the pointers proves that the step refers to the same texture object, not to a copy
  // with equal pixels.
  EXPECT_EQ(s.brushTexture, a.customBrush);
  EXPECT_EQ(s.patternTexture, a.pattenTexture);
  EXPECT_EQ(s.brushWidth(), 11);
  EXPECT_EQ(s.brushHeight(), 13);
  EXPECT_TRUE(s.useTreshold());
  EXPECT_FALSE(s.connectBrushStrokes());
  EXPECT_EQ(s.lineEgdeSize(), 5);

  Tinctor::Tinctor b;  // defaults differ from a in every copied field
  s.SetPropertiesFromStep(b);
  EXPECT_EQ(b.brushMode, a.brushMode);
  EXPECT_EQ(b.drawMode, a.drawMode);
  EXPECT_EQ(b.brushSize, a.brushSize);
  EXPECT_EQ(b.customBrush, a.customBrush);
  EXPECT_EQ(b.pattenTexture, a.pattenTexture);
  EXPECT_EQ(b.useAdditiveColors, a.useAdditiveColors);
  EXPECT_EQ(b.canDrawOnBlack, a.canDrawOnBlack);
  EXPECT_EQ(b.paintColor, a.paintColor);
  EXPECT_EQ(b.useLockArea, a.useLockArea);
  EXPECT_EQ(b.useCustomBrushAlpha, a.useCustomBrushAlpha);
  EXPECT_EQ(b.connectBrushStokes, a.connectBrushStokes);
  EXPECT_EQ(b.useMaskLayerOnly, a.useMaskLayerOnly);
  EXPECT_EQ(b.useThreshold, a.useThreshold);
  EXPECT_EQ(b.useMaskImage, a.useMaskImage);
  EXPECT_EQ(b.brushAlphaStrength, a.brushAlphaStrength);
  EXPECT_EQ(b.vectorBrushType, a.vectorBrushType);
  EXPECT_EQ(b.customBrushWidth, a.customBrushWidth);
  EXPECT_EQ(b.customBrushHeight, a.customBrushHeight);
  EXPECT_EQ(b.isLinePaint, a.isLinePaint);
  EXPECT_EQ(b.lineEdgeSize, a.lineEdgeSize);
  EXPECT_EQ(b.isPatternLine, a.isPatternLine);
  EXPECT_EQ(b.paintThreshold, a.paintThreshold);
  EXPECT_EQ(b.clearColor, a.clearColor);
  // The lines above name the field that was lost; this one also catches a setting that has no line
  // of its own. It can hold only because useSmartFloodFill, still different here, is outside the
  // compared record.
  EXPECT_TRUE(b.settings() == a.settings()) << "a setting of the record the step does not keep";
  // Not part of a step: the replay takes it from the engine.
  EXPECT_FALSE(b.useSmartFloodFill);
}

TEST(UndoStep, TouchCoordinatesFileEachPositionUnderItsFinger) {
  engine::LogCapture log;
  UStep s;
  // Finger 0 touches, then finger 3, then finger 0 again. The positions get indices 0, 1 and 2, so
  // finger 0 ends with {0, 2} and finger 3 with {1}.
  for (int finger : {0, 3, 0}) {
    // The position goes in before the call, which is given only the finger and files the index of
    // the newest position.
    s.drawCoordinates.push_back({static_cast<float>(finger), 1});
    s.AddTouchCoordinate(finger);
  }
  ASSERT_EQ(s.drawCoordinates.size(), 3u);
  // Two entries for three touches: a finger that returns extends its entry. The assertion also
  // guards the indexing below.
  ASSERT_EQ(s.touchCoordinates.size(), 2u);
  EXPECT_EQ(s.touchCoordinates[0].fingerId, 0);
  EXPECT_EQ(s.touchCoordinates[0].coordinatesIndex, (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(s.touchCoordinates[1].fingerId, 3);
  EXPECT_EQ(s.touchCoordinates[1].coordinatesIndex, (std::vector<std::int32_t>{1}));

  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.text);
  // Each call logs a common line and then the branch it took: the first entry of the step, a new
  // finger, or a finger already known.
  EXPECT_EQ(lines, (std::vector<std::string>{"ADD TOUCH COORDINATE", "ADD TOUCH COORDINATE FIRST TIME",
                                             "ADD TOUCH COORDINATE", "ADD TOUCH NEW", "ADD TOUCH COORDINATE",
                                             "ADD TOUCH COORDINATE EXISTING"}));
}

TEST(UndoStep, TouchCoordinateWithoutAPositionIsRefused) {
  engine::LogCapture log;
  UStep s;
  // With drawCoordinates empty there is no index to file, so the call must leave the list alone
  // and log once.
  s.AddTouchCoordinate(1);
  EXPECT_TRUE(s.touchCoordinates.empty());
  EXPECT_EQ(log.Count("without a drawn position"), 1);
}

}  // namespace
