/*
 * Shows the kept pages as rows of tiles and deletes one in two steps. Refresh reads the list from
 * the data folder, drops the old tiles, sizes the shelf and the scrolling content, then builds a
 * tile with a bin for each page. A bin hands its file name to AskDelete, which stores it in asked_
 * and opens the question; DeleteAsked later deletes the stored file and refreshes.
 */
#include "app/MyPagesShelf.h"

#include <algorithm>

#include "app/MenuManager.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

using engine::Vector2;

void MyPagesShelf::Refresh() {
  app::MyPages store(engine().application.persistentDataPath);
  pages_ = store.List();
  engine::RectTransform* shelf = gameObject()->rectTransform();
  // The loop ends on the child count, so each old tile is detached before it is destroyed.
  while (shelf->childCount() > 0) {
    engine::GameObject* old = shelf->GetChild(0)->gameObject();
    old->transform()->SetParent(nullptr);
    engine().Destroy(old);
  }
  if (emptyNote) emptyNote->SetActive(pages_.empty());
  // As many columns as the narrowest page holds; the rows go down from the shelf's top.
  const float width = shelf->rect().width;
  // A row of n tiles has n - 1 gaps, hence the extra gap in the sum: a width of 700 gives 722 /
  // 182, so 3 columns. At least 1 keeps the division for the rows valid on a very narrow shelf.
  const int columns = std::max(1, static_cast<int>((width + kGap) / (kTile + kGap)));
  const int rows = (static_cast<int>(pages_.size()) + columns - 1) / columns;
  // With no pages the note takes the shelf's place.
  const float noteHeight = emptyNote ? emptyNote->rectTransform()->sizeDelta.y : 0;
  const float height = pages_.empty() ? noteHeight : rows * (kTile + kGap);
  if (emptyNote) emptyNote->rectTransform()->SetAnchoredPosition({0, -top - noteHeight / 2});
  shelf->sizeDelta = {shelf->sizeDelta.x, height};
  shelf->SetAnchoredPosition({0, -top - height / 2});
  if (pageContent) pageContent->sizeDelta = {pageContent->sizeDelta.x, top + height + bottomPadding};
  const float rowWidth = columns * kTile + (columns - 1) * kGap;
  engine::Scene& scene = *gameObject()->scene();
  auto card = UiKit::RoundedSprite({kTile, kTile}, 22);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
    // Three columns make a row 524 wide, with centres at -182, 0 and 182.
    const Vector2 centre{-rowWidth / 2 + kTile / 2 + column * (kTile + kGap),
                         height / 2 - kTile / 2 - row * (kTile + kGap)};
    engine::GameObject* tile = UiKit::Node(scene, "Page" + std::to_string(i), shelf, centre, {kTile, kTile});
    auto* frame = tile->AddComponent<engine::UIImage>();
    frame->sprite = card;
    frame->color = {1, 1, 1, 1};
    auto* preview = UiKit::Node(scene, "Preview", tile->transform(), {0, 0}, {kTile - 24, kTile - 24})
                        ->AddComponent<engine::RawImage>();
    preview->raycastTarget = false;
    if (auto image = store.LoadPreview(pages_[i]))
      preview->texture = engine::TextureFromImage(*image, "MyPagePreview");
    else
      preview->color = {0.9f, 0.9f, 0.9f, 1};
    // The listener takes its own copy, because the next Refresh replaces pages_.
    const std::string file = pages_[i].file;
    UiKit::BigButton(scene, "Delete", tile->transform(), {kTile / 2 - kBin / 2 + 14, -kTile / 2 + kBin / 2 - 14},
                     {kBin, kBin}, UiKit::kBerry, "delete")
        ->onClick.AddListener([this, file] {
          if (menus) menus->ButtonClickSound();
          AskDelete(file);
        });
  }
}

void MyPagesShelf::AskDelete(const std::string& file) {
  asked_ = file;
  if (menus && deleteQuestion) menus->ShowPopUpMenu(deleteQuestion);
}

void MyPagesShelf::DeleteAsked() {
  if (asked_.empty()) return;
  app::MyPages store(engine().application.persistentDataPath);
  if (store.Delete(asked_)) {
    engine::Log::Info("MyPages: deleted " + asked_);
  } else {
    engine::Log::Warning("MyPages: " + asked_ + " could not be deleted");
    if (menus) menus->ShowPopUpMessage("Not deleted", "The page could not be deleted.");
  }
  // Cleared on failure too, so a second yes does nothing until another page is asked about.
  asked_.clear();
  Refresh();
}
