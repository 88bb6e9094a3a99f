#include "scenes/SelectionScreen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/MyPages.h"
#include "app/PopUpBuilder.h"
#include "app/SelectionManager1.h"
#include "app/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/AppScreen.h"

namespace scenes {

using engine::Vector2;

namespace {

constexpr int kCategories = 7;
constexpr int kTopRow = 4;
// Four cards and their gaps fit the narrowest screen shape (4:3 shows 960 reference px across).
constexpr Vector2 kCategoryCard{216, 262};
constexpr float kCategoryGap = 14;
constexpr Vector2 kPictureCard{236, 236};
constexpr float kPictureSpacing = 26;
const engine::Color kCategoryColors[kCategories] = {UiKit::kBerry, UiKit::kMeadow, UiKit::kSky, UiKit::kSun,
                                                    UiKit::kLilac, UiKit::kBerry, UiKit::kMeadow};
const engine::Color kMyPagesColor = UiKit::kSky;

// The group's name from its index file ("mandalas" becomes "Mandalas"); empty when there is none.
std::string CategoryName(int c) {
  auto text = engine::Resources::LoadText("pictures/" + std::to_string(c) + "/index.json");
  if (!text) return {};
  auto object = engine::ParseJsonObject(*text, "picture index");
  if (!object) return {};
  std::string name;
  engine::JsonFields(*object, "picture index").Read("name", name);
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// The most pictures any group has: the picture menu gets that many buttons.
int MostPictures() {
  int most = 0;
  for (int c = 0; c < kCategories; ++c) {
    const std::string folder = engine::Resources::PathOf(SelectionManager1::CategoryFolder(c));
    std::error_code ec;
    int count = 0;
    if (!folder.empty())
      for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") ++count;
    most = std::max(most, count);
  }
  return most;
}

engine::GameObject* Panel(engine::Scene& scene, engine::Transform* canvas, const std::string& name) {
  engine::GameObject* panel = UiKit::Filling(scene, name, canvas);
  panel->AddComponent<engine::CanvasGroup>();
  panel->AddComponent<engine::Animator>()->controller = PopUpBuilder::MakePanelController();
  panel->AddComponent<Menu>();
  return panel;
}

// One group's card: its first picture's preview on a sheet, its name below.
void CategoryCard(engine::Scene& scene, engine::Transform* holder, const std::string& name, Vector2 at,
                  engine::Color color, std::shared_ptr<engine::Texture2D> preview, const std::string& caption,
                  SelectionManager1* selection, MenuManager* menus, int category) {
  engine::Button* card = UiKit::BigButton(scene, name, holder, at, kCategoryCard, color);
  engine::Transform* t = card->gameObject()->transform();
  UiKit::Rounded(UiKit::Node(scene, "Sheet", t, {0, 28}, {kCategoryCard.x - 24, 176}), {1, 1, 1, 1}, 30);
  if (preview) {
    auto* image = UiKit::Node(scene, "Preview", t, {0, 28}, {168, 168})->AddComponent<engine::RawImage>();
    image->texture = std::move(preview);
    image->raycastTarget = false;
  }
  // One size for every name, small enough that the longest ("Houses and vehicles") stays on one line.
  UiKit::Label(UiKit::Node(scene, "Caption", t, {0, -95}, {kCategoryCard.x - 16, 50}), caption, 22,
               engine::Color::White());
  card->onClick.AddListener([selection, menus, category] {
    menus->ButtonClickSound();
    selection->SelectCategory(category);
  });
}

// The first page's preview of My pages; nothing when there are no pages (the group then has no card).
std::optional<engine::Image> FirstPagePreview(const app::MyPages& pages, const std::vector<app::MyPage>& list) {
  if (list.empty()) return std::nullopt;
  if (auto preview = pages.LoadPreview(list.front())) return preview;
  // A page whose preview cannot be read still opens its group, on a blank sheet.
  return engine::Image{};
}

engine::GameObject* CategoryMenu(engine::Scene& scene, engine::Transform* canvas, SelectionManager1* selection,
                                 MenuManager* menus, const std::optional<engine::Image>& myPages) {
  engine::GameObject* panel = Panel(scene, canvas, "SelectCategory");
  const float rowWidth = kTopRow * kCategoryCard.x + (kTopRow - 1) * kCategoryGap;
  engine::GameObject* holder = UiKit::Node(scene, "AnimationHolder", panel->transform(), {0, -60}, {rowWidth, 560});
  // Four cards above and the rest below, My pages last once a page was made from a photo.
  const int cards = kCategories + (myPages ? 1 : 0);
  const float step = kCategoryCard.x + kCategoryGap;
  for (int c = 0; c < cards; ++c) {
    const bool top = c < kTopRow;
    const float x = top ? (c - (kTopRow - 1) / 2.0f) * step : (c - kTopRow - (cards - kTopRow - 1) / 2.0f) * step;
    // The top row stays clear of the home button in the top left corner.
    const Vector2 at{x, top ? 136.0f : -136.0f};
    if (c < kCategories)
      CategoryCard(scene, holder->transform(), "Category" + std::to_string(c), at, kCategoryColors[c],
                   engine::Resources::LoadTexture("previews/" + std::to_string(c) + "/00"), CategoryName(c), selection,
                   menus, c);
    else
      CategoryCard(scene, holder->transform(), "CategoryMyPages", at, kMyPagesColor,
                   engine::TextureFromImage(*myPages, "MyPages"), "My pages", selection, menus,
                   SelectionManager1::kMyPages);
  }
  return panel;
}

engine::GameObject* PictureMenu(engine::Scene& scene, engine::Transform* canvas, SelectionManager1* selection,
                                MenuManager* menus, int myPagesCount) {
  engine::GameObject* panel = Panel(scene, canvas, "SelectMandala");
  // Two rows of pictures that scroll sideways; the view spans the screen, so cards leave it at its edges.
  engine::GameObject* view = UiKit::Node(scene, "View", panel->transform(), {0, -40}, {0, 2 * kPictureCard.y + kPictureSpacing});
  view->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  auto* hitArea = view->AddComponent<engine::UIImage>();
  hitArea->color = {1, 1, 1, 0};  // drags between the cards still scroll

  const int count = std::max(MostPictures(), myPagesCount);
  const int columns = (count + 1) / 2;
  const float width = columns * kPictureCard.x + (columns - 1) * kPictureSpacing + 2 * 60;
  engine::GameObject* content = UiKit::Node(scene, "Pictures", view->transform(), {0, 0},
                                            {width, 2 * kPictureCard.y + kPictureSpacing});
  content->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
  content->rectTransform()->pivot = {0, 0.5f};
  scroll->content = content->rectTransform();
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kPictureCard;
  grid->spacing = {kPictureSpacing, kPictureSpacing};
  grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  grid->padding = {60, 60, 0, 0};
  for (int i = 0; i < count; ++i) {
    engine::Button* card = UiKit::BigButton(scene, "Mandala", content->transform(), {0, 0}, kPictureCard, {1, 1, 1, 1});
    // The picture is the card's first child: the selection fills it in.
    auto* image = UiKit::Node(scene, "Image", card->gameObject()->transform(), {0, 3}, kPictureCard - Vector2{26, 26})
                      ->AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    card->onClick.AddListener([selection, menus, i] {
      if (!selection->SelectTexture(i)) return;
      menus->ButtonClickSound();
      menus->LoadSceneWithTransition("Gameplay");
    });
  }
  return panel;
}

}  // namespace

void BuildSelectionScene(engine::Scene& scene) {
  MenuManager& menus = BuildScreenBase(scene, {0.80f, 0.92f, 1.0f, 1});
  engine::Transform* canvas = menus.gameObject()->transform();
  AddMeadow(scene, canvas);

  auto* selection = scene.CreateObject("SelectionManager", nullptr, false)->AddComponent<SelectionManager1>();
  selection->canvas = &menus;
  // Listed once for both menus: the card of My pages and the room its pictures need.
  const app::MyPages myPages(scene.engine().application.persistentDataPath);
  const std::vector<app::MyPage> pages = myPages.List();
  selection->categoryMenu = CategoryMenu(scene, canvas, selection, &menus, FirstPagePreview(myPages, pages));
  selection->mandalaMenu = PictureMenu(scene, canvas, selection, &menus, static_cast<int>(pages.size()));
  menus.disabledObjects.push_back(selection->mandalaMenu);

  MenuManager* m = &menus;
  engine::Button* home = UiKit::RoundButton(scene, "Home", canvas, {0, 0}, 112, UiKit::kSun, "home");
  home->onClick.AddListener([m] {
    m->ButtonClickSound();
    m->LoadSceneWithTransition("MainScene");
  });
  engine::Button* back = UiKit::RoundButton(scene, "Back", canvas, {0, 0}, 112, UiKit::kSun, "arrow_left");
  back->onClick.AddListener([m, selection] {
    m->ButtonClickSound();
    selection->BackButtonPressed();
  });
  for (engine::Button* b : {home, back}) {
    b->gameObject()->rectTransform()->SetAnchors({0, 1}, {0, 1});
    b->gameObject()->rectTransform()->SetAnchoredPosition({84, -84});
  }
  selection->homeButton = home->gameObject();
  selection->backButton = back->gameObject();
  FinishScreen(scene, menus);
  if (engine::GameObject* transition = scene.Find("Canvas/Transition"))
    selection->transition = transition->GetComponent<engine::Animator>();
}

}  // namespace scenes
