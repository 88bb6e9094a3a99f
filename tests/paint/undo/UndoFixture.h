#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Texture.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/StrokeRecorder.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"
#include "support/PixelAsserts.h"
#include "support/SceneFixture.h"

namespace undo_test {

using Tinctor::Bytes;

using testing_support::MakeTexture;
using testing_support::SameCanvas;

// A picture with regions to fill: white, a black cross of lines, a grey block and a few red dots.
inline engine::Color32 BaseColor(int x, int y, int w, int h) {
  if (x == w / 2 || y == h / 3) return {0, 0, 0, 255};
  if (x > w / 2 + 3 && x < w - 3 && y > h / 3 + 3 && y < h - 4) return {100, 100, 100, 255};
  if ((x * 7 + y * 3) % 29 == 0) return {200, 0, 0, 255};
  return {255, 255, 255, 255};
}

// An engine with the canvas object "PaintPanel": a Tinctor with its buffers set directly (no start-up) and,
// unless told otherwise, a PaintUndoManager found next to it.
struct UndoScene {
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .dataDir = dir.str()}};
  engine::GameObject* panel = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;

  explicit UndoScene(int width = 40, int height = 32, int frequency = 10, bool withManager = true) {
    panel = eng.activeScene().CreateObject("PaintPanel");
    paint = panel->AddComponent<Tinctor::Tinctor>();
    paint->texWidth = width;
    paint->texHeight = height;
    paint->pixels.clear();
    paint->maskPixels.clear();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const engine::Color32 c = BaseColor(x, y, width, height);
        paint->pixels.insert(paint->pixels.end(), {c.r, c.g, c.b, c.a});
        const bool line = c.r == 0;
        const std::uint8_t a = line ? 255 : (x < 4 ? 40 : 0);
        paint->maskPixels.insert(paint->maskPixels.end(), {0, 0, 0, a});
      }
    paint->tex = std::make_shared<engine::Texture2D>(width, height);
    paint->tex->LoadRawTextureData(paint->pixels);
    paint->undoPixels = std::make_shared<const Tinctor::Bytes>(paint->pixels);
    paint->lockMaskPixels.assign(paint->pixels.size(), 0);
    if (withManager) {
      undo = panel->AddComponent<Tinctor::PaintUndoManager>();
      undo->snapshotFrequency = frequency;
    }
  }

  std::filesystem::path Folder() const { return dir.path() / "TNC_cashe"; }
  std::filesystem::path SnapshotFile(int n) const { return Folder() / (std::to_string(n) + ".bytes"); }

  // Plays a stroke driver: opens a step of `type`, draws through the recording path, hands the step over.
  void Stroke(std::int32_t type, const std::function<void()>& draw) {
    Tinctor::Record::StartStep(*paint, type);
    draw();
    Tinctor::Record::HandOver(*paint);
  }
  // A disc step of its own colour at a position of its own: every step changes the picture.
  void Dot(int i) {
    paint->paintColor = {static_cast<std::uint8_t>(20 + 13 * i % 200), static_cast<std::uint8_t>(5 * i % 256), 77,
                         255};
    paint->brushSize = 3;
    paint->useAdditiveColors = false;
    paint->useLockArea = false;
    paint->canDrawOnBlack = true;
    Stroke(1, [&] { Tinctor::Record::DrawCircle(3 + (i * 5) % (paint->texWidth - 6), 3 + (i * 3) % (paint->texHeight - 6), *paint); });
  }
  // Adds n dot steps, keeping the canvas after each (index 0: the base picture).
  std::vector<Bytes> Dots(int n) {
    std::vector<Bytes> canvases{paint->pixels};
    for (int i = 1; i <= n; ++i) {
      Dot(i);
      canvases.push_back(paint->pixels);
    }
    return canvases;
  }
  bool TextureShowsCanvas() const {
    auto raw = paint->tex->GetRawTextureData();
    return Bytes(raw.begin(), raw.end()) == paint->pixels;
  }
};

}  // namespace undo_test
