/*
 * Exercises a canvas from construction through start-up, the installing of drawings and masks,
 * uploads and undo copies. The start-up tests build a CanvasScene, set fields on the component
 * that AddPaint returns and only then call InitializeEverything, because start-up reads those
 * fields to choose the size, allocate buffers and decide what to report. The checks follow the
 * same bytes through the places that must agree: the pixels buffer, the texture in paint.tex and
 * the texture bound to the material. Where messages matter, a LogCapture is created before the
 * call under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "paint/PaintFixture.h"
#include "paint/tools/VectorBrushesTools.h"

namespace {

using engine::Color32;
using engine::LogLevel;
using paint_test::CanvasScene;
using paint_test::MakeTexture;
using paint_test::SolidTexture;

constexpr Color32 kWhite{255, 255, 255, 255};

// Reads one four-byte pixel from a tightly packed buffer: at width 5, pixel (2, 1) begins at byte
// 28. The width must be that of the buffer, and the caller keeps x and y inside it.
Color32 PixelOf(const Tinctor::Bytes& bytes, int width, int x, int y) {
  const std::uint8_t* p = &bytes[4 * (static_cast<size_t>(y) * width + x)];
  return {p[0], p[1], p[2], p[3]};
}

// Pixel (x, y) is (x, y, 3, 200): each pixel names its own position.
Color32 Coordinates(int x, int y) { return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 3, 200}; }

TEST(Canvas, NewEngineHasTheDocumentedDefaults) {
  Tinctor::Tinctor paint;
  EXPECT_FALSE(paint.drawEnabled);
  EXPECT_EQ(paint.brushMode, Tinctor::BrushProperties::Default);
  EXPECT_EQ(paint.paintLayerMask, 0);
  EXPECT_TRUE(paint.connectBrushStokes);
  EXPECT_EQ(paint.paintColor, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(paint.brushSize, 24);
  EXPECT_TRUE(paint.useAdditiveColors);
  EXPECT_EQ(paint.brushAlphaStrength, 0.5f);
  EXPECT_EQ(paint.drawMode, Tinctor::DrawMode::CustomBrush);
  EXPECT_EQ(paint.paintThreshold, 128);
  EXPECT_TRUE(paint.canDrawOnBlack);
  EXPECT_EQ(paint.targetTexture, "_MainTex");
  EXPECT_EQ(paint.filterMode, engine::FilterMode::Point);
  EXPECT_EQ(paint.clearColor, kWhite);
  EXPECT_TRUE(paint.useCustomBrushAlpha);
  EXPECT_EQ(paint.pixelUVStamp, (engine::Vector2{5000, 5000}));
  EXPECT_EQ(paint.vectorBrushType, Tinctor::VectorBrush::Circle);
  EXPECT_EQ(paint.brushSizeTmp, 24);
  EXPECT_TRUE(paint.pixelUVs.empty());  // allocated at start-up
}

// The difference must not be taken in eight bits: 0 - 129 would wrap to 127 and pass a threshold
// of 128, which the row with 0 and 129 rules out. Equality with the threshold counts as a match,
// as 200 and 72 show with a difference of exactly 128.
TEST(Canvas, CompareThresholdIsAbsoluteDifferenceAtMostTheThreshold) {
  Tinctor::Tinctor paint;
  struct Case {
    std::uint8_t threshold, a, b;
    bool equal;
  };
  for (const Case& c : {Case{128, 10, 200, false}, Case{128, 200, 72, true}, Case{128, 72, 200, true},
                        Case{128, 0, 128, true}, Case{128, 0, 129, false}, Case{128, 129, 0, false},
                        Case{0, 7, 7, true}, Case{0, 7, 8, false}, Case{255, 0, 255, true}}) {
    paint.paintThreshold = c.threshold;
    EXPECT_EQ(paint.CompareThreshold(c.a, c.b), c.equal) << int(c.threshold) << ": " << int(c.a) << ", " << int(c.b);
  }
}

TEST(Canvas, StartUpWithoutAPictureClearsToTheClearColour) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(8, 4);
  paint.clearColor = {1, 2, 3, 4};
  paint.filterMode = engine::FilterMode::Bilinear;
  paint.undoEnabled = true;
  engine::LogCapture log;
  paint.InitializeEverything();

  // Start-up allocates these three together, 20 entries each; before it, pixelUVs is empty.
  EXPECT_EQ(paint.pixelUVs.size(), 20u);
  EXPECT_EQ(paint.pixelUVOlds.size(), 20u);
  EXPECT_EQ(paint.pixelUV_olders.size(), 20u);
  EXPECT_EQ(paint.texWidth, 8);
  EXPECT_EQ(paint.texHeight, 4);
  ASSERT_EQ(paint.pixels.size(), 4u * 8 * 4);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(PixelOf(paint.pixels, 8, i % 8, i / 8), (Color32{1, 2, 3, 4}));
  ASSERT_TRUE(paint.tex);
  EXPECT_EQ(scene.material->GetTexture("_MainTex"), paint.tex);
  EXPECT_EQ(paint.tex->filterMode, engine::FilterMode::Bilinear);
  EXPECT_EQ(paint.tex->wrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_FALSE(paint.tex->mipmap());
  EXPECT_TRUE(std::equal(paint.pixels.begin(), paint.pixels.end(), paint.tex->GetRawTextureData().begin()));
  // Filled because undoEnabled was set before start-up; with undo off the base stays empty.
  EXPECT_EQ(*paint.undoPixels, paint.pixels);
  EXPECT_FALSE(paint.usingClearingImage);
  EXPECT_TRUE(paint.lockMaskPixels.empty());  // only a fill that needs it creates it
  EXPECT_FALSE(log.Has(LogLevel::Warning, "Mesh or MeshFilter is missing, won't be able to see the canvas object"));
}

TEST(Canvas, StartUpWithNoTextureAtAllGivesAnEmptyCanvas) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.InitializeEverything();
  EXPECT_EQ(paint.texWidth, 0);
  EXPECT_EQ(paint.texHeight, 0);
  EXPECT_TRUE(paint.pixels.empty());
  ASSERT_TRUE(paint.tex);
  EXPECT_EQ(paint.tex->width(), 0);
}

// The picture decides the canvas size and is copied into clearPixels, pixels and a texture of the
// canvas's own, 5 * 3 * 4 = 60 bytes each. The material then shows that new texture instead of the
// picture.
TEST(Canvas, StartUpWithAPictureUsesItAsTheClearingImage) {
  CanvasScene scene;
  auto picture = MakeTexture(5, 3, Coordinates);
  scene.material->SetTexture("_MainTex", picture);
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(64, 64);  // replaced by one of the picture's size
  paint.InitializeEverything();

  EXPECT_TRUE(paint.usingClearingImage);
  EXPECT_EQ(paint.texWidth, 5);
  EXPECT_EQ(paint.texHeight, 3);
  EXPECT_NE(paint.tex, picture);
  EXPECT_EQ(scene.material->GetTexture("_MainTex"), paint.tex);
  ASSERT_EQ(paint.clearPixels.size(), 60u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(PixelOf(paint.clearPixels, 5, x, y), Coordinates(x, y));
      EXPECT_EQ(PixelOf(paint.pixels, 5, x, y), Coordinates(x, y));
    }
  EXPECT_TRUE(std::equal(paint.clearPixels.begin(), paint.clearPixels.end(), paint.tex->GetRawTextureData().begin()));

  // Clearing later restores the picture, not the clear colour.
  paint.pixels.assign(paint.pixels.size(), 0);
  // The buffer was zeroed first, so the equality below can come only from ClearImage writing the
  // picture back.
  paint.ClearImage();
  EXPECT_EQ(paint.pixels, paint.clearPixels);
}

// Each row runs a whole start-up with both mask switches on. A missing mask turns off useMaskImage
// with one warning; either of the two named materials turns off both switches, drops the mask and
// warns twice.
TEST(Canvas, StartUpMaskImageChecks) {
  struct Case {
    const char* name;
    const char* materialName;
    bool assignMask;
    std::vector<std::string> warnings;
    bool maskStaysOn;
  };
  const std::string noMask = "maskImage is not assigned. Setting 'useMaskImage' to false";
  const std::string noLayer =
      "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'";
  const std::string noLayerOnly =
      "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
      "'useMaskLayerOnly'";
  for (const Case& c : {Case{"Unassigned", "Canvas", false, {noMask}, false},
                        Case{"WithAlphaMaterial", "CanvasWithAlpha (Instance)", true, {noLayer, noLayerOnly}, false},
                        Case{"DefaultMaterial", "CanvasDefault", true, {noLayer, noLayerOnly}, false},
                        Case{"Usable", "Canvas", true, {}, true}}) {
    CanvasScene scene(c.materialName);
    auto& paint = scene.AddPaint();
    paint.useMaskImage = true;
    paint.useMaskLayerOnly = true;
    auto mask = MakeTexture(6, 2, Coordinates);
    if (c.assignMask) paint.maskTex = mask;
    engine::LogCapture log;
    paint.InitializeEverything();

    std::vector<std::string> warnings;
    // Only warnings are collected, since start-up also reports a missing collider, as an error.
    // The whole list is compared, so an extra warning or a changed order fails too.
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, c.warnings) << c.name;
    EXPECT_EQ(paint.useMaskImage, c.maskStaysOn) << c.name;
    if (c.maskStaysOn) {
      EXPECT_EQ(paint.texWidth, 6);
      EXPECT_EQ(paint.texHeight, 2);
      EXPECT_EQ(scene.material->GetTexture("_MaskTex"), mask);
      ASSERT_EQ(paint.maskPixels.size(), 48u);
      EXPECT_EQ(PixelOf(paint.maskPixels, 6, 5, 1), Coordinates(5, 1));
      EXPECT_TRUE(paint.useMaskLayerOnly);
    } else {
      EXPECT_EQ(paint.texWidth, 0) << c.name;  // the size is not changed
    }
    if (c.warnings.size() == 2) {
      EXPECT_FALSE(paint.useMaskLayerOnly);
      EXPECT_FALSE(paint.maskTex);
    }
  }
}

TEST(Canvas, StartUpReportsAShaderWithoutTheTargetProperty) {
  CanvasScene scene("Plain", engine::Shader::Unlit());
  auto& paint = scene.AddPaint();
  paint.targetTexture = "_PaintTex";
  engine::LogCapture log;
  paint.InitializeEverything();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Fatal error: Current shader doesn't have a property: '_PaintTex'"));
  EXPECT_TRUE(paint.tex);  // start-up goes on
}

// With useLockArea on, start-up allocates the lock mask itself, zeroed and as large as the canvas:
// 3 * 2 * 4 = 24 bytes. The brush's size and bytes are read in the same start-up, 2 * 1 * 4 = 8
// bytes.
TEST(Canvas, StartUpAllocatesTheLockMaskAndReadsTheBrush) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(3, 2);
  paint.useLockArea = true;
  paint.customBrush = MakeTexture(2, 1, Coordinates);
  paint.InitializeEverything();
  EXPECT_EQ(paint.lockMaskPixels, Tinctor::Bytes(24, 0));
  EXPECT_EQ(paint.customBrushWidth, 2);
  EXPECT_EQ(paint.customBrushBytes.size(), 8u);
  EXPECT_TRUE(paint.undoPixels->empty());  // undo is off
}

TEST(Canvas, InstallingADrawingReplacesTheCanvasAndTheUndoBase) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.undoEnabled = true;
  paint.InitializeEverything();
  // A marker value: installing must leave clearPixels alone, and an alpha of 9 could not come from
  // the drawing, whose alpha is 255 throughout.
  paint.clearPixels = {9, 9, 9, 9};
  // A byte cannot hold x beyond 255, so blue carries the high bits: column 1023 becomes red 255
  // and blue 3. A wrong row stride or a swapped axis then shows up in the pixel checks.
  auto drawing = MakeTexture(1024, 1024, [](int x, int y) {
    return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x >> 8), 255};
  });
  EXPECT_TRUE(paint.SetMandalaTexture(drawing, engine::FilterMode::Trilinear));
  EXPECT_EQ(paint.texWidth, 1024);
  EXPECT_EQ(paint.texHeight, 1024);
  ASSERT_EQ(paint.pixels.size(), 4194304u);
  EXPECT_EQ(PixelOf(paint.pixels, 1024, 0, 0), (Color32{0, 0, 0, 255}));  // the bottom-left pixel first
  EXPECT_EQ(PixelOf(paint.pixels, 1024, 1023, 2), (Color32{255, 2, 3, 255}));
  EXPECT_EQ(*paint.undoPixels, paint.pixels);
  EXPECT_EQ(paint.tex->filterMode, engine::FilterMode::Trilinear);
  EXPECT_EQ(paint.tex->wrapMode, engine::TextureWrapMode::Repeat);  // the start-up clamp does not carry over
  EXPECT_EQ(scene.material->GetTexture("_MainTex"), paint.tex);
  EXPECT_TRUE(std::equal(paint.pixels.begin(), paint.pixels.end(), paint.tex->GetRawTextureData().begin()));
  EXPECT_EQ(paint.clearPixels, (Tinctor::Bytes{9, 9, 9, 9}));  // left as it was

  // Holding the old texture keeps its address in use, so the inequality below really means a
  // different object.
  auto previous = paint.tex;
  EXPECT_TRUE(paint.SetDrawingTexture(MakeTexture(2, 2, Coordinates)));
  EXPECT_NE(paint.tex, previous);
  EXPECT_EQ(paint.tex->filterMode, engine::FilterMode::Bilinear);  // the texture's own default
  EXPECT_EQ(paint.undoPixels->size(), 16u);
}

// InitializeEverything is not called here, so the switch from mesh renderer to raw image is the
// work of SetDrawingTexture.
TEST(Canvas, InstallingADrawingOnAMeshlessCanvasShowsItThroughTheRawImage) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.createCanvasMesh = true;
  auto* image = scene.object->GetComponent<engine::RawImage>();
  image->SetEnabled(false);
  paint.SetDrawingTexture(MakeTexture(2, 2, Coordinates));
  EXPECT_FALSE(scene.object->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->texture, paint.tex);
}

TEST(Canvas, MandalaMaskBinarisesEveryChannelAndShowsTheMask) {
  CanvasScene scene;
  auto* child = scene.object->CreateChild("Lines");
  auto* lines = child->AddComponent<engine::RawImage>();
  auto& paint = scene.AddPaint();
  // 76 / 255 is just under 0.3, 77 / 255 just over; alpha is binarised like the colours.
  auto mask = MakeTexture(3, 1, [](int x, int) {
    return std::array<Color32, 3>{Color32{76, 77, 0, 255}, Color32{255, 255, 255, 76}, Color32{77, 0, 76, 77}}[x];
  });
  EXPECT_TRUE(paint.SetMandalaMask(mask, engine::FilterMode::Bilinear));
  // The cut lies between 76 and 77 because 0.3 * 255 is 76.5. The first texel 76, 77, 0, 255
  // therefore becomes 0, 255, 0, 255.
  EXPECT_EQ(paint.maskPixels, (Tinctor::Bytes{0, 255, 0, 255, 255, 255, 255, 0, 255, 0, 0, 255}));
  ASSERT_TRUE(paint.maskToShow);
  EXPECT_EQ(paint.maskToShow->filterMode, engine::FilterMode::Bilinear);
  EXPECT_TRUE(std::equal(paint.maskPixels.begin(), paint.maskPixels.end(), paint.maskToShow->GetRawTextureData().begin()));
  EXPECT_EQ(lines->texture, paint.maskToShow);

  // The drawing mask keeps full values.
  EXPECT_TRUE(paint.SetDrawingMask(mask));
  // Reading the same texture again gives the original values, so the binarising above did not
  // write back into it.
  EXPECT_EQ(paint.maskPixels, (Tinctor::Bytes{76, 77, 0, 255, 255, 255, 255, 76, 77, 0, 76, 77}));
}

// Rows have to be placed by the canvas stride, not copied end to end: the mask's pixel (1, 1)
// belongs at byte 20 of the 4-wide buffer, whereas a plain copy would put it at byte 12.
TEST(Canvas, MaskTextureModeReadsTheMaskAtCanvasSize) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(4, 4);
  paint.InitializeEverything();
  paint.maskTex = MakeTexture(2, 2, Coordinates);  // smaller than the canvas: the rest stays 0
  paint.SetMaskTextureMode();
  EXPECT_TRUE(paint.useMaskImage);
  EXPECT_TRUE(paint.useLockArea);
  EXPECT_EQ(scene.material->GetTexture("_MaskTex"), paint.maskTex);
  ASSERT_EQ(paint.maskPixels.size(), 64u);
  EXPECT_EQ(PixelOf(paint.maskPixels, 4, 1, 1), Coordinates(1, 1));
  EXPECT_EQ(PixelOf(paint.maskPixels, 4, 3, 3), (Color32{0, 0, 0, 0}));
}

// The texture's version tells a skipped upload from a repeated one. Two calls after one change
// raise it by 1, because the first clears textureNeedsUpdate.
TEST(Canvas, UploadHappensOncePerChange) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(2, 2);
  paint.InitializeEverything();
  const auto version = paint.tex->version();
  paint.UpdateTexture();
  EXPECT_EQ(paint.tex->version(), version);  // nothing changed

  paint.pixels[0] = 42;
  paint.textureNeedsUpdate = true;
  paint.UpdateTexture();
  paint.UpdateTexture();
  EXPECT_EQ(paint.tex->version(), version + 1);
  EXPECT_FALSE(paint.textureNeedsUpdate);
  EXPECT_EQ(paint.tex->GetRawTextureData()[0], 42);
}

// A stamp sends only its rectangle; the texture still equals the canvas byte for byte, and the engine knows
// whether the picture is opaque without the renderer reading it.
TEST(Canvas, UploadSendsOnlyTheChangedAreaAndTracksOpacity) {
  CanvasScene scene;
  auto& paint = scene.AddPaint();
  paint.tex = std::make_shared<engine::Texture2D>(64, 48);
  paint.InitializeEverything();
  // The default clearColor is opaque white, so the freshly cleared canvas is known to be opaque.
  EXPECT_EQ(paint.tex->knownOpaque, std::optional<bool>(true));

  // Additive blending is off and the colour's alpha is 128, so the disc leaves pixels that are not
  // opaque.
  paint.useAdditiveColors = false;
  paint.brushSize = 3;
  paint.paintColor = {10, 20, 30, 128};
  // Taken before the stamp, as ChangedSince reports what was uploaded after this version.
  std::uint64_t version = paint.tex->version();
  Tinctor::Tools::VectorBrushesTools::DrawCircle(20, 30, paint);
  paint.textureNeedsUpdate = true;
  paint.UpdateTexture();
  auto changed = paint.tex->ChangedSince(version);
  ASSERT_TRUE(changed.has_value()) << "a whole upload for one small disc";
  // The size-3 disc is centred on (20, 30) and the sent rectangle reaches 2 pixels each way:
  // columns 18 to 22 and rows 28 to 32.
  EXPECT_EQ(changed->x, 18);
  EXPECT_EQ(changed->y, 28);
  EXPECT_EQ(changed->width, 5);
  EXPECT_EQ(changed->height, 5);
  EXPECT_TRUE(std::ranges::equal(paint.tex->GetRawTextureData(), paint.pixels));
  EXPECT_EQ(paint.tex->knownOpaque, std::optional<bool>(false));

  // An opaque disc over the translucent one makes the picture opaque again.
  paint.paintColor = {10, 20, 30, 255};
  // Larger than the first disc so that it covers it completely; one translucent pixel left at the
  // rim would keep knownOpaque false.
  paint.brushSize = 6;
  version = paint.tex->version();
  Tinctor::Tools::VectorBrushesTools::DrawCircle(20, 30, paint);
  paint.textureNeedsUpdate = true;
  paint.UpdateTexture();
  EXPECT_EQ(paint.tex->knownOpaque, std::optional<bool>(true));

  // Pixels changed by anything but a rasteriser or a fill (here a new buffer) go whole.
  paint.pixels = Tinctor::Bytes(paint.pixels.size(), 255);
  paint.pixels[3] = 0;
  version = paint.tex->version();
  paint.textureNeedsUpdate = true;
  paint.UpdateTexture();
  EXPECT_FALSE(paint.tex->ChangedSince(version).has_value());
  EXPECT_TRUE(std::ranges::equal(paint.tex->GetRawTextureData(), paint.pixels));
  EXPECT_EQ(paint.tex->knownOpaque, std::optional<bool>(false));
}

// The shorter of the two lengths limits the copy: the 10-byte destination keeps its last two
// bytes, and the 4-byte one receives the first four.
TEST(Canvas, CopyUndoPixelsCopiesToTheFrontAndSurvivesAShortDestination) {
  Tinctor::Tinctor paint;
  paint.undoPixels = std::make_shared<const Tinctor::Bytes>(Tinctor::Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  Tinctor::Bytes longer(10, 0);
  paint.CopyUndoPixels(longer);
  EXPECT_EQ(longer, (Tinctor::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));

  Tinctor::Bytes shorter(4, 0);
  // Created after the full copy, so the single message counted below belongs to the short
  // destination.
  engine::LogCapture log;
  paint.CopyUndoPixels(shorter);
  EXPECT_EQ(shorter, (Tinctor::Bytes{1, 2, 3, 4}));
  EXPECT_EQ(log.Count("CopyUndoPixels"), 1);
}

// The tests below add mesh colliders.

TEST(Canvas, StartUpReportsAMissingColliderMeshOrFilter) {
  const std::string noCollider = "MeshCollider is missing, won't be able to raycast to canvas object";
  const std::string noMesh = "Mesh or MeshFilter is missing, won't be able to see the canvas object";
  // The two reports are independent and differ in level: a missing collider is an error, a missing
  // mesh a warning. A filter without a mesh and no filter at all give the same warning.
  struct Case {
    bool collider, filter, mesh;
    bool logsCollider, logsMesh;
  };
  for (const Case& c : {Case{true, true, true, false, false}, Case{false, true, true, true, false},
                        Case{true, false, false, false, true}, Case{true, true, false, false, true},
                        Case{false, false, false, true, true}}) {
    CanvasScene scene("Canvas", engine::Shader::Canvas(), c.filter, c.mesh);
    if (c.collider) scene.object->AddComponent<engine::MeshCollider>();
    auto& paint = scene.AddPaint();
    engine::LogCapture log;
    paint.InitializeEverything();
    EXPECT_EQ(log.Has(LogLevel::Error, noCollider), c.logsCollider) << c.collider << c.filter << c.mesh;
    EXPECT_EQ(log.Has(LogLevel::Warning, noMesh), c.logsMesh) << c.collider << c.filter << c.mesh;
    EXPECT_TRUE(paint.tex);
  }
}

// The parent's scale of 2 would make the quad 400 x 200 in world units, and its position would
// shift it. The vertices must still be 200 x 100 around the pivot, because the object's transform
// applies scale and position when drawing.
TEST(Canvas, CanvasQuadIsExpressedInTheObjectsOwnUnits) {
  CanvasScene scene;
  auto* parent = scene.eng.activeScene().CreateObject("Panel");
  parent->transform()->localScale = {2, 2, 1};
  parent->transform()->localPosition = {30, 40, 0};
  scene.object->transform()->SetParent(parent->transform());
  auto* rect = scene.object->rectTransform();
  rect->sizeDelta = {200, 100};
  rect->localPosition = {5, 6, 0};
  auto& paint = scene.AddPaint();
  paint.createCanvasMesh = true;
  engine::LogCapture log;
  paint.InitializeEverything();

  const auto& mesh = *scene.object->GetComponent<engine::MeshFilter>()->mesh;
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // Bottom-left, top-left, top-right, bottom-right around the pivot, in the object's own units.
  const std::vector<engine::Vector3> corners = {{-100, -50, 0}, {-100, 50, 0}, {100, 50, 0}, {100, -50, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices[i].x, corners[i].x, 1e-3) << i;
    EXPECT_NEAR(mesh.vertices[i].y, corners[i].y, 1e-3) << i;
  }
  EXPECT_EQ(mesh.uv, (std::vector<engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  // Two triangles sharing the diagonal from bottom-left to top-right, both wound the same way.
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh.normals.size(), 4u);
  EXPECT_EQ(mesh.tangents, std::vector<engine::Vector4>(4, engine::Vector4{1, 0, 0, -1}));
  EXPECT_NEAR(rect->localPosition.x, 5, 1e-4);  // put back where it was
  EXPECT_NEAR(rect->localPosition.y, 6, 1e-4);

  // The test adds no collider itself: start-up creates it without logging the missing-collider
  // error, and gives it the very mesh that is drawn, so ray casts and picture stay aligned.
  auto* collider = scene.object->GetComponent<engine::MeshCollider>();
  ASSERT_TRUE(collider);
  EXPECT_EQ(collider->sharedMesh, scene.object->GetComponent<engine::MeshFilter>()->mesh);
  EXPECT_FALSE(log.Has(LogLevel::Error, "MeshCollider is missing, won't be able to raycast to canvas object"));
}

}  // namespace
