#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"
#include "paint/photo/PhotoToPage.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Scene;
class Slider;
class Text;
class Transform;
}  // namespace engine
namespace app {
class PhotoImport;
class PhotoThumbnails;
}  // namespace app
class MenuManager;

// "New page from a photo", for a grown-up: the newest photos as a row of thumbnails to pick from ("Photo0"
// is the newest; its "Thumb" shows once made), then a progress ring while the photo becomes pages on a worker (the
// screen stays responsive; "Cancel" and the back key stop it), then the three levels side by side ("KeepEasy",
// "KeepMedium", "KeepDetailed"), one tap keeping that page in My pages. A photo that cannot become a page
// shows why in the message pop-up, and nothing is kept.
class PhotoPageMaker : public engine::Component {
public:
  enum class Step { Picking, Working, Choosing };

  static constexpr std::size_t kMostPhotos = 24;
  static constexpr float kTile = 232;
  static constexpr float kTileGap = 24;
  static constexpr int kThumbnailSide = 320;
  static constexpr std::array<paint::PageLevel, 3> kLevels{paint::PageLevel::Easy, paint::PageLevel::Medium,
                                                           paint::PageLevel::Detailed};

  MenuManager* menus = nullptr;
  // Names the photos to offer, newest first; runs on a worker. Wired by the screen (the user's Pictures
  // folder); unset, the row stays empty.
  std::function<std::vector<std::filesystem::path>()> listPhotos;
  // Leaves the screen for the one it came from; wired by the screen.
  std::function<void()> leave;
  // A photo to start on at once (one dropped on the window), set before Start.
  std::optional<std::filesystem::path> photoAtStart;
  // How long one photo may take to become its pages.
  std::chrono::milliseconds limit{std::chrono::seconds(10)};

  // What Build made and the steps show.
  engine::GameObject* pickPanel = nullptr;
  engine::GameObject* workPanel = nullptr;
  engine::GameObject* levelsPanel = nullptr;
  engine::RectTransform* photoRow = nullptr;
  engine::GameObject* emptyNote = nullptr;
  engine::Text* prompt = nullptr;
  engine::RawImage* workingPhoto = nullptr;
  engine::Slider* progress = nullptr;
  engine::Text* progressText = nullptr;
  std::array<engine::RawImage*, 3> levelPreviews{};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts making the pages of the photo (any step; a conversion under way is stopped first).
  void Open(const std::filesystem::path& photo);
  // Keeps the page of the level shown in the choice, then offers the photos again.
  void Keep(paint::PageLevel level);
  // The back button and the back key: a conversion or a choice goes back to the photos; the photos leave.
  void Back();

  Step step() const { return step_; }
  // The photos offered, once listed.
  const std::vector<std::filesystem::path>& photos() const { return photos_; }
  // The photo last opened.
  const std::filesystem::path& opened() const { return opened_; }
  // Thumbnails still being made.
  bool thumbnailsPending() const;

  // The screen's panels under canvas, with the component on a root of its own.
  static PhotoPageMaker* Build(engine::Scene& scene, MenuManager& menus, engine::Transform* canvas);

private:
  void Show(Step step);
  void TakeThumbnails();
  void FollowImport();
  void BuildPhotoTiles();
  void StopImport();
  std::shared_ptr<engine::Texture2D> Placeholder();

  Step step_ = Step::Picking;
  std::unique_ptr<app::PhotoThumbnails> thumbnails_;
  std::unique_ptr<app::PhotoThumbnails> workingThumbnail_;
  std::unique_ptr<app::PhotoImport> import_;
  std::vector<std::filesystem::path> photos_;
  std::vector<paint::PhotoPage> pages_;  // of the photo being chosen from, in the order of kLevels
  bool listed_ = false;
  std::vector<engine::RawImage*> tiles_;  // one a photo, in the order of photos_; each shows its thumbnail once made
  std::shared_ptr<engine::Texture2D> placeholder_;
  std::filesystem::path opened_;
};
