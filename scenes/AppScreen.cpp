/*
 * Builds the parts that the app's screens share. BuildScreenBase comes first, as it makes the
 * canvas and the MenuManager that the other helpers attach to; a screen then adds its backdrop,
 * buttons and content, and FinishScreen closes the build. Sound and global state are looked up
 * before they are created, so later screens reuse them.
 */
#include "scenes/AppScreen.h"

#include <utility>

#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "app/PopUpBuilder.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "sound/SoundManager.h"

namespace scenes {

using engine::Vector2;

void AddLongLivedObjects(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  // The search goes through the engine rather than this scene, so an object made by an earlier
  // screen is found.
  if (!engine.FindObjectOfType<GlobalVariables>(true))
    scene.CreateObject("GlobalVariables", nullptr, false)->AddComponent<GlobalVariables>();
  if (!SoundManager::Instance(engine)) CreateSoundManager(scene);
}

MenuManager& BuildScreenBase(engine::Scene& scene, engine::Color background) {
  AddLongLivedObjects(scene);
  engine::GameObject* camera = scene.CreateObject("Main Camera", nullptr, false);
  camera->tag = "MainCamera";
  camera->transform()->localPosition = {engine::kReferenceWidth / 2, engine::kReferenceHeight / 2, -10};
  camera->AddComponent<engine::Camera>()->backgroundColor = background;

  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->rectTransform()->Stretch();
  return *canvas->AddComponent<MenuManager>();
}

engine::GameObject* FinishScreen(engine::Scene& scene, MenuManager& menus) {
  engine::GameObject* popUps = PopUpBuilder::BuildSharedPopUps(scene, menus);
  // Built after the pop-ups, so that it covers them too.
  PopUpBuilder::BuildTransition(scene, menus);
  return popUps;
}

void AddMeadow(engine::Scene& scene, engine::Transform* canvas) {
  engine::GameObject* backdrop = UiKit::Filling(scene, "Backdrop", canvas);
  // Each entry is a horizontal fraction, an offset from the top edge and a width; the first one
  // names std::tuple so that the list's type can be deduced. Width 260 gives height 83.2 and
  // corner radius 41.6, half the height, which rounds the ends fully.
  for (const auto& [x, y, w] : {std::tuple{0.12f, -70.0f, 260.0f}, {0.78f, -110.0f, 320.0f}, {0.48f, -40.0f, 200.0f}}) {
    engine::GameObject* cloud = UiKit::Anchored(scene, "Cloud", backdrop->transform(), {x, 1}, {0, y}, {w, w * 0.32f});
    UiKit::Rounded(cloud, {1, 1, 1, 0.75f}, w * 0.16f);
  }
  engine::GameObject* grass = UiKit::Anchored(scene, "Grass", backdrop->transform(), {0.5f, 0}, {0, 40}, {0, 150});
  grass->rectTransform()->SetAnchors({0, 0}, {1, 0});
  // With anchors on both sides, the x value adds to the parent's width: the grass is 80 units
  // wider than the screen.
  grass->rectTransform()->sizeDelta = {80, 150};
  UiKit::Rounded(grass, UiKit::kMeadow, 60);
  const engine::Color petals[] = {UiKit::kBerry, UiKit::kSun, UiKit::kLilac, {1, 1, 1, 1}};
  // The flowers run from 0.05 to about 0.95 of the width. Sizes cycle through 34, 42 and 50, and
  // heights alternate between 40 and 66, so flower 5 has size 50 at height 66.
  for (int i = 0; i < 9; ++i) {
    const float x = 0.05f + i * 0.112f;
    const float size = 34 + (i % 3) * 8;
    engine::GameObject* flower = UiKit::Anchored(scene, "Flower", backdrop->transform(), {x, 0},
                                                 {0, 40 + (i % 2) * 26.0f}, {size, size});
    UiKit::Picture(flower, UiKit::CircleSprite(size), petals[i % 4]);
    // Added as the flower's child, so it lies over the petals; a flower of 50 gets a heart of 20.
    UiKit::Picture(UiKit::Node(scene, "Heart", flower->transform(), {0, 0}, {size * 0.4f, size * 0.4f}),
                   UiKit::CircleSprite(size * 0.4f), UiKit::kSun);
  }
}

engine::GameObject* AddBackButton(engine::Scene& scene, MenuManager& menus, std::function<void()> onBack) {
  MenuManager* m = &menus;
  engine::Transform* canvas = menus.gameObject()->transform();
  engine::Button* back = UiKit::RoundButton(scene, "Back", canvas, {0, 0}, 112, UiKit::kSun, "arrow_left");
  // The listener outlives this call, so it owns onBack and holds a plain pointer to the manager on
  // the button's canvas. An empty onBack would throw when pressed.
  back->onClick.AddListener([m, onBack = std::move(onBack)] {
    m->ButtonClickSound();
    onBack();
  });
  // A later call replaces this entry, and the back key then follows the newer button.
  menus.backButton = back->gameObject();
  engine::RectTransform* rect = menus.backButton->rectTransform();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetAnchoredPosition({84, -84});
  return menus.backButton;
}

engine::GameObject* AddBackHomeButton(engine::Scene& scene, MenuManager& menus) {
  MenuManager* m = &menus;
  return AddBackButton(scene, menus, [m] { m->LoadScene("MainScene"); });
}

}  // namespace scenes
