#include "app/PictureGallery.h"

#include <algorithm>
#include <cmath>

#include "app/FilmView.h"
#include "app/MenuManager.h"
#include "app/PopUpBuilder.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;

std::shared_ptr<engine::Texture2D> TextureOf(const engine::Image& image) {
  auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  texture->LoadRawTextureData(image.rgba);
  texture->Apply();
  return texture;
}

// Where the large view shows a picture, between the title band and the delete button.
constexpr Vector2 kLargeBox{700, 400};

// Fits a picture of the given size inside box, keeping its shape.
Vector2 Fit(Vector2 box, int width, int height) {
  if (width <= 0 || height <= 0) return box;
  float scale = std::min(box.x / float(width), box.y / float(height));
  return {float(width) * scale, float(height) * scale};
}

}  // namespace

void PictureGallery::Start() { Refresh(); }

void PictureGallery::Update() {
  FollowScroll();
  ShowThumbnails();
  // The worker wakes nobody: while it makes thumbnails for these rows, the screen keeps its frames coming to
  // take them in, and then lets the window sleep again.
  if (pendingThumbnails() > 0) engine().RequestFrameForWorker();
}

void PictureGallery::Refresh() {
  const std::filesystem::path folder = std::filesystem::path(engine().application.persistentDataPath) / "pictures";
  library_ = std::make_unique<app::PictureLibrary>(folder);
  if (worker_ && worker_->threaded() && worker_->folder() == folder)
    worker_->Clear();
  else
    worker_ = std::make_unique<app::ThumbnailWorker>(*library_);
  pictures_ = library_->List();
  state_.assign(pictures_.size(), Thumb::Blank);
  textures_.clear();
  resident_.clear();
  active_ = wanted_ = {};
  scrolled_ = viewHeight_ = -1;
  rows_ = 0;
  for (Tile& tile : tiles_) {
    tile.object->transform()->SetParent(nullptr);
    engine().Destroy(tile.object);
  }
  tiles_.clear();
  tileRows_ = 0;
  if (emptyNote) emptyNote->SetActive(pictures_.empty());
  if (!content) return;
  // As many columns as the scroll view's width holds (fewer on a 4:3 screen), at most kColumns.
  columns_ = kColumns;
  if (engine::RectTransform* view = content->parent() ? content->parent()->AsRect() : nullptr)
    columns_ = std::clamp(int((view->size().x + kSpacing) / (kTile + kSpacing)), 1, kColumns);
  rows_ = (int(pictures_.size()) + columns_ - 1) / columns_;
  gridWidth_ = columns_ * kTile + (columns_ - 1) * kSpacing;
  content->sizeDelta = {gridWidth_, std::max(1, rows_) * (kTile + kSpacing) + kSpacing};
  // The rows a view of this height can show at once (two partly), and the one under its bottom edge.
  MakeTiles(int(ViewHeight() / (kTile + kSpacing)) + 3);
  FollowScroll();
}

void PictureGallery::MakeTiles(int tileRows) {
  engine::Scene& scene = *gameObject()->scene();
  // One rounded card shared by every tile: drawing a sprite per tile would make the gallery slow to open.
  if (!card_) card_ = UiKit::RoundedSprite({kTile, kTile}, 26);
  tileRows_ = std::min(rows_, tileRows);
  for (int k = int(tiles_.size()); k < tileRows_ * columns_; ++k) {
    engine::GameObject* object = UiKit::Node(scene, "Tile", content, {0, 0}, {kTile, kTile});
    auto* background = object->AddComponent<engine::UIImage>();
    background->sprite = card_;
    background->color = UiKit::kPaper;
    object->AddComponent<engine::Button>()->onClick.AddListener([this, k] {
      if (menus) menus->ButtonClickSound();
      ShowPicture(tiles_[std::size_t(k)].picture);
    });
    auto* thumb = UiKit::Node(scene, "Thumb", object->transform(), {0, 0}, {kTile - 24, kTile - 24})
                      ->AddComponent<engine::RawImage>();
    thumb->raycastTarget = false;
    // Tiles wait inactive until PlaceTiles gives them a picture in view: a tile off the view is neither
    // updated nor drawn.
    object->SetActive(false);
    tiles_.push_back({object, thumb, -1});
  }
  // With another number of rows, row r takes other tiles: each is placed afresh.
  for (Tile& tile : tiles_) {
    tile.picture = -1;
    tile.object->name = "Tile";
    tile.thumb->texture = nullptr;
  }
  active_ = {};
}

float PictureGallery::ViewHeight() const {
  engine::RectTransform* view = content && content->parent() ? content->parent()->AsRect() : nullptr;
  return view ? view->rect().height : 0;
}

PictureGallery::Rows PictureGallery::VisibleRows(float& scrolled) const {
  const float height = ViewHeight();
  // The content hangs from the view's top edge by its pivot; scrolling down moves it up by scrolled.
  scrolled = content->anchoredPosition().y;
  const float step = kTile + kSpacing;
  // Row r spans kSpacing + r * step to that plus kTile below the content's top.
  Rows rows;
  rows.first = std::clamp(int(std::floor((scrolled - kSpacing - kTile) / step)) + 1, 0, rows_ - 1);
  rows.last = std::clamp(int(std::ceil((scrolled + height - kSpacing) / step)) - 1, rows.first, rows_ - 1);
  return rows;
}

void PictureGallery::FollowScroll() {
  if (!content || rows_ == 0) return;
  const float height = ViewHeight();
  if (content->anchoredPosition().y == scrolled_ && height == viewHeight_) return;
  float scrolled = 0;
  const Rows visible = VisibleRows(scrolled);
  scrolled_ = scrolled;
  viewHeight_ = height;

  // Nothing clips the grid, so a row that scrolls past the top of the view is hidden until it is whole again:
  // it never covers the title or the back button, nor takes the taps meant for them. The row under the view's
  // bottom edge stays shown, as the screen below the view is open.
  Rows active{visible.first, std::min(rows_ - 1, visible.last + 1)};
  if (kSpacing + float(active.first) * (kTile + kSpacing) - scrolled < -0.5f) ++active.first;
  // A view grown taller than the tiles were made for gets more of them.
  if (active.last - active.first + 1 > tileRows_) MakeTiles(active.last - active.first + 1);
  if (active != active_) {
    active_ = active;
    PlaceTiles();
  }

  const Rows wanted{std::max(0, visible.first - kNearRows), std::min(rows_ - 1, visible.last + kNearRows)};
  if (wanted == wanted_) return;
  wanted_ = wanted;
  const Rows kept{wanted.first - kKeptRows, wanted.last + kKeptRows};
  const auto rowOf = [this](int i) { return i / columns_; };
  // Far pictures give their textures back; asked-for ones outside the wanted rows are no longer asked for.
  std::erase_if(resident_, [&](int i) {
    const int row = rowOf(i);
    if (kept.Has(row) && (state_[std::size_t(i)] == Thumb::Shown || wanted.Has(row))) return false;
    Blank(i);
    return true;
  });
  // The rows in view first, then those below (where a child usually scrolls), then those above.
  std::vector<int> order;
  for (int row = visible.first; row <= visible.last; ++row) order.push_back(row);
  for (int row = visible.last + 1; row <= wanted.last; ++row) order.push_back(row);
  for (int row = visible.first - 1; row >= wanted.first; --row) order.push_back(row);
  std::vector<app::ThumbnailWorker::Request> requests;
  for (int row : order)
    for (int i = row * columns_; i < std::min(int(pictures_.size()), (row + 1) * columns_); ++i) {
      Thumb& state = state_[std::size_t(i)];
      if (state == Thumb::Shown) continue;
      if (state == Thumb::Blank) resident_.push_back(i);
      state = Thumb::Asked;
      requests.push_back({i, pictures_[std::size_t(i)]});
    }
  worker_->Want(std::move(requests));
}

void PictureGallery::PlaceTiles() {
  if (tileRows_ == 0) return;
  for (std::size_t k = 0; k < tiles_.size(); ++k) {
    Tile& tile = tiles_[k];
    const int tileRow = int(k) / columns_, column = int(k) % columns_;
    // The one active row that lands on this row of tiles (active rows are never more than tileRows_).
    const int row = active_.first + ((tileRow - active_.first) % tileRows_ + tileRows_) % tileRows_;
    const int picture = row * columns_ + column;
    const bool shown = active_.Has(row) && picture < int(pictures_.size());
    // A tile off the view keeps its picture, so a row scrolled past the top and back needs nothing new.
    if (shown && tile.picture != picture) ShowOnTile(tile, picture);
    tile.object->SetActive(shown);
  }
}

void PictureGallery::ShowOnTile(Tile& tile, int picture) {
  tile.picture = picture;
  tile.object->name = "Picture" + std::to_string(picture);
  const int row = picture / columns_, column = picture % columns_;
  // The content's pivot is its top edge, so rows go down from 0.
  tile.object->rectTransform()->SetAnchoredPosition({-gridWidth_ / 2 + kTile / 2 + column * (kTile + kSpacing),
                                                     -kSpacing - kTile / 2 - row * (kTile + kSpacing)});
  const auto found = textures_.find(picture);
  const std::shared_ptr<engine::Texture2D> texture = found != textures_.end() ? found->second : nullptr;
  tile.thumb->texture = texture;
  tile.thumb->color = texture ? engine::Color::White() : engine::Color{0.92f, 0.92f, 0.9f, 1};
  const Vector2 box{kTile - 24, kTile - 24};
  tile.thumb->rectTransform()->sizeDelta = texture ? Fit(box, texture->width(), texture->height()) : box;
}

PictureGallery::Tile* PictureGallery::TileOf(int picture) {
  for (Tile& tile : tiles_)
    if (tile.picture == picture) return &tile;
  return nullptr;
}

void PictureGallery::ShowThumbnails() {
  if (!worker_ || resident_.empty()) return;
  for (app::ThumbnailWorker::Result& result : worker_->Take(kThumbnailsPerFrame)) {
    const int i = result.index;
    // A thumbnail for a picture given back meanwhile (scrolled far, or listed again) is not kept.
    if (i < 0 || i >= int(state_.size()) || state_[std::size_t(i)] != Thumb::Asked) continue;
    textures_[i] = result.image ? TextureOf(*result.image) : Placeholder();
    state_[std::size_t(i)] = Thumb::Shown;
    if (Tile* tile = TileOf(i)) ShowOnTile(*tile, i);
  }
}

void PictureGallery::Blank(int picture) {
  textures_.erase(picture);
  state_[std::size_t(picture)] = Thumb::Blank;
  if (Tile* tile = TileOf(picture)) ShowOnTile(*tile, picture);
}

int PictureGallery::pendingThumbnails() const {
  return int(std::count_if(resident_.begin(), resident_.end(),
                           [this](int i) { return state_[std::size_t(i)] == Thumb::Asked; }));
}

std::shared_ptr<engine::Texture2D> PictureGallery::Placeholder() {
  if (placeholder_) return placeholder_;
  // A soft grey card with a darker cross: plainly "no picture here", never an error message.
  constexpr int kSide = 64;
  engine::Image image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      bool cross = std::abs(x - y) < 3 || std::abs(x + y - kSide + 1) < 3;
      bool inner = x > 12 && x < kSide - 13 && y > 12 && y < kSide - 13;
      std::uint8_t shade = cross && inner ? 175 : 225;
      std::uint8_t* p = &image.rgba[std::size_t(y * kSide + x) * 4];
      p[0] = p[1] = p[2] = shade;
      p[3] = 255;
    }
  placeholder_ = TextureOf(image);
  return placeholder_;
}

void PictureGallery::ShowPicture(int index) {
  if (index < 0 || index >= int(pictures_.size()) || !pictureView || !largePicture) return;
  std::string error;
  auto image = library_->LoadPicture(pictures_[std::size_t(index)], error);
  if (!image) engine::Log::Warning("Gallery: " + pictures_[std::size_t(index)].name + " cannot be shown: " + error);
  largePicture->texture = image ? TextureOf(*image) : Placeholder();
  largePicture->rectTransform()->sizeDelta = image ? Fit(kLargeBox, image->width, image->height) : kLargeBox;
  shown_ = index;
  if (film) film->Show(pictures_[std::size_t(index)].path);
  if (menus) menus->ShowPopUpMenu(pictureView);
}

void PictureGallery::AskDelete() {
  if (shown_ < 0 || !deleteDialog || !menus) return;
  menus->ShowPopUpMenu(deleteDialog);
}

void PictureGallery::DeleteShown() {
  if (film) film->Stop();
  if (shown_ >= 0 && shown_ < int(pictures_.size())) library_->Delete(pictures_[std::size_t(shown_)].name);
  shown_ = -1;
  if (menus) {
    if (deleteDialog) menus->ClosePopUpMenu(deleteDialog);
    if (pictureView) menus->ClosePopUpMenu(pictureView);
  }
  Refresh();
}

void PictureGallery::PrintShown() {
  if (shown_ < 0 || shown_ >= int(pictures_.size())) return;
  const app::SavedPicture& picture = pictures_[std::size_t(shown_)];
  std::error_code ec;
  const std::filesystem::path full = library_->folder() / "full" / (picture.name + ".png");
  const std::filesystem::path file = std::filesystem::is_regular_file(full, ec) ? full : picture.path;
  if (printPicture)
    printPicture(file);
  else
    engine::Log::Warning("Gallery: printing is not wired on this screen");
}

void PictureGallery::ShowFolder() {
  if (showFolder)
    showFolder(library_->folder());
  else
    engine::Log::Warning("Gallery: showing the folder is not wired on this screen");
}

PictureGallery* PictureGallery::Build(engine::Scene& scene, MenuManager& menus, engine::Transform* canvas,
                                      engine::GameObject* popUps) {
  engine::GameObject* root = scene.CreateObject("Gallery", canvas);
  root->rectTransform()->Stretch();
  auto* gallery = root->AddComponent<PictureGallery>();
  gallery->menus = &menus;

  engine::GameObject* title = UiKit::Node(scene, "Title", root->transform(), {0, -62}, {700, 90});
  title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  UiKit::Label(title, "My pictures", 64);

  // The grid scrolls inside a viewport that fills the screen below the title and the back button.
  engine::GameObject* viewport = scene.CreateObject("Scroll", root->transform());
  viewport->rectTransform()->Stretch({40, 30}, {-40, -145});
  viewport->AddComponent<engine::UIImage>()->color = {1, 1, 1, 0};
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* content = scene.CreateObject("Pictures", viewport->transform());
  content->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->rectTransform()->pivot = {0.5f, 1};
  content->rectTransform()->SetAnchoredPosition({0, 0});
  scroll->content = content->rectTransform();
  gallery->content = content->rectTransform();
  scroll->onValueChanged.AddListener([gallery](Vector2) { gallery->FollowScroll(); });

  gallery->emptyNote = UiKit::Node(scene, "Empty", root->transform(), {0, -20}, {900, 200});
  UiKit::Label(gallery->emptyNote, "No pictures yet.\nTap the save button while you paint\nto keep one here!", 42);
  gallery->emptyNote->SetActive(false);

  // The large view: the picture, a delete button and the close button that the back key presses.
  const Vector2 viewSize{900, 660};
  PopUpBuilder::PopUp view = PopUpBuilder::BuildPopUp(scene, popUps->transform(), "PictureView", viewSize, "My picture");
  PopUpBuilder::AddExitButton(scene, view);
  gallery->pictureView = view.popUp;
  gallery->largePicture = UiKit::Node(scene, "Picture", view.body->transform(), {0, 0}, kLargeBox)
                              ->AddComponent<engine::RawImage>();
  gallery->largePicture->raycastTarget = false;
  gallery->film = FilmView::Build(scene, view.body->transform(), gallery->largePicture);
  gallery->film->menus = &menus;
  UiKit::BigButton(scene, "DeletePicture", view.body->transform(), {0, -viewSize.y / 2 + 75}, {200, 100},
                   UiKit::kBerry, "delete", "")
      ->onClick.AddListener([gallery, &menus] {
        menus.ButtonClickSound();
        gallery->AskDelete();
      });
  // For grown-ups, behind the gate: the print copy to the printer, the folder to the file manager.
  UiKit::BigButton(scene, "Print", view.body->transform(), {-viewSize.x / 2 + 130, -viewSize.y / 2 + 75}, {200, 100},
                   UiKit::kSky, {}, "Print")
      ->onClick.AddListener([gallery, &menus] {
        menus.ButtonClickSound();
        gallery->PrintShown();
      });
  UiKit::BigButton(scene, "ShowInFolder", view.body->transform(), {viewSize.x / 2 - 130, -viewSize.y / 2 + 75},
                   {200, 100}, UiKit::kSky, {}, "Folder")
      ->onClick.AddListener([gallery, &menus] {
        menus.ButtonClickSound();
        gallery->ShowFolder();
      });

  const Vector2 askSize{760, 430};
  PopUpBuilder::PopUp ask = PopUpBuilder::BuildPopUp(scene, popUps->transform(), "PopUpDialogDelete", askSize,
                                                     "Delete this picture?");
  PopUpBuilder::AddExitButton(scene, ask);
  gallery->deleteDialog = ask.popUp;
  engine::GameObject* answers = UiKit::Node(scene, "ButtonsHolder", ask.body->transform(), {0, -askSize.y / 2 + 95},
                                            {askSize.x - 60, 130});
  UiKit::BigButton(scene, "ButtonYes", answers->transform(), {-140, 0}, {220, 110}, UiKit::kMeadow, "done", "Yes")
      ->onClick.AddListener([gallery, &menus] {
        menus.ButtonClickSound();
        gallery->DeleteShown();
      });
  engine::GameObject* askObject = ask.popUp;
  UiKit::BigButton(scene, "ButtonNo", answers->transform(), {140, 0}, {220, 110}, UiKit::kBerry, UiKit::kCloseIcon, "No")
      ->onClick.AddListener([askObject, &menus] {
        menus.ButtonClickSound();
        menus.ClosePopUpMenu(askObject);
      });
  menus.disabledObjects.push_back(view.popUp);
  menus.disabledObjects.push_back(ask.popUp);
  return gallery;
}
