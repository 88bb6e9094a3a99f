/*
 * Repaints undo steps onto the canvas and puts sticker steps into effect. UndoRedrawSteps picks
 * the newest steps counted since the last snapshot and passes the painting ones to DrawStep, which
 * loads a step's settings into the engine and then plays its recording or redraws it from its
 * positions. Line strokes end in DrawLinePoints, called for the whole stroke or once per finger.
 * The drawing tools work on the engine they are given, so the settings must be loaded before the
 * first drawing call.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/PlayRecording.h"
#include "paint/StickerSelection.h"
#include "paint/Tinctor.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FillChoice.h"
#include "paint/tools/VectorBrushesTools.h"

namespace Tinctor {

namespace {

using engine::Log;
using engine::Vector2;
using Tools::BitmapBrushesTools;
using Tools::VectorBrushesTools;

// Canvas positions become pixels by truncation toward zero.
std::int32_t Trunc(float v) {
  // fmin and fmax ignore a NaN operand, so without this test a NaN would come out as 2000000000.
  if (std::isnan(v)) return 0;
  // The limits lie inside the 32-bit range, because converting a float beyond it is undefined.
  // Within them -3.7 becomes -3.
  return static_cast<std::int32_t>(std::fmax(-2.0e9f, std::fmin(2.0e9f, v)));
}

// The line tools take float positions; cutting them here makes a segment end on the same pixel as
// the stamp at that point: (12.9, 7.2) becomes (12, 7).
Vector2 Truncated(Vector2 p) { return {static_cast<float>(Trunc(p.x)), static_cast<float>(Trunc(p.y))}; }

void Fill(std::int32_t x, std::int32_t y, const UStep& s, Tinctor& e) {
  Tools::RunFill(Tools::FillVariantOf(e.useSmartFloodFill, s.useThreshold, s.useMaskLayerOnly), x, y, e);
}

// One finger's line: discs on the points and thick segments between them, with an edge when the step had one.
void DrawLinePoints(const std::vector<Vector2>& p, const UStep& step, Tinctor& e) {
  if (p.empty()) return;
  const std::int32_t size = e.brushSize;
  const std::size_t n = p.size();
  // The discs cover the joints between segments, and a single point leaves just its disc. Segments
  // are passed twice the brush size, so size 10 gives 20.
  if (!step.isPatternLine) {
    VectorBrushesTools::DrawCircle(Trunc(p[0].x), Trunc(p[0].y), e);
    for (std::size_t i = 1; i < n; ++i) {
      BitmapBrushesTools::DrawLineBrush(p[i - 1], p[i], 2 * size, false, e.patternBrushBytes, e);
      VectorBrushesTools::DrawCircle(Trunc(p[i].x), Trunc(p[i].y), e);
    }
    return;
  }
  if (step.lineEdgeSize == 0) {
    VectorBrushesTools::DrawPatternCircle(Trunc(p[0].x), Trunc(p[0].y), e);
    for (std::size_t i = 1; i < n; ++i) {
      BitmapBrushesTools::DrawLineBrush(p[i - 1], p[i], 2 * size, true, e.patternBrushBytes, e);
      VectorBrushesTools::DrawPatternCircle(Trunc(p[i].x), Trunc(p[i].y), e);
    }
    return;
  }
  // With brush size 10 and lineEdgeSize 4 this is 14: edge segments are passed 28, core segments
  // 20.
  const std::int32_t edge = e.lineEdgeSize + size;
  BitmapBrushesTools::DrawPatternCircle(Trunc(p[0].x), Trunc(p[0].y), e.customBrushBytes, edge, e);
  VectorBrushesTools::DrawPatternCircle(Trunc(p[0].x), Trunc(p[0].y), e);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    BitmapBrushesTools::DrawPatternCircle(Trunc(p[k + 1].x), Trunc(p[k + 1].y), e.customBrushBytes, edge, e);
    BitmapBrushesTools::DrawLineBrush(p[k], p[k + 1], 2 * edge, true, e.customBrushBytes, e);
    // The first pass has no previous segment, and k - 1 would wrap around on the unsigned index.
    if (k >= 1) {
      // The core of the previous segment goes over the edges on both sides of it.
      BitmapBrushesTools::DrawLineBrush(p[k - 1], p[k], 2 * edge, true, e.customBrushBytes, e);
      BitmapBrushesTools::DrawLineBrush(p[k - 1], p[k], 2 * size, true, e.patternBrushBytes, e);
      VectorBrushesTools::DrawPatternCircle(Trunc(p[k - 1].x), Trunc(p[k - 1].y), e);
    }
  }
}

}  // namespace

void PaintUndoManager::UndoRedrawSteps() {
  if (!paintEngine) return;
  Tinctor& e = *paintEngine;
  // Made before any step is drawn, since DrawStep overwrites the engine's settings.
  ReplayEngineGuard saved(e);

  std::size_t count = 0;
  if (numberOfStepsSinceLastSnapshot == 0) {
    Log::Info("NO UNDO WITH SC");
  } else {
    // Stops at whichever runs out first. A counter of 3 with 5 steps gives count 3, so steps 2 to
    // 4 are redrawn; a counter of 4 with 2 steps gives count 2 and leaves the counter at 2.
    while (numberOfStepsSinceLastSnapshot > 0 && count < steps.size()) {
      ++count;
      --numberOfStepsSinceLastSnapshot;
      Log::Info("Add to tmp stack!");
    }
    Log::Info("UNDO WITH SC");
  }
  Log::Info("TMP COUNT " + std::to_string(count));

  // The newest `count` steps, oldest first; they stay where they are on the history.
  for (std::size_t i = steps.size() - count; i < steps.size(); ++i)
    if (steps[i]->type >= 0) DrawStep(*steps[i], saved, false);
  // One upload serves the whole run, and it also happens when no step was redrawn.
  UploadCanvas();
}

void PaintUndoManager::DrawStep(const UStep& s, ReplayEngineGuard& saved, bool forRedo) {
  Tinctor& e = *paintEngine;
  // Must be compared before the next line, which makes the step's brush the engine's and would
  // turn this true every time.
  const bool sameBrush = s.brushTexture == e.customBrush;
  s.SetPropertiesFromStep(e);
  if (forRedo && s.type == StepType::BitmapStroke && s.brushMode == BrushProperties::Default) Log::Info("DEF-R MODE");

  // The recording stands in for the redraw below; running both would paint the step twice.
  if (s.recorded || !s.recording.empty()) {
    PlayRecording(s.recording, e, saved);
    return;
  }

  // A step made without the recording path is redrawn from its positions.
  const auto readBrush = [&] {
    // An undo reads the brush again only if the step's image differs from the one the engine held;
    // a redo reads it regardless. Without an image the bytes stay as they are.
    if ((forRedo || !sameBrush) && e.customBrush) {
      saved.Keep(&Tinctor::customBrushBytes);
      e.ReadCurrentCustomBrush();
    }
  };
  const auto readPattern = [&] {
    if (!s.patternTexture) return;
    // Keep comes before the read, which replaces the buffer's contents.
    saved.Keep(&Tinctor::patternBrushBytes);
    e.ReadCurrentCustomPattern(s.patternTexture);
  };
  const std::vector<Vector2>& p = s.drawCoordinates;
  switch (s.type) {
    case StepType::BitmapStroke:
      if (s.brushMode == BrushProperties::Pattern) {
        readBrush();
        readPattern();
        for (const Vector2& c : p) BitmapBrushesTools::DrawCustomBrush2(Trunc(c.x), Trunc(c.y), e);
      } else if (s.brushMode == BrushProperties::Default || s.brushMode == BrushProperties::Simple) {
        readBrush();
        for (std::size_t i = 0; i < p.size(); ++i) {
          BitmapBrushesTools::DrawCustomBrush2(Trunc(p[i].x), Trunc(p[i].y), e);
          if (i > 0) BitmapBrushesTools::DrawLineWithBrush(Truncated(p[i - 1]), Truncated(p[i]), e);
        }
      }
      break;
    // Vector shapes are drawn at the stored positions alone, with no joining lines; modes other
    // than Pattern and Default paint nothing.
    case StepType::VectorStroke:
      if (s.brushMode == BrushProperties::Pattern) {
        readPattern();
        for (const Vector2& c : p) {
          if (s.vectorBrushType == VectorBrush::Circle)
            VectorBrushesTools::DrawPatternCircle(Trunc(c.x), Trunc(c.y), e);
          else
            VectorBrushesTools::DrawPatternRectangle(Trunc(c.x), Trunc(c.y), e);
        }
      } else if (s.brushMode == BrushProperties::Default) {
        for (const Vector2& c : p) {
          if (s.vectorBrushType == VectorBrush::Circle)
            VectorBrushesTools::DrawCircle(Trunc(c.x), Trunc(c.y), e);
          else
            VectorBrushesTools::DrawRectangle(Trunc(c.x), Trunc(c.y), e);
        }
      }
      break;
    case StepType::Fill:
      // The fills run in stored order, because each one meets the pixels the earlier ones left.
      for (const Vector2& c : p) Fill(Trunc(c.x), Trunc(c.y), s, e);
      break;
    case StepType::StampSeries:
      readBrush();
      for (std::size_t i = 0; i < p.size(); ++i) {
        BitmapBrushesTools::DrawCustomBrush2(Trunc(p[i].x), Trunc(p[i].y), e);
        if (i > 0) BitmapBrushesTools::DrawStampLineWithBrush(Truncated(p[i - 1]), Truncated(p[i]), e);
      }
      break;
    case StepType::LineStroke:
      // The switch is read from the engine, not the step. The multi-touch path draws only
      // positions filed under a finger.
      if (e.multitouchEnabled)
        DrawMultiTouchLine(s);
      else
        DrawSingleTouchLine(s);
      break;
    default: break;
  }
}

void PaintUndoManager::DrawSingleTouchLine(const UStep& tmp) {
  if (paintEngine) DrawLinePoints(tmp.drawCoordinates, tmp, *paintEngine);
}

void PaintUndoManager::DrawMultiTouchLine(const UStep& tmp) {
  if (!paintEngine) return;
  std::vector<Vector2> points;
  for (const TouchCoordinates& finger : tmp.touchCoordinates) {
    // Without this, a finger's line would start with the previous finger's points.
    points.clear();
    // If finger 0 holds {0, 2} and finger 1 holds {1, 3}, the lines run 0-2 and 1-3 instead of
    // zigzagging between the fingers. An index outside drawCoordinates is skipped, which joins its
    // neighbours directly.
    for (std::int32_t index : finger.coordinatesIndex)
      if (index >= 0 && static_cast<std::size_t>(index) < tmp.drawCoordinates.size())
        points.push_back(tmp.drawCoordinates[static_cast<std::size_t>(index)]);
    DrawLinePoints(points, tmp, *paintEngine);
  }
}

void PaintUndoManager::UpdateStickerTransform(const UStep& tmp) {
  if (!tmp.sticker) {
    Log::Warning("TNC: a sticker step without its sticker cannot be undone");
    return;
  }
  engine::Transform* t = tmp.sticker->transform();
  t->localScale = tmp.stickerScale;
  // The step stores a two-dimensional position, so z is set to 0.
  t->localPosition = {tmp.stickerLocalPos.x, tmp.stickerLocalPos.y, 0};
  t->localRotation = tmp.stickerRotation;
}

void PaintUndoManager::InstantiateSticker(const UStep& tmp) {
  if (!tmp.sticker) {
    Log::Warning("TNC: a sticker step without its sticker cannot be undone");
    return;
  }
  // Nothing is created: the step points at the existing object, which DeleteSticker merely
  // switched off.
  tmp.sticker->SetActive(true);
  StickerSelection::SelectSticker(tmp.sticker);
}

void PaintUndoManager::DeleteSticker(const UStep& tmp) {
  if (!tmp.sticker) {
    Log::Warning("TNC: a sticker step without its sticker cannot be undone");
    return;
  }
  // Switched off rather than destroyed, so the step's plain pointer stays usable for
  // InstantiateSticker. The selection is then cleared so it does not stay on a hidden sticker.
  tmp.sticker->SetActive(false);
  StickerSelection::SelectSticker(nullptr);
}

}  // namespace Tinctor
