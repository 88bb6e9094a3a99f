#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Image.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "support/TempDir.h"
#include "support/PixelGrid.h"

namespace graphics_test {

using namespace engine;

// An engine with a UI root "Canvas" covering the reference area. With a renderer it draws headless into an
// offscreen surface of the given size; without one it runs on the silent base platform (geometry only).
struct TestScene {
  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  SdlPlatform* sdl = nullptr;
  GameObject* canvas = nullptr;

  explicit TestScene(bool withRenderer, int width = 1280, int height = 720) {
    EngineOptions options{.headless = true, .width = width, .height = height, .dataDir = dir.str()};
    std::unique_ptr<Platform> platform;
    if (withRenderer) {
      auto created = SdlPlatform::Create(options);
      sdl = created.get();
      platform = std::move(created);
    }
    engine = std::make_unique<Engine>(options, std::move(platform));
    canvas = UiObject("Canvas", nullptr, {kReferenceWidth / 2, kReferenceHeight / 2}, {kReferenceWidth, kReferenceHeight});
  }

  Scene& scene() { return engine->activeScene(); }

  GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = scene().CreateObject(name, parent ? parent->transform() : nullptr);
    g->rectTransform()->SetAnchoredPosition(position);
    g->rectTransform()->sizeDelta = size;
    return g;
  }

  // A plain coloured UIImage; position relative to the parent's pivot (the canvas centre by default).
  UIImage* Box(const std::string& name, Vector2 position, Vector2 size, Color color = Color::White(),
               GameObject* parent = nullptr) {
    auto* image = UiObject(name, parent ? parent : canvas, position, size)->AddComponent<UIImage>();
    image->color = color;
    return image;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }

  // Plays the script to its end (a finished script quits a headless run; the quit is taken back first).
  void Run(const std::string& script) {
    Application fresh;
    fresh.persistentDataPath = engine->application.persistentDataPath;
    fresh.temporaryCachePath = engine->application.temporaryCachePath;
    engine->application = fresh;
    std::string error;
    auto commands = ParseScript(script, error);
    ASSERT_TRUE(commands) << error;
    engine->SetScript(*commands);
    for (int i = 0; i < 1000 && !engine->application.quitRequested(); ++i) engine->Frame();
  }

  engine::Image Frame() {
    engine->platform().Render(*engine);
    auto image = engine->platform().ReadScreenPixels(*engine, {0, 0, 1e6f, 1e6f});
    return image ? *image : engine::Image{};
  }
};

inline Color32 PixelAt(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

using testing_support::Describe;

// Within tolerance per channel; the message names the pixel and both colours.
inline ::testing::AssertionResult PixelNear(const engine::Image& image, int x, int y, Color32 expected,
                                            int tolerance = 2) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << image.width << " x "
                                         << image.height << " frame";
  Color32 got = PixelAt(image, x, y);
  auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b) && near(got.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Describe(got) << ", expected "
                                       << Describe(expected);
}

}  // namespace graphics_test
