#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

// Each screen, once settled and left alone, needs no frame until input comes (or something it set a time
// for): nothing on it asks for frames when nothing moves. The paint screen also at 4:3, where its brush
// families lie on a strip that slides.
TEST(IdleScreens, ASettledScreenLeftAloneNeedsNoFrame) {
  struct Case {
    std::string scene;
    int width, height;
  };
  for (const Case& c : {Case{"MainScene", 960, 540}, Case{"Selection", 960, 540}, Case{"Gameplay", 960, 540},
                        Case{"Gameplay", 1024, 768}, Case{"Gallery", 960, 540}}) {
    const std::string& scene = c.scene;
    SCOPED_TRACE(scene + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    testing_support::TempDir dir;
    engine::EngineOptions options{.headless = true, .width = c.width, .height = c.height, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = 7};
    auto eng = std::make_unique<engine::Engine>(options);  // nothing drawn: what counts is what asks for frames
    scenes::RegisterScenes(*eng);
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture.reset();
    ASSERT_TRUE(eng->LoadSceneNow(scene));
    for (int i = 0; i < 360; ++i) eng->Frame();  // 6 s: transitions, downloads and first saves are over
    ASSERT_EQ(eng->activeScene().name(), scene);
    EXPECT_GT(eng->IdleSeconds(), 1.0);
  }
}
