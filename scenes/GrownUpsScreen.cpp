#include "scenes/GrownUpsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "ads/Admanager.h"
#include "ads/GameLoader.h"
#include "app/FreshStart.h"
#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "app/MyPages.h"
#include "app/MyPagesShelf.h"
#include "app/ParentalGate.h"
#include "app/PaintingResume.h"
#include "app/PopUpBuilder.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/UserFolders.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/AppScreen.h"
#include "screen/ClipToViewport.h"
#include "sound/SoundManager.h"
#include "sound/SoundSettings.h"

#ifndef CM_VERSION
#define CM_VERSION "unknown"
#endif

namespace scenes {

using engine::Vector2;

namespace {

constexpr const char* kSceneName = "GrownUps";
constexpr float kTabWidth = 250;
constexpr float kTabHeight = 84;
constexpr float kTabGap = 16;
// The pages sit right of the tabs and below the title.
constexpr Vector2 kPageInsetMin{kTabWidth + 70, 36};
constexpr Vector2 kPageInsetMax{-36, -132};
constexpr int kTextSize = 30;
constexpr int kHeadingSize = 36;
constexpr float kPagePadding = 28;
constexpr const char* kSettingsPath = "Canvas/Pages/Settings/Scroll/Content/Switches/";

// A page: a white panel over the page area with a vertical scroll whose content is returned; children are
// stacked from the top by Stack.
struct Page {
  engine::GameObject* root = nullptr;
  engine::GameObject* view = nullptr;
  engine::GameObject* content = nullptr;
  float width = 0;  // of the content, in reference units at the narrowest screen
  float filled = kPagePadding;
};

Page MakePage(engine::Scene& scene, engine::Transform* pages, const std::string& name) {
  Page page;
  page.root = scene.CreateObject(name, pages);
  page.root->rectTransform()->Stretch();
  UiKit::Rounded(page.root, UiKit::kPaper, 36);
  // Its own first child frames the list; the second holds what scrolls (the layout the promoted-apps list
  // expects of its object).
  page.view = scene.CreateObject("Scroll", page.root->transform());
  page.view->rectTransform()->Stretch({12, 12}, {-12, -12});
  page.view->AddComponent<engine::UIImage>()->color = {1, 1, 1, 0};
  auto* scroll = page.view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* frame = scene.CreateObject("Frame", page.view->transform());
  frame->rectTransform()->Stretch();
  page.content = scene.CreateObject("Content", page.view->transform());
  engine::RectTransform* rect = page.content->rectTransform();
  rect->SetAnchors({0, 1}, {1, 1});
  rect->pivot = {0.5f, 1};
  rect->SetAnchoredPosition({0, 0});
  rect->sizeDelta = {0, 0};
  scroll->content = rect;
  page.view->AddComponent<ClipToViewport>()->content = rect;
  // The narrowest screen (4:3) is 960 reference units wide.
  page.width = 960 - kPageInsetMin.x + kPageInsetMax.x - 24 - 2 * kPagePadding;
  return page;
}

// Puts g below what the page holds already, full width, height high; grows the content.
void Stack(Page& page, engine::GameObject* g, float height, float gapAfter = 14) {
  engine::RectTransform* rect = g->rectTransform();
  rect->SetAnchors({0, 1}, {1, 1});
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {-2 * kPagePadding, height};
  rect->SetAnchoredPosition({0, -page.filled - height / 2});
  page.filled += height + gapAfter;
  page.content->rectTransform()->sizeDelta = {0, page.filled + kPagePadding};
}

// Breaks text into lines of at most about width at that size, at spaces: a line of its own per label, so the
// viewport (which fades what sticks out rather than cutting it) fades a scrolled page line by line.
std::vector<std::string> WrapLines(const std::string& text, int size, float width) {
  const std::size_t perLine =
      std::max<std::size_t>(8, static_cast<std::size_t>(width / (0.55f * static_cast<float>(size))));
  std::vector<std::string> lines;
  std::string line;
  std::size_t letters = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    std::size_t wordLetters = 0;
    for (unsigned char c : word) wordLetters += (c & 0xC0) != 0x80;
    if (!line.empty() && letters + 1 + wordLetters > perLine) {
      lines.push_back(line);
      line.clear();
      letters = 0;
    }
    line += (line.empty() ? "" : " ") + word;
    letters += (letters ? 1 : 0) + wordLetters;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Adds the text to the page, a label per line; the first named name, the others name_1, name_2, ...
void StackText(engine::Scene& scene, Page& page, const std::string& name, const std::string& text,
                              int size, bool bold) {
  const std::vector<std::string> lines = WrapLines(text, size, page.width);
  const float lineHeight = static_cast<float>(size) * 1.3f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    engine::GameObject* g =
        scene.CreateObject(i == 0 ? name : name + "_" + std::to_string(i), page.content->transform());
    UiKit::Label(g, lines[i], size, UiKit::kInk, bold, engine::TextAnchor::MiddleLeft)->wrap = false;
    const bool last = i + 1 == lines.size();
    Stack(page, g, lineHeight, last ? (bold ? 4 : 18) : 0);
  }
}

// A page of paragraphs from a text file; a paragraph of one short line is a heading.
void TextPage(engine::Scene& scene, Page& page, const std::string& file) {
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    engine::Log::Warning("GrownUps: " + file + " is missing");
    StackText(scene, page, "Missing", "This text could not be found.", kTextSize, false);
    return;
  }
  int n = 0;
  for (const std::string& paragraph : Paragraphs(*text)) {
    // A heading: one line of its own, followed by its text in the next paragraph of the file.
    const std::size_t newline = paragraph.find('\n');
    if (newline != std::string::npos && newline < 60) {
      StackText(scene, page, "Heading" + std::to_string(n), paragraph.substr(0, newline), kHeadingSize, true);
      StackText(scene, page, "Text" + std::to_string(n++), paragraph.substr(newline + 1), kTextSize, false);
    } else {
      StackText(scene, page, "Text" + std::to_string(n++), paragraph, kTextSize, false);
    }
  }
}

// One promoted app: a card with the icon on the first child of its second child, the name on its third child
// and the description on its fourth, the button on the card.
engine::GameObject* AppTile(engine::Scene& scene, engine::Transform* parent, Vector2 size) {
  engine::GameObject* tile = UiKit::Node(scene, "App", parent, {0, 0}, size);
  UiKit::Rounded(tile, {0.93f, 0.97f, 1, 1}, 28)->raycastTarget = true;
  tile->AddComponent<engine::Button>();
  UiKit::Node(scene, "Shade", tile->transform(), {0, 0}, size);
  engine::GameObject* frame = UiKit::Node(scene, "IconFrame", tile->transform(), {-size.x / 2 + 80, 0}, {120, 120});
  UiKit::Rounded(frame, engine::Color::White(), 24);
  UiKit::Picture(UiKit::Node(scene, "Icon", frame->transform(), {0, 0}, {108, 108}), nullptr)->preserveAspect = true;
  const float textWidth = size.x - 190;
  UiKit::Label(UiKit::Node(scene, "Name", tile->transform(), {80, 30}, {textWidth, 44}), "", 34, UiKit::kInk, true,
               engine::TextAnchor::MiddleLeft);
  UiKit::Label(UiKit::Node(scene, "Description", tile->transform(), {80, -28}, {textWidth, 64}), "", 24, UiKit::kInk,
               false, engine::TextAnchor::UpperLeft);
  return tile;
}

void OtherAppsPage(engine::Scene& scene, Page& page) {
  const std::size_t count = Admanager::instance ? Admanager::instance->allGames.size() : 0;
  if (count == 0) {
    StackText(scene, page, "NoApps", "There are no other apps to show right now.", kTextSize, false);
    return;
  }
  // The page has the layout the loader expects of its object: the tiles go under "Content", the second child
  // of "Scroll", its first child.
  const Vector2 tileSize{page.width, 150};
  constexpr float kGap = 18;
  auto* grid = page.content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = tileSize;
  grid->spacing = {0, kGap};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->childAlignment = {0.5f, 0};
  grid->padding = {0, 0, kPagePadding, kPagePadding};
  // The grid lays out within the content's own size, so the content is a column of the tiles' width.
  engine::RectTransform* column = page.content->rectTransform();
  column->SetAnchors({0.5f, 1}, {0.5f, 1});
  column->sizeDelta = {tileSize.x, static_cast<float>(count) * (tileSize.y + kGap) + 2 * kPagePadding};
  auto* loader = page.root->AddComponent<GameLoader>();
  loader->buttonTemplate = [tileSize](engine::Scene& s, engine::Transform* parent) {
    return AppTile(s, parent, tileSize);
  };
  loader->DrawUI();
  // Each tile named for what a script taps.
  engine::Transform* tiles = page.content->transform();
  for (int i = 0; i < tiles->childCount(); ++i) tiles->GetChild(i)->gameObject()->name = "App" + std::to_string(i);
}

// A switch with its crossed-out marker, as on the main screen's sound settings.
void SoundSwitch(engine::Scene& scene, engine::Transform* parent, SoundSettings* settings, const char* name,
                 const char* marker, const char* icon, const char* offIcon, Vector2 centre,
                 void (SoundSettings::*flip)(), MenuManager* menus) {
  engine::Button* b = UiKit::BigButton(scene, name, parent, centre, {150, 150}, UiKit::kSky, icon);
  const float side = 150 * 0.62f;
  engine::UIImage* cross = UiKit::Picture(UiKit::Node(scene, marker, b->gameObject()->transform(), {0, 2.5f},
                                                      {side, side}),
                                          UiKit::Icon(offIcon), UiKit::kBerry);
  cross->SetEnabled(false);
  b->onClick.AddListener([settings, flip, menus] {
    (settings->*flip)();
    menus->ButtonClickSound();
  });
}

// A yes/no question of the corner: "Yes" (the tick) runs yes, "No" (the cross) and the back key close it.
engine::GameObject* Question(engine::Scene& scene, engine::Transform* popUps, MenuManager& menus,
                             const std::string& name, const std::string& title, const std::string& text,
                             std::function<void()> yes) {
  const Vector2 size{820, 460};
  PopUpBuilder::PopUp p = PopUpBuilder::BuildPopUp(scene, popUps, name, size, title);
  UiKit::Label(UiKit::Node(scene, "Text", p.body->transform(), {0, 30}, {size.x - 80, 150}), text, 32,
               UiKit::kInk, false);
  engine::GameObject* answers = UiKit::Node(scene, "ButtonsHolder", p.body->transform(), {0, -size.y / 2 + 95},
                                            {size.x - 60, 130});
  MenuManager* m = &menus;
  engine::GameObject* popUp = p.popUp;
  UiKit::BigButton(scene, "ButtonYes", answers->transform(), {-150, 0}, {240, 110}, UiKit::kMeadow, "done", "Yes")
      ->onClick.AddListener([m, popUp, yes] {
        m->ButtonClickSound();
        m->ClosePopUpMenu(popUp);
        yes();
      });
  UiKit::BigButton(scene, "ButtonNo", answers->transform(), {150, 0}, {240, 110}, UiKit::kBerry, UiKit::kCloseIcon,
                   "No")
      ->onClick.AddListener([m, popUp] {
        m->ButtonClickSound();
        m->ClosePopUpMenu(popUp);
      });
  PopUpBuilder::AddExitButton(scene, p)->onClick.AddListener([m, popUp] {
    m->ButtonClickSound();
    m->ClosePopUpMenu(popUp);
  });
  menus.disabledObjects.push_back(popUp);
  return popUp;
}

// The pages made from photos: the way to make one (where the app can reach the user's photos), then each page
// kept with a bin that asks first.
void MyPagesPage(engine::Scene& scene, Page& page, MenuManager& menus, engine::Transform* popUps,
                 const std::function<void()>& newPageFromPhoto) {
  MenuManager* m = &menus;
  if (engine::HasUserFolders()) {
    engine::GameObject* holder = scene.CreateObject("NewPage", page.content->transform());
    Stack(page, holder, 120);
    std::function<void()> open = newPageFromPhoto;
    UiKit::BigButton(scene, "NewPageFromPhoto", holder->transform(), {0, 0}, {std::min(page.width, 460.0f), 104},
                     UiKit::kSky, {}, "New page from a photo")
        ->onClick.AddListener([m, open] {
          m->ButtonClickSound();
          if (open)
            open();
          else
            engine::Log::Warning("GrownUps: the photo screen is not wired");
        });
  }
  StackText(scene, page, "PagesText", "The pages kept are in \"My pages\" on the pictures screen.", kTextSize, false);
  engine::GameObject* shelfObject = scene.CreateObject("Shelf", page.content->transform());
  engine::RectTransform* rect = shelfObject->rectTransform();
  rect->SetAnchors({0, 1}, {1, 1});
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {-2 * kPagePadding, 0};
  auto* shelf = shelfObject->AddComponent<MyPagesShelf>();
  shelf->menus = &menus;
  shelf->pageContent = page.content->rectTransform();
  shelf->top = page.filled;
  shelf->bottomPadding = kPagePadding;
  shelf->emptyNote = scene.CreateObject("NoPages", page.content->transform());
  engine::RectTransform* note = shelf->emptyNote->rectTransform();
  note->SetAnchors({0, 1}, {1, 1});
  note->pivot = {0.5f, 0.5f};
  note->sizeDelta = {-2 * kPagePadding, kTextSize * 1.3f};
  UiKit::Label(shelf->emptyNote, "No pages made from photos yet.", kTextSize, UiKit::kInk, false,
               engine::TextAnchor::MiddleLeft)
      ->wrap = false;
  shelf->deleteQuestion = Question(scene, popUps, menus, "PopUpDeletePage", "Delete this page?",
                                   "The page goes from My pages. Pictures already painted from it stay.",
                                   [shelf] { shelf->DeleteAsked(); });
}

void SettingsPage(engine::Scene& scene, Page& page, MenuManager& menus, engine::Transform* popUps) {
  auto* settings = menus.gameObject()->AddComponent<SoundSettings>();
  StackText(scene, page, "SoundHeading", "Sounds and music", kHeadingSize, true);
  engine::GameObject* switches = scene.CreateObject("Switches", page.content->transform());
  Stack(page, switches, 170);
  SoundSwitch(scene, switches->transform(), settings, "Sound", "SoundOnOff", "sound_on", "sound_off", {-100, 0},
              &SoundSettings::SoundOnOff, &menus);
  SoundSwitch(scene, switches->transform(), settings, "Music", "MusicOnOff", "music_on", "music_off", {100, 0},
              &SoundSettings::MusicOnOff, &menus);

  engine::Engine& eng = scene.engine();
  const std::filesystem::path dataDir = eng.application.persistentDataPath;
  StackText(scene, page, "FreshHeading", "A fresh start", kHeadingSize, true);
  MenuManager* m = &menus;
  engine::Engine* e = &eng;
  engine::GameObject* deleteAsk = Question(
      scene, popUps, menus, "PopUpDeleteAll", "Delete all pictures?",
      "Every saved picture goes, with its print copy. This cannot be undone.", [m, dataDir] {
        std::string error;
        if (app::DeleteAllPictures(dataDir, error))
          m->ShowPopUpMessage("Done", "All pictures are deleted.");
        else
          m->ShowPopUpMessage("Not deleted", "The pictures could not be deleted.");
      });
  engine::GameObject* resetAsk = Question(
      scene, popUps, menus, "PopUpResetApp", "Reset the app?",
      "Unlocked colours and stickers, the sound switches and the painting in progress go back to how they were "
      "when the app was installed. Saved pictures stay.",
      [m, e, dataDir, settings] {
        std::string error;
        if (!app::ResetApp(dataDir, e->prefs, error)) {
          m->ShowPopUpMessage("Not reset", "The app could not be reset.");
          return;
        }
        // What the app holds in memory follows the store.
        GlobalVariables::Load(e->prefs);
        PaintingResume::paintingToResume.reset();
        for (const char* marker : {"Sound/SoundOnOff", "Music/MusicOnOff"})
          if (engine::GameObject* g = e->activeScene().Find(std::string(kSettingsPath) + marker))
            if (auto* image = g->GetComponent<engine::UIImage>()) image->SetEnabled(false);
        settings->InitialiseSoundSettings();
        if (SoundManager* sound = SoundManager::Instance(*e); sound && SoundManager::musicOn == 1)
          if (sound->menuMusic && !sound->menuMusic->isPlaying()) sound->Play_MenuMusic();
        m->ShowPopUpMessage("Done", "The app is as it was installed.");
      });
  engine::GameObject* buttons = scene.CreateObject("FreshStart", page.content->transform());
  Stack(page, buttons, 120);
  const float half = page.width / 4;
  UiKit::BigButton(scene, "DeleteAllPictures", buttons->transform(), {-half, 0}, {page.width / 2 - 20, 104},
                   UiKit::kBerry, {}, "Delete all pictures")
      ->onClick.AddListener([m, deleteAsk] {
        m->ButtonClickSound();
        m->ShowPopUpMenu(deleteAsk);
      });
  UiKit::BigButton(scene, "ResetApp", buttons->transform(), {half, 0}, {page.width / 2 - 20, 104}, UiKit::kBerry, {},
                   "Reset the app")
      ->onClick.AddListener([m, resetAsk] {
        m->ButtonClickSound();
        m->ShowPopUpMenu(resetAsk);
      });
  StackText(scene, page, "AboutHeading", "This app", kHeadingSize, true);
  StackText(scene, page, "Version", std::string("Version ") + CM_VERSION, kTextSize, false);
  StackText(scene, page, "DataFolder", "Pictures and settings are kept in " + dataDir.string(), kTextSize, false);
}

}  // namespace

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out;
  std::vector<std::string> lines;
  auto flush = [&] {
    if (lines.empty()) return;
    // A short first line that ends no sentence is a heading: it stays on a line of its own.
    const std::string& first = lines.front();
    const bool heading = lines.size() > 1 && first.size() < 60 && first.back() != '.' && first.back() != ',';
    std::string paragraph = first;
    for (std::size_t i = 1; i < lines.size(); ++i) paragraph += (i == 1 && heading ? "\n" : " ") + lines[i];
    out.push_back(paragraph);
    lines.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty())
      flush();
    else
      lines.push_back(line);
    start = end + 1;
  }
  flush();
  return out;
}

void AskGrownUp(engine::Engine& engine, std::function<void()> action) {
  // The corner is behind the gate already: one question a visit.
  if (engine.activeScene().name() == kSceneName) {
    action();
    return;
  }
  auto* gate = engine.activeScene().FindObjectOfType<app::ParentalGate>(true);
  // Drawn from the app's random source: a new sum at every start, the same ones again under --seed.
  if (!gate) gate = app::ParentalGate::Build(engine.activeScene(), static_cast<std::uint32_t>(engine.random()));
  gate->Ask(std::move(action));
}

void BuildGrownUpsScene(engine::Scene& scene, std::function<void()> newPageFromPhoto) {
  MenuManager& menus = BuildScreenBase(scene, {0.93f, 0.95f, 0.98f, 1});
  engine::Transform* canvas = menus.gameObject()->transform();
  UiKit::Label(UiKit::Anchored(scene, "Title", canvas, {0.5f, 1}, {0, -66}, {760, 84}), "For grown-ups", 58);
  MenuManager* m = &menus;
  AddBackHomeButton(scene, menus);

  engine::GameObject* pages = scene.CreateObject("Pages", canvas);
  pages->rectTransform()->Stretch(kPageInsetMin, kPageInsetMax);
  // The pages were made before the pop-ups, so they already draw under them.
  engine::GameObject* popUps = FinishScreen(scene, menus);

  struct Section {
    const char* name;
    const char* caption;
    engine::Color colour;
  };
  std::vector<Section> sections = {{"OtherApps", "Other apps", UiKit::kLilac},
                                   {"Credits", "Credits", UiKit::kSky},
                                   {"Privacy", "Privacy", UiKit::kMeadow},
                                   {"Settings", "Settings", UiKit::kSun}};
  // Pages are made from photos only where the user's photos can be reached; pages made elsewhere still show.
  const bool myPages =
      engine::HasUserFolders() || !app::MyPages(scene.engine().application.persistentDataPath).List().empty();
  if (myPages) sections.insert(sections.begin() + 1, {"MyPages", "My pages", UiKit::kBerry});
  std::vector<engine::GameObject*> shown;
  for (const Section& section : sections) {
    Page page = MakePage(scene, pages->transform(), section.name);
    const std::string name = section.name;
    if (name == "OtherApps")
      OtherAppsPage(scene, page);
    else if (name == "MyPages")
      MyPagesPage(scene, page, menus, popUps->transform(), newPageFromPhoto);
    else if (name == "Credits")
      TextPage(scene, page, "about.txt");
    else if (name == "Privacy")
      TextPage(scene, page, "privacy.txt");
    else
      SettingsPage(scene, page, menus, popUps->transform());
    shown.push_back(page.root);
  }
  const float tabStep = kTabHeight + kTabGap;
  engine::GameObject* tabs = UiKit::Anchored(scene, "Tabs", canvas, {0, 0.5f}, {36 + kTabWidth / 2, -50},
                                             {kTabWidth, static_cast<float>(shown.size()) * tabStep});
  tabs->transform()->SetSiblingIndex(popUps->transform()->GetSiblingIndex());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float y = ((static_cast<float>(shown.size()) - 1) / 2 - static_cast<float>(i)) * tabStep;
    engine::GameObject* page = shown[i];
    std::vector<engine::GameObject*> all = shown;
    UiKit::BigButton(scene, sections[i].name, tabs->transform(), {0, y}, {kTabWidth, kTabHeight}, sections[i].colour,
                     {}, sections[i].caption)
        ->onClick.AddListener([m, page, all] {
          m->ButtonClickSound();
          for (engine::GameObject* p : all) p->SetActive(p == page);
        });
    page->SetActive(i == 0);
  }
}

}  // namespace scenes
