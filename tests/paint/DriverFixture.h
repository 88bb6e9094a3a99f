#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PaintFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/core/Transform.h"
#include "paint/undo/PaintRecording.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"
#include "support/TempDir.h"

namespace driver_test {

using engine::Color32;
using engine::Vector2;
using Tinctor::Bytes;

// Screen pixels are canvas pixels. The orthographic camera shows one world unit per screen pixel (a 720-pixel
// high screen for an orthographic size of 360), and the canvas is a 256 x 256 quad over world (0, 0)-(256, 256)
// that shows a 256 x 256 picture. At these powers of two the ray cast's arithmetic is exact, so a pointer step of
// 12.5 screen pixels is a canvas step of exactly 12.5, and 12.0 is exactly 12.
inline constexpr int kSize = 256;
inline constexpr int kCanvasLayer = 9;
inline constexpr int kLineX = 128;  // the picture's black lines: a column and a row
inline constexpr int kLineY = 64;

inline bool OnLine(int x, int y) { return x == kLineX || y == kLineY; }

// White paper with the two black lines and a light grey block, for fills bounded by colour or by threshold.
inline Color32 PictureColor(int x, int y) {
  if (OnLine(x, y)) return {0, 0, 0, 255};
  if (x >= 160 && x < 220 && y >= 150 && y < 210) return {235, 235, 235, 255};
  return {255, 255, 255, 255};
}

// A brush image: a disc of colour c whose rim fades, n x n texels.
inline std::shared_ptr<engine::Texture2D> DiscBrush(int n, Color32 c) {
  return paint_test::MakeTexture(n, n, [=](int x, int y) {
    const int dx = 2 * x - (n - 1), dy = 2 * y - (n - 1);
    const int d2 = dx * dx + dy * dy;
    Color32 out = c;
    out.a = d2 <= n * n / 2 ? c.a : (d2 <= n * n ? static_cast<std::uint8_t>(c.a / 3) : 0);
    return out;
  });
}

inline std::shared_ptr<engine::Texture2D> TileTexture(int n, std::uint8_t seed) {
  return paint_test::MakeTexture(n, n, [=](int x, int y) {
    return Color32{static_cast<std::uint8_t>(seed + 37 * x), static_cast<std::uint8_t>(seed * 3 + 53 * y), 140, 220};
  });
}

// The calls of a recording as text, for example "DrawCircle 100,100" or "DrawLine 100,100>112.5,100"; the tile
// calls add their size and tile: "edge" for customBrushBytes, "core" for patternBrushBytes (plain lines have none).
inline std::vector<std::string> Calls(const Tinctor::PaintRecording& recording) {
  using Code = Tinctor::PaintOpCode;
  static const char* const kNames[] = {"DrawCircle",
                                       "DrawPatternCircle",
                                       "DrawRectangle",
                                       "DrawPatternRectangle",
                                       "DrawLine",
                                       "DrawLineWithPattern",
                                       "DrawLineWithVectorBrush",
                                       "DrawCustomBrush2",
                                       "DrawLineWithBrush",
                                       "DrawStampLineWithBrush",
                                       "BitmapPatternCircle",
                                       "DrawLineBrush",
                                       "FloodFill",
                                       "FloodFillWithTreshold",
                                       "FloodFillMaskOnly",
                                       "FloodFillMaskOnlyWithThreshold",
                                       "FloodFillAutoMaskWithThreshold",
                                       "CreateAreaLockMask",
                                       "DrawSparkle",
                                       "RestoreLockMask"};
  std::vector<std::string> out;
  for (const Tinctor::PaintOp& op : recording.ops) {
    if (op.code == Code::RestoreLockMask) continue;  // bookkeeping of the recorder, not a call of the driver
    std::ostringstream s;
    s << kNames[static_cast<int>(op.code)];
    const bool segment = op.code == Code::DrawLine || op.code == Code::DrawLineWithPattern ||
                         op.code == Code::DrawLineWithVectorBrush || op.code == Code::DrawLineWithBrush ||
                         op.code == Code::DrawStampLineWithBrush || op.code == Code::DrawLineBrush;
    if (segment)
      s << " " << op.start.x << "," << op.start.y << ">" << op.end.x << "," << op.end.y;
    else
      s << " " << op.x << "," << op.y;
    if (op.code == Code::DrawLineBrush || op.code == Code::DrawBitmapPatternCircle) {
      s << " size " << op.size;
      // The tile: customBrushBytes is the line's edge image, patternBrushBytes its core pattern.
      if (op.code == Code::DrawBitmapPatternCircle || op.isPattern)
        s << (op.tile == Tinctor::kTileCustomBrushBytes    ? " edge"
              : op.tile == Tinctor::kTilePatternBrushBytes ? " core"
                                                           : " copy");
    }
    out.push_back(s.str());
  }
  return out;
}

// A headless engine with a camera and the canvas object "PaintPanel": mesh filter, mesh renderer, raw image,
// a Tinctor that builds its own quad and mesh collider, and (unless told otherwise) the undo manager next to
// it. Start-up has run and the picture is installed, as the paint screen does.
struct DriverScene {
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  engine::GameObject* canvas = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;

  explicit DriverScene(bool withUndo = true) {
    engine::GameObject* cam = eng.activeScene().CreateObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {640, 360, -10};
    cam->AddComponent<engine::Camera>()->orthographicSize = 360;

    canvas = eng.activeScene().CreateObject("PaintPanel");
    canvas->layer = kCanvasLayer;
    canvas->transform()->AsRect()->sizeDelta = {kSize, kSize};
    canvas->transform()->localPosition = {kSize / 2.0f, kSize / 2.0f, 0};
    canvas->AddComponent<engine::MeshFilter>();
    canvas->AddComponent<engine::MeshRenderer>()->material =
        std::make_shared<engine::Material>("Canvas", engine::Shader::Canvas());
    canvas->AddComponent<engine::RawImage>();
    paint = canvas->AddComponent<Tinctor::Tinctor>();
    paint->createCanvasMesh = true;
    paint->paintLayerMask = 1 << kCanvasLayer;
    if (withUndo) undo = canvas->AddComponent<Tinctor::PaintUndoManager>();
    eng.Frame();  // start-up: the quad, its collider, the buffers

    paint->SetMandalaTexture(paint_test::MakeTexture(kSize, kSize, PictureColor), engine::FilterMode::Point);
    paint->SetDrawingMask(paint_test::MakeTexture(kSize, kSize, [](int x, int y) {
      return Color32{0, 0, 0, static_cast<std::uint8_t>(OnLine(x, y) ? 255 : 0)};
    }));
  }

  // What the paint screen does on pointer down on the canvas (its 0.05 s delay has passed).
  void Arm() { paint->drawEnabled = paint->drawIntended = true; }

  void Down(Vector2 p, int finger = -1) { eng.input.QueuePointerDown(p, finger); }
  void Move(Vector2 p, int finger = -1) { eng.input.QueuePointerMove(p, finger); }
  void Up(Vector2 p, int finger = -1) { eng.input.QueuePointerUp(p, finger); }
  void Frame() { eng.Frame(); }

  // Presses at the first point, moves to each further point a frame at a time; the pointer stays down.
  void Drag(const std::vector<Vector2>& points, int finger = -1) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0)
        Down(points[i], finger);
      else
        Move(points[i], finger);
      Frame();
    }
  }
  // Drag, then release where the pointer is.
  void Stroke(const std::vector<Vector2>& points, int finger = -1) {
    Drag(points, finger);
    Up(points.back(), finger);
    Frame();
  }
  // Points from a to b in n equal steps (n + 1 points); whole steps stay exact.
  static std::vector<Vector2> Path(Vector2 a, Vector2 b, int n) {
    const Vector2 step = (b - a) / static_cast<float>(n);
    std::vector<Vector2> out;
    for (int i = 0; i <= n; ++i) out.push_back(a + step * static_cast<float>(i));
    return out;
  }

  // The calls recorded since the last step was handed over: the open step's, else the pending ones.
  std::vector<std::string> OpenCalls() {
    if (paint->drawUndoStep) return Calls(paint->drawUndoStep->recording);
    return Calls(undo->PendingRecording());
  }

  Color32 At(int x, int y) const {
    const std::uint8_t* p = &paint->pixels[4 * (static_cast<std::size_t>(y) * kSize + x)];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace driver_test
