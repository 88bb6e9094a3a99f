#include "scenes/MainScreen.h"

#include <string>

#include "ads/SingleApp.h"
#include "app/AppSettings.h"
#include "app/HoldToOpen.h"
#include "app/MenuManager.h"
#include "app/PaintingResume.h"
#include "app/PopUpBuilder.h"
#include "app/Rate.h"
#include "app/ScrollRectSnapController.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/AppScreen.h"
#include "scenes/GrownUpsScreen.h"
#include "sound/SoundSettings.h"

namespace scenes {

using engine::Vector2;

namespace {

// Three cards whole on a 4:3 screen (960 units wide): the focused one and its two smaller neighbours.
constexpr Vector2 kCard{300, 380};
constexpr float kCardSpacing = 20;

struct Mode {
  const char* name;     // what SetGameMode stores, and the card's object name
  const char* caption;  // short words a parent reads aloud; the picture says it to the child
  engine::Color color;
  const char* next;     // the scene the card opens
};

// The picture on a card: a preview of the first line drawing, a sheet with stars, or an empty sheet with a brush.
void CardPicture(engine::Scene& scene, engine::Transform* card, const Mode& mode) {
  engine::GameObject* sheet = UiKit::Node(scene, "Sheet", card, {0, 36}, {260, 250});
  UiKit::Rounded(sheet, {1, 1, 1, 1}, 40);
  const std::string name = mode.name;
  if (name == "Mandala") {
    auto preview = engine::Resources::LoadTexture("previews/0/00");
    if (preview) {
      auto* image = UiKit::Node(scene, "Preview", sheet->transform(), {0, 0}, {224, 224})->AddComponent<engine::RawImage>();
      image->texture = preview;
      image->raycastTarget = false;
    }
  } else if (name == "Magic") {
    UiKit::Picture(UiKit::Node(scene, "Star", sheet->transform(), {0, 0}, {140, 140}), UiKit::Icon("star_full"),
                   UiKit::kSun);
    const Vector2 sparkles[] = {{-88, 72}, {88, 60}, {-80, -72}, {84, -76}};
    for (const Vector2& at : sparkles)
      UiKit::Picture(UiKit::Node(scene, "Sparkle", sheet->transform(), at, {48, 48}), UiKit::Icon("star_full"),
                     UiKit::kLilac);
  } else {
    UiKit::Picture(UiKit::Node(scene, "Brush", sheet->transform(), {0, 0}, {130, 130}), UiKit::Icon("brush"),
                   UiKit::kSky);
  }
  UiKit::Label(UiKit::Node(scene, "Caption", card, {0, -142}, {kCard.x - 24, 64}), mode.caption, 46,
               engine::Color::White());
}

void AddModeCarousel(engine::Scene& scene, engine::Transform* canvas, MenuManager& menus) {
  const Mode modes[] = {{"Mandala", "Pictures", UiKit::kBerry, "Selection"},
                        {"Magic", "Surprise!", UiKit::kLilac, "Selection"},
                        {"Blank", "Draw", UiKit::kSky, "Gameplay"}};
  engine::GameObject* view = UiKit::Node(scene, "Modes", canvas, {0, -25}, kCard);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = UiKit::Node(scene, "Content", view->transform(), {0, 0}, kCard);
  scroll->content = content->rectTransform();
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCard;
  grid->spacing = {kCardSpacing, 0};
  MenuManager* m = &menus;
  for (const Mode& mode : modes) {
    engine::Button* card = UiKit::BigButton(scene, mode.name, content->transform(), {0, 0}, kCard, mode.color);
    CardPicture(scene, card->gameObject()->transform(), mode);
    const std::string name = mode.name, next = mode.next;
    card->onClick.AddListener([m, name, next] {
      m->ButtonClickSound();
      m->SetGameMode(name);
      m->LoadSceneWithTransition(next);
    });
  }
  auto* snap = content->AddComponent<ScrollRectSnapController>();
  snap->cellSizeX = kCard.x;
  snap->cellSizeY = kCard.y;
  snap->spacing = kCardSpacing;
  snap->focusedElementScale = 1;
  snap->unfocusedElementsScale = 0.78f;
  snap->lerpingSpeed = 0.18f;
  snap->horizontalList = true;
}

// The sound settings: two big toggles whose crossed-out overlays ("SoundOnOff", "MusicOnOff") show a switch is off.
engine::GameObject* AddSettings(engine::Scene& scene, engine::Transform* popUps, MenuManager& menus) {
  PopUpBuilder::PopUp p = PopUpBuilder::BuildPopUp(scene, popUps, "PopUpSettings", {660, 420}, "Sound");
  auto* settings = menus.gameObject()->AddComponent<SoundSettings>();
  MenuManager* m = &menus;
  struct Toggle {
    const char* name;
    const char* marker;
    const char* icon;
    const char* offIcon;
    float x;
    void (SoundSettings::*flip)();
  } toggles[] = {{"Sound", "SoundOnOff", "sound_on", "sound_off", -140, &SoundSettings::SoundOnOff},
                 {"Music", "MusicOnOff", "music_on", "music_off", 140, &SoundSettings::MusicOnOff}};
  for (const Toggle& t : toggles) {
    engine::Button* b = UiKit::BigButton(scene, t.name, p.body->transform(), {t.x, -45}, {220, 220},
                                         t.x < 0 ? UiKit::kSky : UiKit::kMeadow, t.icon);
    const float side = 220 * 0.62f;
    engine::UIImage* marker = UiKit::Picture(UiKit::Node(scene, t.marker, b->gameObject()->transform(), {0, 2.5f},
                                                         {side, side}),
                                             UiKit::Icon(t.offIcon), UiKit::kBerry);
    marker->SetEnabled(false);
    auto flip = t.flip;
    b->onClick.AddListener([m, settings, flip] {
      (settings->*flip)();
      m->ButtonClickSound();
    });
  }
  engine::GameObject* popUp = p.popUp;
  PopUpBuilder::AddExitButton(scene, p)->onClick.AddListener([m, popUp] {
    m->ButtonClickSound();
    m->ClosePopUpMenu(popUp);
  });
  menus.disabledObjects.push_back(popUp);
  return popUp;
}

// The rate prompt: five stars to touch, "Not now", and the close button the back key presses.
void AddRatePrompt(engine::Scene& scene, engine::Transform* popUps, MenuManager& menus) {
  PopUpBuilder::PopUp p = PopUpBuilder::BuildPopUp(scene, popUps, "PopUpRate", {800, 460}, "Do you like it?");
  auto* rate = p.popUp->AddComponent<Rate>();
  rate->rateUrlAndroid = LoadAppSettings(scene.engine().options().settingsFile).rateUrl;
  engine::GameObject* content = UiKit::Node(scene, "ContentHolder", p.body->transform(), {0, 10}, {740, 140});
  engine::GameObject* stars = UiKit::Node(scene, "StarsHolder", content->transform(), {0, 0}, {740, 140});
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    engine::GameObject* bg = UiKit::Node(scene, "StarBG" + n, stars->transform(), {(i - 3) * 140.0f, 0}, {120, 120});
    UiKit::Picture(bg, UiKit::Icon("star_empty"), UiKit::kSun)->raycastTarget = true;
    bg->AddComponent<engine::Button>()->onClick.AddListener([rate, i] { rate->RateClicked(i); });
    UiKit::Picture(UiKit::Node(scene, "Star" + n, bg->transform(), {0, 0}, {120, 120}), UiKit::Icon("star_full"),
                   UiKit::kSun)
        ->gameObject()
        ->SetActive(false);
  }
  MenuManager* m = &menus;
  UiKit::BigButton(scene, "ButtonNoThanks", p.body->transform(), {0, -160}, {300, 96}, UiKit::kLilac, {}, "Not now")
      ->onClick.AddListener([m, rate] {
        m->ButtonClickSound();
        rate->NoThanks();
      });
  engine::GameObject* popUp = p.popUp;
  PopUpBuilder::AddExitButton(scene, p)->onClick.AddListener([m, popUp] {
    m->ButtonClickSound();
    m->ClosePopUpMenu(popUp);
  });
  menus.disabledObjects.push_back(popUp);
}

// The way into the grown-ups' corner: a small, quiet button in the bottom-right corner that does nothing on a
// tap. Held for a second (its ring fills meanwhile) it asks the grown-ups' gate, then opens the corner.
void AddGrownUpsButton(engine::Scene& scene, engine::Transform* canvas, MenuManager& menus) {
  constexpr float kSide = 88;
  engine::GameObject* g = UiKit::Anchored(scene, "GrownUps", canvas, {1, 0}, {-72, 100}, {kSide, kSide});
  engine::UIImage* face = UiKit::Picture(g, UiKit::CircleSprite(kSide), {0.62f, 0.68f, 0.76f, 1});
  face->raycastTarget = true;
  UiKit::Picture(UiKit::Node(scene, "Icon", g->transform(), {0, 0}, {kSide * 0.5f, kSide * 0.5f}), UiKit::Icon("lock"));
  engine::UIImage* ring = UiKit::Picture(UiKit::Node(scene, "Ring", g->transform(), {0, 0}, {kSide + 16, kSide + 16}),
                                         UiKit::RingSprite(kSide + 16, 8), UiKit::kSun);
  ring->type = engine::UIImage::Type::Filled;
  ring->fillMethod = engine::UIImage::FillMethod::Radial360;
  ring->fillAmount = 0;
  auto* hold = g->AddComponent<HoldToOpen>();
  hold->ring = ring;
  MenuManager* m = &menus;
  engine::Engine* e = &scene.engine();
  hold->onHeld.AddListener([m, e] {
    m->ButtonClickSound();
    AskGrownUp(*e, [m] { m->LoadScene("GrownUps"); });
  });
  UiKit::Label(UiKit::Node(scene, "Caption", g->transform(), {0, -kSide / 2 - 20}, {160, 30}), "Grown-ups", 24,
               UiKit::kInk, false);
}

// One promoted app beside the grown-ups' button, on the grass and clear of the mode cards; its tap asks the
// gate before the store page opens. Hidden when the configuration promotes no apps or the list is empty.
void AddPromotedApp(engine::Scene& scene, engine::Transform* canvas) {
  constexpr float kSide = 104;
  engine::GameObject* tile = UiKit::Anchored(scene, "SingleApp", canvas, {1, 0}, {-210, 100}, {kSide, kSide});
  UiKit::Rounded(tile, engine::Color::White(), 26)->raycastTarget = true;
  tile->AddComponent<engine::Button>();
  engine::GameObject* frame = UiKit::Node(scene, "Frame", tile->transform(), {0, 0}, {kSide, kSide});
  UiKit::Picture(UiKit::Node(scene, "Icon", frame->transform(), {0, 0}, {kSide - 16, kSide - 16}), nullptr)
      ->preserveAspect = true;
  tile->AddComponent<SingleApp>();
}

// The painting Continue brings back, shown on the button in place of its icon, so the child sees what
// comes back.
void AddContinueThumbnail(engine::Scene& scene, engine::Button* resume, PaintingResume& offer) {
  engine::Transform* button = resume->gameObject()->transform();
  engine::Transform* icon = button->Find("Icon");
  const Vector2 centre = icon ? Vector2{icon->localPosition.x, icon->localPosition.y} : Vector2{0, 20};
  const float side = icon ? icon->gameObject()->rectTransform()->sizeDelta.y * 1.25f : 80;
  if (icon) icon->gameObject()->SetActive(false);
  engine::GameObject* frame = UiKit::Node(scene, "ThumbnailFrame", button, centre, {side + 8, side + 8});
  frame->AddComponent<engine::UIImage>()->color = engine::Color::White();
  frame->GetComponent<engine::UIImage>()->raycastTarget = false;
  engine::GameObject* picture = UiKit::Node(scene, "Thumbnail", frame->transform(), {0, 0}, {side, side});
  offer.thumbnail = picture->AddComponent<engine::RawImage>();
  offer.thumbnail->raycastTarget = false;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  MenuManager& menus = BuildScreenBase(scene, {0.80f, 0.92f, 1.0f, 1});
  engine::Transform* canvas = menus.gameObject()->transform();
  AddMeadow(scene, canvas);
  UiKit::Label(UiKit::Anchored(scene, "Title", canvas, {0.5f, 1}, {0, -62}, {800, 90}), "Colour Meadow", 64);
  AddModeCarousel(scene, canvas, menus);

  MenuManager* m = &menus;
  // Top left the child's saved pictures; bottom left the painting to continue, when there is one.
  UiKit::BigButton(scene, "Gallery", canvas, {0, 0}, {230, 150}, UiKit::kLilac, "gallery", "My pictures")
      ->onClick.AddListener([m] {
        m->ButtonClickSound();
        m->LoadScene("Gallery");
      });
  engine::RectTransform* galleryRect = scene.Find("Canvas/Gallery")->rectTransform();
  galleryRect->SetAnchors({0, 1}, {0, 1});
  galleryRect->SetAnchoredPosition({145, -105});
  engine::Button* resume = UiKit::BigButton(scene, "Continue", canvas, {0, 0}, {230, 140}, UiKit::kMeadow, "brush",
                                            "Continue");
  auto* offer = resume->gameObject()->AddComponent<PaintingResume>();
  resume->onClick.AddListener([offer] { offer->Continue(); });
  AddContinueThumbnail(scene, resume, *offer);
  engine::RectTransform* resumeRect = resume->gameObject()->rectTransform();
  // Bottom left, on the grass below the mode cards.
  resumeRect->SetAnchors({0, 0}, {0, 0});
  resumeRect->SetAnchoredPosition({145, 80});
  AddPromotedApp(scene, canvas);
  AddGrownUpsButton(scene, canvas, menus);
  engine::GameObject* popUps = UiKit::Filling(scene, "PopUps", canvas);
  engine::GameObject* settings = AddSettings(scene, popUps->transform(), menus);
  UiKit::RoundButton(scene, "Settings", canvas, {0, 0}, 112, UiKit::kSun, "music_on")->onClick.AddListener([m, settings] {
    m->ButtonClickSound();
    m->ShowPopUpMenu(settings);
  });
  engine::RectTransform* settingsRect = scene.Find("Canvas/Settings")->rectTransform();
  settingsRect->SetAnchors({1, 1}, {1, 1});
  settingsRect->SetAnchoredPosition({-84, -84});
  AddRatePrompt(scene, popUps->transform(), menus);
  // Settings and the rate prompt go under the shared pop-ups, which must draw over them.
  scene.Find("Canvas/Settings")->transform()->SetSiblingIndex(popUps->transform()->GetSiblingIndex());
  FinishScreen(scene, menus);
}

}  // namespace scenes
