#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"

namespace engine {
class Animator;
class GameObject;
}

class MenuManager;

// The picture selection screen, on "SelectionManager": a category menu, then the picture menu of the chosen
// category, filled while the transition animation covers the screen. In "Magic" mode it picks a random picture
// of any category (positions 0 to 9) itself and goes straight to painting.
class SelectionManager1 : public engine::Component {
public:
  static constexpr int kMagicCategories = 7;
  static constexpr int kMagicPictures = 10;
  // The category of the pages made from photos ("My pages"), kept in the data folder, not in the content.
  static constexpr int kMyPages = -1;

  MenuManager* canvas = nullptr;
  engine::GameObject* categoryMenu = nullptr;
  // Its first child's first child holds the picture buttons.
  engine::GameObject* mandalaMenu = nullptr;
  engine::GameObject* backButton = nullptr;
  engine::GameObject* homeButton = nullptr;
  // The screen's transition, set by the scene: it covers the change of category; none shows it at once.
  engine::Animator* transition = nullptr;
  int skipped = 0;
  int randomCategory = 0;
  int randomMandala = 0;

  // The category shown, or last loaded for "Magic".
  static inline int currentCategory = 0;
  // The textures of the last category load, as read and as the picture buttons use them.
  static inline std::vector<std::shared_ptr<engine::Texture2D>> categoryObjects;
  static inline std::vector<std::shared_ptr<engine::Texture2D>> category;

  // The packaged folder of a category's pictures.
  static std::string CategoryFolder(int index);
  // Reads every picture of the category into categoryObjects and category (file-name order). For My pages
  // these are the pages' previews from dataFolder, named by their files, in the order the pages were made;
  // the drawing itself is read when one is picked.
  static void LoadCategoryTextures(int index, const std::filesystem::path& dataFolder);

  void Awake() override;
  void Start() override;

  void SelectCategory(int index);
  // Makes picture index of the loaded category the one to paint. Returns false (logged) when there is none,
  // or when a page of My pages cannot be read.
  bool SelectTexture(int index);
  void BackButtonPressed();
  // Gives the children named "Mandala" of the picture holder the loaded pictures in order; others are skipped.
  void UpdateMandalaImages();
  void LoadCategory(int index);
  void LoadCategoryForMagicMode(int index);

private:
  engine::GameObject* PictureHolder() const;
  void StopPendingHides();
};
