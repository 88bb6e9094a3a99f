#pragma once

// What every screen owes a child at every screen shape: controls of at least 80 reference pixels, whole on
// the screen, reached by a tap at their centre and never on top of one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "support/SceneFixture.h"

namespace layout_test {

using engine::Rect;

// The screen shapes a child may hold: 4:3, 16:10, 16:9 at two sizes, the tall phones' 20:9 and 21:9.
struct Shape {
  int width, height;
};
inline constexpr Shape kShapes[] = {{1024, 768}, {1920, 1200}, {1280, 720}, {1920, 1080}, {2400, 1080}, {2520, 1080}};

inline std::string ShapeName(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

using testing_support::ScreenRect;

inline bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.width <= b.x + 0.01f || b.x + b.width <= a.x + 0.01f || a.y + a.height <= b.y + 0.01f ||
         b.y + b.height <= a.y + 0.01f;
}

inline bool Whole(const Rect& r, int width, int height) {
  return r.x >= -0.01f && r.y >= -0.01f && r.x + r.width <= width + 0.01f && r.y + r.height <= height + 0.01f;
}

inline std::string Describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(x %.1f, y %.1f, %.1f x %.1f)", r.x, r.y, r.width, r.height);
  return text;
}

// A control is reachable when a tap at its centre hits it, or its lock overlay (whose tap asks for the unlock).
inline bool Reachable(engine::Engine& eng, engine::GameObject* g) {
  const Rect r = ScreenRect(eng, g);
  engine::GameObject* hit = eng.eventSystem().RaycastTop({r.x + r.width / 2, r.y + r.height / 2});
  return hit == g || (hit && hit->parent() == g && hit->name == "Lock");
}

// A real scene in a headless engine at one screen shape (fixed 1/60 s frames, seed 7), driven by script
// segments; each segment ends with a screenshot kept under the build tree as a test artefact. Files the
// scene reads at its start go into dir before Open.
struct ScreenRun {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path artifacts;
  int width, height;
  int shots = 0;

  ScreenRun(const std::string& artifactFolder, Shape shape) : width(shape.width), height(shape.height) {
    engine::EngineOptions options{.headless = true, .width = width, .height = height, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = 7};
    std::unique_ptr<engine::Platform> platform = engine::SdlPlatform::Create(options);
    EXPECT_TRUE(platform) << "no headless renderer";
    eng = std::make_unique<engine::Engine>(options, std::move(platform));
    eng->application.persistentDataPath = dir.str();
    scenes::RegisterScenes(*eng);
    artifacts = std::filesystem::path(CM_BINARY_DIR) / "test-artifacts" / artifactFolder / ShapeName(shape);
    std::error_code ec;
    std::filesystem::create_directories(artifacts, ec);
  }

  bool Open(const std::string& scene) {
    if (!eng->LoadSceneNow(scene)) return false;
    eng->Frame();
    return true;
  }
  engine::GameObject* Find(const std::string& path) const { return eng->Find(path); }
  Rect ScreenRect(engine::GameObject* g) const { return testing_support::ScreenRect(*eng, g); }

  // Plays the segment to its end, then a screenshot named after it.
  void Run(const std::string& script, const std::string& name) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
    const std::string shot = (artifacts / (prefix + name + ".png")).string();
    const std::string error = testing_support::PlayScriptSegment(*eng, dir.str(), script, shot, 3000);
    ASSERT_TRUE(error.empty()) << name << ": " << error;
  }
};

// Checks the controls a child taps on one screen: each is active, at least 80 x 80 reference pixels, whole on
// the screen, reachable and apart from the others and from the areas in taken (pictures, title bands, room
// kept for other buttons). Returns the rectangles of all of them.
inline std::vector<Rect> ExpectControls(ScreenRun& run, const std::vector<std::string>& paths,
                                        std::vector<Rect> taken = {}) {
  const float perRef = run.height / 720.0f;
  std::vector<Rect> placed;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* g = run.Find(path);
    EXPECT_TRUE(g && g->activeInHierarchy());
    if (!g || !g->activeInHierarchy()) continue;
    const Rect r = run.ScreenRect(g);
    EXPECT_GE(r.width, 80 * perRef - 0.01f) << Describe(r);
    EXPECT_GE(r.height, 80 * perRef - 0.01f) << Describe(r);
    EXPECT_TRUE(Whole(r, run.width, run.height)) << Describe(r);
    EXPECT_TRUE(Reachable(*run.eng, g)) << Describe(r);
    for (const Rect& other : taken) EXPECT_TRUE(Apart(r, other)) << Describe(r) << " against " << Describe(other);
    for (const Rect& other : placed) EXPECT_TRUE(Apart(r, other)) << Describe(r) << " against " << Describe(other);
    placed.push_back(r);
  }
  return placed;
}

}  // namespace layout_test
