#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/PopUpBuilder.h"
#include "app/Rate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace menu_test {

// A headless engine whose scenes "MainScene", "Selection", "Gameplay" and "Other" are a Canvas with a
// MenuManager, the shared pop-ups and the transition; `extra` adds a test's own objects to each scene.
struct MenuScenes {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::function<void(engine::Scene&, MenuManager&)> extra;

  MenuScenes() {
    Rate::alreadyRated = Rate::appStartedNumber = 0;
    GlobalVariables::sceneToLoad.clear();
    Restart();
  }
  // A new engine on the same data folder: the app started again.
  void Restart() {
    eng.reset();
    eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()});
    for (const char* name : {"MainScene", "Selection", "Gameplay", "Other"})
      eng->sceneManager.Register(name, [this](engine::Scene& scene) {
        engine::GameObject* canvas = scene.CreateObject("Canvas");
        auto* menus = canvas->AddComponent<MenuManager>();
        PopUpBuilder::BuildSharedPopUps(scene, *menus);
        PopUpBuilder::BuildTransition(scene, *menus);
        if (extra) extra(scene, *menus);
      });
  }
  // Loads the scene now and runs its first frame.
  MenuManager& Open(const std::string& scene) {
    EXPECT_TRUE(eng->LoadSceneNow(scene));
    eng->Frame();
    return *menus();
  }
  MenuManager* menus() const {
    engine::GameObject* c = eng->Find("Canvas");
    return c ? c->GetComponent<MenuManager>() : nullptr;
  }
  engine::GameObject* Find(const std::string& path) const { return eng->Find(path); }
  bool Active(const std::string& path) const {
    engine::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  std::string LabelText(const std::string& path) const {
    engine::GameObject* g = Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no label>";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

inline constexpr const char* kMessage = "Canvas/PopUps/PopUpMessage";
inline constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog";
inline constexpr const char* kTitle = "/AnimationHolder/Body/HeaderHolder/TextHeader";
inline constexpr const char* kText = "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

}  // namespace menu_test
