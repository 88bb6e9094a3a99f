#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/Tinctor.h"
#include "scenes/Scenes.h"
#include "screen/PaintDemoController.h"
#include "support/SceneFixture.h"
#include "support/PixelGrid.h"

namespace engine {
// Colours print as (r, g, b, a) in failure messages.
inline void PrintTo(const Color32& c, std::ostream* out) {
  *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace demo_test {

using engine::Color32;
using engine::Vector2;

// The "Demo" scene in a headless engine with the real renderer (1280 x 720, fixed 1/60 s frames), driven by
// script segments. Each segment ends with a screenshot kept under the build tree as a test artefact.
struct DemoRun {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  engine::GameObject* canvas = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  PaintDemoController* demo = nullptr;
  std::filesystem::path artifacts;
  int shots = 0;

  explicit DemoRun(const std::string& artifactFolder) {
    engine::EngineOptions options{.scene = "Demo", .headless = true, .width = 1280, .height = 720,
                                  .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()};
    std::unique_ptr<engine::Platform> platform = engine::SdlPlatform::Create(options);
    EXPECT_TRUE(platform) << "no headless renderer";
    eng = std::make_unique<engine::Engine>(options, std::move(platform));
    scenes::RegisterScenes(*eng);
    EXPECT_TRUE(eng->LoadSceneNow("Demo"));
    canvas = eng->Find("Canvas/PaintPanel");
    if (canvas) {
      paint = canvas->GetComponent<Tinctor::Tinctor>();
      undo = canvas->GetComponent<Tinctor::PaintUndoManager>();
    }
    if (engine::GameObject* c = eng->Find("PaintDemoController")) demo = c->GetComponent<PaintDemoController>();
    artifacts = std::filesystem::path(CM_BINARY_DIR) / "test-artifacts" / artifactFolder;
    std::error_code ec;
    std::filesystem::create_directories(artifacts, ec);
  }

  bool Ready() const { return eng && canvas && paint && undo && demo; }

  // The screen point over the middle of canvas pixel (x, y), through the canvas's rectangle and the camera.
  Vector2 ScreenOf(float x, float y) const {
    const engine::Rect r = canvas->rectTransform()->rect();
    const engine::Vector3 local{r.x + (x + 0.5f) / paint->texWidth * r.width,
                                r.y + (y + 0.5f) / paint->texHeight * r.height, 0};
    return engine::Camera::MainView(*eng).WorldToScreenPoint(canvas->transform()->TransformPoint(local)).xy();
  }
  // "X Y" of the screen point over canvas pixel (x, y), for script lines.
  std::string At(float x, float y) const {
    const Vector2 p = ScreenOf(x, y);
    std::ostringstream s;
    s.precision(9);
    s << p.x << " " << p.y;
    return s.str();
  }
  std::string Drag(float x0, float y0, float x1, float y1, float seconds) const {
    return "drag " + At(x0, y0) + " " + At(x1, y1) + " " + std::to_string(seconds) + "\n";
  }
  static std::string Press(const std::string& operation) { return "press Canvas/DemoButtons/" + operation + "\n"; }

  // Plays the segment to its end, then a screenshot named after it. A finished script quits a headless run,
  // so the quit is taken back first.
  void Run(const std::string& script, const std::string& name) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
    const std::string shot = (artifacts / (prefix + name + ".png")).string();
    const std::string error = testing_support::PlayScriptSegment(*eng, dir.str(), script, shot, 2000);
    ASSERT_TRUE(error.empty()) << name << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
  }

  Color32 Pixel(int x, int y) const {
    const std::uint8_t* p = &paint->pixels[4 * (static_cast<std::size_t>(y) * paint->texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  // The latest rendered frame at the screen point over canvas pixel (x, y).
  Color32 Rendered(int x, int y) const {
    const Vector2 p = ScreenOf(static_cast<float>(x), static_cast<float>(y));
    auto image = eng->platform().ReadScreenPixels(*eng, {std::floor(p.x), std::floor(p.y), 1, 1});
    if (!image || image->rgba.size() < 4) return {};
    return {image->rgba[0], image->rgba[1], image->rgba[2], image->rgba[3]};
  }
};

using testing_support::Describe;

// Compares every canvas pixel with expected(x, y); the message names the first wrong pixel and both colours.
template <typename Expected>
::testing::AssertionResult CanvasIs(const DemoRun& run, Expected expected) {
  for (int y = 0; y < run.paint->texHeight; ++y)
    for (int x = 0; x < run.paint->texWidth; ++x) {
      const Color32 want = expected(x, y), got = run.Pixel(x, y);
      if (want != got)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Describe(got)
                                             << ", expected " << Describe(want);
    }
  return ::testing::AssertionSuccess();
}

}  // namespace demo_test
