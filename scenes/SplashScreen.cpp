/*
 * Builds the loading screen in one pass: camera, backdrop, title, a ring-shaped progress bar and
 * its percentage label. The ring is a radially filled image assigned to a slider, and the slider
 * and label are handed to a SplashScene component together with the next scene's name. That
 * component also gets a callback that tells it whether the promotion list has settled.
 */
#include "scenes/SplashScreen.h"

#include "ads/Admanager.h"
#include "app/SplashScene.h"
#include "app/UiKit.h"
#include "engine/graphics/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "scenes/AppScreen.h"

namespace scenes {

using engine::Vector2;

void BuildSplashScene(engine::Scene& scene) {
  AddLongLivedObjects(scene);
  engine::GameObject* camera = scene.CreateObject("Main Camera", nullptr, false);
  camera->tag = "MainCamera";
  camera->transform()->localPosition = {640, 360, -10};
  camera->AddComponent<engine::Camera>()->backgroundColor = {0.80f, 0.92f, 1.0f, 1};

  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->rectTransform()->Stretch();
  AddMeadow(scene, canvas->transform());

  engine::GameObject* title = UiKit::Anchored(scene, "Title", canvas->transform(), {0.5f, 1}, {0, -130}, {900, 110});
  UiKit::Label(title, "Colour Meadow", 84, UiKit::kInk);

  constexpr float kRing = 260;
  engine::GameObject* circle = UiKit::Node(scene, "Circle", canvas->transform(), {0, -30}, {kRing, kRing});
  // The track and the fill use the same ring sprite at the same size, so the berry ring lies
  // exactly over the pale one as it grows.
  UiKit::Picture(UiKit::Node(scene, "Track", circle->transform(), {0, 0}, {kRing, kRing}), UiKit::RingSprite(kRing, 40),
                 {1, 1, 1, 0.8f});
  engine::GameObject* fillArea = UiKit::Node(scene, "FillArea", circle->transform(), {0, 0}, {kRing, kRing});
  engine::GameObject* fill = UiKit::Node(scene, "Fill", fillArea->transform(), {0, 0}, {kRing, kRing});
  engine::UIImage* ring = UiKit::Picture(fill, UiKit::RingSprite(kRing, 40), UiKit::kBerry);
  ring->type = engine::UIImage::Type::Filled;
  ring->fillMethod = engine::UIImage::FillMethod::Radial360;
  // Starts empty, in step with the label's initial "Loading 0 %".
  ring->fillAmount = 0;
  auto* slider = circle->AddComponent<engine::Slider>();
  slider->fillRect = fill->rectTransform();
  slider->interactable = false;  // the bar shows progress; it is not a control
  engine::GameObject* label = UiKit::Node(scene, "LoadingText", circle->transform(), {0, 0}, {220, 60});
  engine::Text* text = UiKit::Label(label, "Loading 0 %", 34, UiKit::kInk);

  // The component keeps plain pointers to the slider and label, so they have to be created before
  // this point.
  auto* splash = scene.CreateObject("SplashScene", nullptr, false)->AddComponent<SplashScene>();
  splash->SceneToLoad = "MainScene";
  splash->LoadSpeed = 3;
  splash->Circle = slider;
  splash->LoadingText = text;
  // The cross-promotion list has settled once it loaded or failed; without the ad services there is no list.
  splash->contentReady = [] { return !Admanager::instance || Admanager::instance->IsListSettled(); };
}

}  // namespace scenes
