#pragma once

#include "engine/core/Component.h"

// A single tile that promotes one application, chosen anew each time the tile is enabled. It shows the
// icon on the first child of its first child; the button on its own object opens that application's link.
class SingleApp : public engine::Component {
public:
  void Start() override { SetUp(); }
  void OnEnable() override { SetUp(); }

  // Hides the tile when the configuration does not promote applications or the list is empty; otherwise
  // SetSingleAdApp.
  void SetUp();
  // Chooses an entry at random, shows its icon and makes the click open its link. While the list is empty
  // the icon is hidden and a click opens nothing.
  void SetSingleAdApp();
  void ItemClicked(int itemIndex);

  // The entry shown, or -1.
  int shownIndex() const { return shown_; }

private:
  int shown_ = -1;
};
