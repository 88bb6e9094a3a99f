/*
 * Runs the photo screen as three steps: picking from a row of thumbnails, waiting while pages are
 * made, and choosing which page to keep. Workers do the slow parts; Update polls them each frame
 * and moves their results into textures and tiles on its own thread. Show is the one place that
 * changes the step, and Keep and Back decide by that step what a tap may do. The photo list and
 * the tiles share their indices, as do the levels, pages and previews. Build only creates and
 * wires the widgets; Start picks the visible panel and begins the listing.
 */
#include "app/PhotoPageMaker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/MenuManager.h"
#include "app/MyPages.h"
#include "app/PhotoImport.h"
#include "app/PhotoThumbnails.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;

// Three cards and two gaps take 3 * 296 + 2 * 28 = 944 units across.
constexpr Vector2 kLevelCard{296, 420};
constexpr float kLevelGap = 28;
constexpr float kRing = 250;

const char* PromptOf(PhotoPageMaker::Step step) {
  switch (step) {
    case PhotoPageMaker::Step::Picking: return "Pick a photo to make a colouring page";
    case PhotoPageMaker::Step::Working: return "Making the colouring page…";
    case PhotoPageMaker::Step::Choosing: return "Tap the page you want to keep";
  }
  return "";
}

const char* CaptionOf(paint::PageLevel level) {
  switch (level) {
    case paint::PageLevel::Easy: return "Easy";
    case paint::PageLevel::Medium: return "Medium";
    case paint::PageLevel::Detailed: return "Detailed";
  }
  return "";
}

// Clamped and rounded to a whole number: 0.367 shows as "37 %".
std::string PercentText(float progress) {
  return std::to_string(static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * 100))) + " %";
}

}  // namespace

void PhotoPageMaker::Start() {
  // The row fills in as the worker lists the folder and makes each thumbnail.
  thumbnails_ = std::make_unique<app::PhotoThumbnails>(listPhotos, kThumbnailSide);
  // A photo dropped before the first frame is being worked on already.
  Show(step_);
  // The exchange empties photoAtStart, so the photo is opened once. It comes after Show because
  // Open switches to the Working step itself.
  if (photoAtStart) Open(*std::exchange(photoAtStart, std::nullopt));
}

void PhotoPageMaker::Update() {
  TakeThumbnails();
  FollowImport();
  // Frames keep coming while a worker makes what this screen shows: the ring moves, and a thumbnail or the
  // pages show as soon as they are there.
  if (import_ || thumbnailsPending()) engine().RequestFrameForWorker();
}

void PhotoPageMaker::OnDestroy() {
  // Both workers stop and are waited for before the objects they fill go.
  import_.reset();
  thumbnails_.reset();
  workingThumbnail_.reset();
}

// Counts as pending until the folder has been listed, so frames keep coming even before the first
// tile exists.
bool PhotoPageMaker::thumbnailsPending() const {
  return !listed_ || (thumbnails_ && !thumbnails_->done()) || workingThumbnail_;
}

// Makes one panel active and the other two inactive, and records the step. Parts that are not set
// are skipped.
void PhotoPageMaker::Show(Step step) {
  step_ = step;
  if (pickPanel) pickPanel->SetActive(step == Step::Picking);
  if (workPanel) workPanel->SetActive(step == Step::Working);
  if (levelsPanel) levelsPanel->SetActive(step == Step::Choosing);
  if (prompt) prompt->text = PromptOf(step);
}

// Works in two stages: first the list of photos, which creates the tiles, then the pictures that
// fill them. Pictures are not taken before the list is in, since they name their tile by index.
void PhotoPageMaker::TakeThumbnails() {
  if (thumbnails_ && !listed_) {
    if (auto photos = thumbnails_->photos()) {
      photos_ = std::move(*photos);
      // The list has been moved out, so this flag keeps later frames from asking for it and
      // building the tiles again.
      listed_ = true;
      engine::Log::Info("Photos: " + std::to_string(photos_.size()) + " photos to pick from");
      BuildPhotoTiles();
    }
  }
  if (thumbnails_ && listed_) {
    for (auto& thumbnail : thumbnails_->TakeFinished()) {
      // There may be fewer tiles than photos: without a photoRow none are built, and the pictures
      // are dropped here.
      if (thumbnail.index >= tiles_.size()) continue;
      auto texture = thumbnail.image ? engine::TextureFromImage(*thumbnail.image, "Photo") : Placeholder();
      tiles_[thumbnail.index]->texture = texture;
      tiles_[thumbnail.index]->gameObject()->SetActive(true);
    }
  }
  // The photo being worked on has a loader of its own when the row could not supply a picture. If
  // it yields no image, the placeholder set in Open stays. Releasing the loader once it is done
  // also ends its share of thumbnailsPending.
  if (workingThumbnail_) {
    for (auto& thumbnail : workingThumbnail_->TakeFinished())
      if (workingPhoto && thumbnail.image) workingPhoto->texture = engine::TextureFromImage(*thumbnail.image, "Photo");
    if (workingThumbnail_->done()) workingThumbnail_.reset();
  }
}

void PhotoPageMaker::BuildPhotoTiles() {
  tiles_.clear();
  if (emptyNote) emptyNote->SetActive(photos_.empty());
  // An empty list must leave here: in the width below, size() - 1 is unsigned and would wrap round
  // to a huge number.
  if (!photoRow || photos_.empty()) return;
  engine::Scene& scene = *gameObject()->scene();
  const float width = photos_.size() * kTile + (photos_.size() - 1) * kTileGap;
  // A short row stands in the middle of the screen; a long one starts at the left and scrolls.
  const float viewWidth = photoRow->parent() ? photoRow->parent()->AsRect()->size().x : 0;
  // The row scrolls once the tiles plus a gap on either side no longer fit the view. That choice
  // sets the margin, anchors, pivot and scrolling together, because the tile positions below
  // depend on them.
  const bool scrolls = width + 2 * kTileGap > viewWidth;
  const float margin = scrolls ? 60 : 0;
  photoRow->SetAnchors({scrolls ? 0.0f : 0.5f, 0.5f}, {scrolls ? 0.0f : 0.5f, 0.5f});
  photoRow->pivot = {scrolls ? 0.0f : 0.5f, 0.5f};
  photoRow->SetAnchoredPosition({0, 0});
  photoRow->sizeDelta = {width + 2 * margin, kTile};
  if (auto* scroll = photoRow->parent()->gameObject()->GetComponent<engine::ScrollRect>()) scroll->horizontal = scrolls;
  // One rounded card shared by every tile.
  auto card = UiKit::RoundedSprite({kTile, kTile}, 26);
  // In a scrolling row the pivot term is zero and the first centre lies at 60 + kTile / 2. In a
  // centred row of three, the start is -(3 * kTile + 2 * kTileGap) / 2, which puts the middle tile
  // at exactly 0.
  for (std::size_t i = 0; i < photos_.size(); ++i) {
    // Children are placed from the row's pivot: its left edge when it scrolls, its middle otherwise.
    const Vector2 centre{-photoRow->pivot.x * photoRow->sizeDelta.x + margin + kTile / 2 + i * (kTile + kTileGap), 0};
    engine::GameObject* tile = UiKit::Node(scene, "Photo" + std::to_string(i), photoRow, centre, {kTile, kTile});
    auto* background = tile->AddComponent<engine::UIImage>();
    background->sprite = card;
    background->color = UiKit::kPaper;
    // The callback keeps its own copy of the path, so it does not depend on photos_ staying as it
    // is.
    const std::filesystem::path photo = photos_[i];
    tile->AddComponent<engine::Button>()->onClick.AddListener([this, photo] {
      if (menus) menus->ButtonClickSound();
      Open(photo);
    });
    auto* thumb = UiKit::Node(scene, "Thumb", tile->transform(), {0, 0}, {kTile - 20, kTile - 20})
                      ->AddComponent<engine::RawImage>();
    thumb->raycastTarget = false;
    // Shown once its picture is there; until then the tile is a plain card.
    thumb->gameObject()->SetActive(false);
    // One entry per photo in the same order: TakeThumbnails and Open both use the index of a photo
    // to find its tile.
    tiles_.push_back(thumb);
  }
}

// Starts work on a photo, whether it came from a tile or from photoAtStart. Any earlier conversion
// is stopped and waited for first, so two never run together. The screen is reset to 0 % and a
// picture before the Working panel appears, so nothing of the previous photo is left on it.
void PhotoPageMaker::Open(const std::filesystem::path& photo) {
  StopImport();
  opened_ = photo;
  engine::Log::Info("Photos: making the pages of " + photo.filename().string());
  import_ =
      std::make_unique<app::PhotoImport>(photo, std::vector<paint::PageLevel>(kLevels.begin(), kLevels.end()), limit);
  // The photo's own thumbnail when the row has it; otherwise one is made for it.
  std::shared_ptr<engine::Texture> shown;
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (photos_[i] == photo) shown = tiles_[i]->texture;
  workingThumbnail_.reset();
  // Reached when the photo is not in the row or its tile has no texture yet. A list of one path
  // lets the same thumbnail worker serve here.
  if (!shown)
    workingThumbnail_ = std::make_unique<app::PhotoThumbnails>(
        [photo] { return std::vector<std::filesystem::path>{photo}; }, kThumbnailSide);
  if (workingPhoto) workingPhoto->texture = shown ? shown : Placeholder();
  if (progress) progress->SetValue(0);
  if (progressText) progressText->text = PercentText(0);
  Show(Step::Working);
}

// Polled from Update. While the import works only the ring and the percentage move; on Done or
// Refused the results are copied out, the import is released and the step changes, so each outcome
// is handled once.
void PhotoPageMaker::FollowImport() {
  if (!import_) return;
  const float done = import_->progress();
  if (progress) progress->SetValue(done);
  if (progressText) progressText->text = PercentText(done);
  switch (import_->state()) {
    case app::PhotoImport::State::Working: return;
    case app::PhotoImport::State::Done: {
      pages_ = import_->pages();
      import_.reset();
      // Pages are matched to levels by index alone, so with a different count a card could show
      // and keep the page of another level.
      if (pages_.size() != kLevels.size()) {
        engine::Log::Error("Photos: the conversion gave " + std::to_string(pages_.size()) + " pages for " +
                           std::to_string(kLevels.size()) + " levels");
        pages_.clear();
        Show(Step::Picking);
        if (menus) menus->ShowPopUpMessage("Not this photo", "No page could be made from this photo.");
        return;
      }
      for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (levelPreviews[i])
          levelPreviews[i]->texture = engine::TextureFromImage(pages_[i].lines, std::string(paint::NameOf(kLevels[i])));
      Show(Step::Choosing);
      return;
    }
    case app::PhotoImport::State::Refused: {
      // Copied before the reset, because the import owns the message.
      const std::string message = import_->message();
      import_.reset();
      engine::Log::Info("Photos: " + opened_.filename().string() + " refused: " + message);
      Show(Step::Picking);
      if (menus)
        menus->ShowPopUpMessage("Not this photo", message.empty() ? "This photo cannot become a page." : message);
      return;
    }
  }
}

// Saves the page of the tapped level. A second tap after a success does nothing, because the step
// is then Picking and the pages are gone.
void PhotoPageMaker::Keep(paint::PageLevel level) {
  if (step_ != Step::Choosing) return;
  const auto at = std::find(kLevels.begin(), kLevels.end(), level);
  const std::size_t index = static_cast<std::size_t>(at - kLevels.begin());
  // For a level that is not in kLevels, find returns the end; the second test covers an index for
  // which no page is held.
  if (at == kLevels.end() || index >= pages_.size()) return;
  app::MyPages store(engine().application.persistentDataPath);
  std::string error;
  if (auto kept = store.Add(pages_[index], level, error)) {
    engine::Log::Info("Photos: kept the " + std::string(paint::NameOf(level)) + " page as " + kept->file);
    // The pages are let go only after the store has accepted one; the other levels are discarded
    // with it.
    pages_.clear();
    Show(Step::Picking);
    if (menus) menus->ShowPopUpMessage("Page kept", "It is in \"My pages\" on the pictures screen, ready to colour.");
    return;
  }
  // The choice stays, so the grown-up can try again once there is room.
  engine::Log::Error("Photos: the page could not be kept: " + error);
  if (menus) menus->ShowPopUpMessage("Not kept", "The page could not be kept. Please try again.");
}

// Goes back one step: Working cancels the conversion, Choosing drops the unsaved pages, and
// Picking hands over to the leave callback.
void PhotoPageMaker::Back() {
  switch (step_) {
    case Step::Working:
      StopImport();
      Show(Step::Picking);
      return;
    case Step::Choosing:
      pages_.clear();
      Show(Step::Picking);
      return;
    case Step::Picking:
      if (leave)
        leave();
      else
        engine::Log::Warning("Photos: leaving the photo screen is not wired");
      return;
  }
}

// Releasing the import joins its threads, so this call can block until the worker notices the
// stop. With nothing running it has no effect.
void PhotoPageMaker::StopImport() {
  if (import_) engine::Log::Info("Photos: stopped making the pages of " + opened_.filename().string());
  import_.reset();
  workingThumbnail_.reset();
}

std::shared_ptr<engine::Texture2D> PhotoPageMaker::Placeholder() {
  // Made on first use and then shared by all who need it, so waiting or failed pictures cost one
  // small texture.
  if (!placeholder_) {
    // A soft grey square while a thumbnail is on its way, and for a photo that cannot be shown.
    engine::Image grey{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 228)};
    // The fill set all four channels to 228; every fourth byte, starting at index 3, is alpha and
    // is raised to 255 to make the square opaque.
    for (std::size_t i = 3; i < grey.rgba.size(); i += 4) grey.rgba[i] = 255;
    placeholder_ = engine::TextureFromImage(grey, "PhotoPlaceholder");
  }
  return placeholder_;
}

// Creates the component first, then its widgets under the canvas, and stores those that change
// later in the component. Which panel is visible is left to Start.
PhotoPageMaker* PhotoPageMaker::Build(engine::Scene& scene, MenuManager& menus, engine::Transform* canvas) {
  auto* maker = scene.CreateObject("PhotoPageMaker", nullptr, false)->AddComponent<PhotoPageMaker>();
  maker->menus = &menus;
  // The click handlers outlive this call, so they capture this pointer by value.
  MenuManager* m = &menus;

  UiKit::Label(UiKit::Anchored(scene, "Title", canvas, {0.5f, 1}, {0, -66}, {640, 84}), "New page from a photo", 58);
  maker->prompt = UiKit::Label(UiKit::Anchored(scene, "Prompt", canvas, {0.5f, 1}, {0, -150}, {660, 56}), "", 34,
                               UiKit::kInk, false);

  // Picking: the row of photos, which scrolls sideways when it is longer than the screen.
  engine::GameObject* pick = UiKit::Filling(scene, "Pick", canvas);
  maker->pickPanel = pick;
  engine::GameObject* view = UiKit::Node(scene, "Row", pick->transform(), {0, -10}, {0, kTile + 24});
  // Anchored from the left to the right edge, so the row's view follows the width of the screen;
  // the zero width given above adds nothing to that span.
  view->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  view->AddComponent<engine::UIImage>()->color = {1, 1, 1, 0};  // drags between the tiles still scroll
  // One tile wide only to begin with: BuildPhotoTiles sets the real size when the number of photos
  // is known.
  engine::GameObject* row = UiKit::Node(scene, "Photos", view->transform(), {0, 0}, {kTile, kTile});
  scroll->content = row->rectTransform();
  maker->photoRow = row->rectTransform();
  maker->emptyNote = UiKit::Node(scene, "Empty", pick->transform(), {0, -10}, {820, 200});
  UiKit::Label(maker->emptyNote, "Put photos in your Pictures folder, or drop one on this window.", 40);
  maker->emptyNote->SetActive(false);  // until the folder is known to hold none
  UiKit::Label(UiKit::Node(scene, "Hint", pick->transform(), {0, -185}, {900, 50}),
               "The newest photos come first. You can also drop a photo on this window.", 26, UiKit::kInk, false);

  // Working: the photo beside a ring that fills as its pages are made, and a way out.
  engine::GameObject* work = UiKit::Filling(scene, "Working", canvas);
  maker->workPanel = work;
  UiKit::Rounded(UiKit::Node(scene, "Frame", work->transform(), {-180, 0}, {300, 300}), UiKit::kPaper, 30);
  maker->workingPhoto =
      UiKit::Node(scene, "Photo", work->transform(), {-180, 0}, {270, 270})->AddComponent<engine::RawImage>();
  maker->workingPhoto->raycastTarget = false;
  engine::GameObject* circle = UiKit::Node(scene, "Progress", work->transform(), {180, 0}, {kRing, kRing});
  UiKit::Picture(UiKit::Node(scene, "Track", circle->transform(), {0, 0}, {kRing, kRing}), UiKit::RingSprite(kRing, 36),
                 {1, 1, 1, 0.85f});
  // The fill has the size and ring shape of the track and is created after it, so the coloured arc
  // covers the pale ring as it grows.
  engine::GameObject* fillArea = UiKit::Node(scene, "FillArea", circle->transform(), {0, 0}, {kRing, kRing});
  engine::GameObject* fill = UiKit::Node(scene, "Fill", fillArea->transform(), {0, 0}, {kRing, kRing});
  engine::UIImage* ring = UiKit::Picture(fill, UiKit::RingSprite(kRing, 36), UiKit::kMeadow);
  ring->type = engine::UIImage::Type::Filled;
  ring->fillMethod = engine::UIImage::FillMethod::Radial360;
  ring->fillAmount = 0;
  maker->progress = circle->AddComponent<engine::Slider>();
  // Ties the ring to the slider, so FollowImport only has to set a value between 0 and 1.
  maker->progress->fillRect = fill->rectTransform();
  maker->progress->interactable = false;  // it shows progress; it is not a control
  maker->progressText =
      UiKit::Label(UiKit::Node(scene, "Percent", circle->transform(), {0, 0}, {200, 60}), PercentText(0), 40);
  // Cancel goes through Back, which stops the import because the step is Working while this panel
  // shows.
  UiKit::BigButton(scene, "Cancel", work->transform(), {0, -225}, {260, 100}, UiKit::kBerry, {}, "Cancel")
      ->onClick.AddListener([maker, m] {
        m->ButtonClickSound();
        maker->Back();
      });

  // Choosing: the three levels side by side, each one big button that keeps its page.
  engine::GameObject* levels = UiKit::Filling(scene, "Levels", canvas);
  maker->levelsPanel = levels;
  // Indexed like kLevels, so another level would need another colour here.
  const engine::Color colours[] = {UiKit::kMeadow, UiKit::kSky, UiKit::kLilac};
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    const paint::PageLevel level = kLevels[i];
    // Centres three cards: the spacing is 296 + 28 = 324, giving x = -324, 0 and 324. The 1 is the
    // index of the middle card, so it depends on there being three levels.
    const float x = (static_cast<float>(i) - 1) * (kLevelCard.x + kLevelGap);
    engine::Button* card = UiKit::BigButton(scene, std::string("Keep") + CaptionOf(level), levels->transform(),
                                            {x, -50}, kLevelCard, colours[i]);
    engine::Transform* t = card->gameObject()->transform();
    // The sheet is 268 units square and the preview on it 252, which leaves a white border of 8 on
    // each side.
    UiKit::Rounded(UiKit::Node(scene, "Sheet", t, {0, 56}, {kLevelCard.x - 28, kLevelCard.x - 28}), {1, 1, 1, 1}, 26);
    auto* preview = UiKit::Node(scene, "Preview", t, {0, 56}, {kLevelCard.x - 44, kLevelCard.x - 44})
                        ->AddComponent<engine::RawImage>();
    preview->raycastTarget = false;
    preview->areaAveraged = true;  // the lines stay smooth at the card's size
    // Stored under the level's index, where FollowImport puts the texture of the page with the
    // same index.
    maker->levelPreviews[i] = preview;
    UiKit::Label(UiKit::Node(scene, "Level", t, {0, -110}, {kLevelCard.x - 20, 46}), CaptionOf(level), 34,
                 engine::Color::White());
    UiKit::Rounded(UiKit::Node(scene, "Band", t, {0, -164}, {kLevelCard.x - 40, 56}), {1, 1, 1, 0.9f}, 28);
    UiKit::Label(UiKit::Node(scene, "Keep", t, {0, -164}, {kLevelCard.x - 48, 50}), "Keep this page", 28, UiKit::kInk);
    // The level is captured by value, so each card keeps its own page after the loop has moved on.
    card->onClick.AddListener([maker, m, level] {
      m->ButtonClickSound();
      maker->Keep(level);
    });
  }
  return maker;
}
