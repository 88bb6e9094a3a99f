#pragma once

#include <string>
#include <vector>

#include "app/MyPages.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class MenuManager;

// The grown-ups' list of the pages made from photos: a small preview of each ("Page0" is the oldest) with a
// bin ("Delete") that asks before the page goes. The shelf is the last thing on its scrolling page: it
// sizes itself to its rows and the page to it.
class MyPagesShelf : public engine::Component {
public:
  static constexpr float kTile = 160;
  static constexpr float kGap = 22;
  static constexpr float kBin = 84;

  MenuManager* menus = nullptr;
  // The question "Delete this page?"; its yes calls DeleteAsked.
  engine::GameObject* deleteQuestion = nullptr;
  // Shown in the shelf's place while there are no pages; anchored to the page's top like the shelf.
  engine::GameObject* emptyNote = nullptr;
  // The page's scrolling content, and where on it (from its top) the shelf starts.
  engine::RectTransform* pageContent = nullptr;
  float top = 0;
  float bottomPadding = 28;

  void Start() override { Refresh(); }
  // Lists the pages again and rebuilds the tiles.
  void Refresh();
  // Asks whether the page (by its file) is to go.
  void AskDelete(const std::string& file);
  // Deletes the page asked about and shows the shelf without it.
  void DeleteAsked();

  const std::vector<app::MyPage>& pages() const { return pages_; }
  const std::string& asked() const { return asked_; }

private:
  std::vector<app::MyPage> pages_;
  std::string asked_;
};
