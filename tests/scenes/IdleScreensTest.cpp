#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

// Each screen, once settled and left alone, needs no frame until input comes (or something it set a time
// for): nothing on it asks for frames when nothing moves.
TEST(IdleScreens, ASettledScreenLeftAloneNeedsNoFrame) {
  for (const std::string scene : {"MainScene", "Selection", "Gameplay", "Gallery"}) {
    SCOPED_TRACE(scene);
    testing_support::TempDir dir;
    engine::EngineOptions options{.headless = true, .width = 960, .height = 540, .fixedDeltaTime = 1.0 / 60,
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
