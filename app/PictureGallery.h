#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PictureLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Texture.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine
class FilmView;
class MenuManager;

// "My pictures": the child's saved pictures as thumbnails in a scrolling grid, newest first ("Picture0" is
// the newest). A tap shows the picture large with "DeletePicture", which asks before deleting. Thumbnails
// arrive a few per frame, so a full gallery opens at once and stays smooth while they load; a picture that
// cannot be read shows a placeholder tile.
class PictureGallery : public engine::Component {
public:
  static constexpr int kThumbnailsPerFrame = 3;
  static constexpr float kTile = 210;
  static constexpr float kSpacing = 28;
  static constexpr int kColumns = 5;

  engine::RectTransform* content = nullptr;
  engine::GameObject* emptyNote = nullptr;
  engine::GameObject* pictureView = nullptr;
  engine::RawImage* largePicture = nullptr;
  engine::GameObject* deleteDialog = nullptr;
  FilmView* film = nullptr;  // plays how the picture in the large view was painted
  MenuManager* menus = nullptr;
  // Asks the system to print the file (the print copy of the picture in the large view); wired by the screen,
  // which puts the grown-ups' gate before it.
  std::function<void(const std::filesystem::path& file)> printPicture;
  // Asks the system to show the folder of the saved pictures; wired likewise.
  std::function<void(const std::filesystem::path& folder)> showFolder;

  void Start() override;
  // Lists the folder again and rebuilds the tiles.
  void Refresh();
  // Opens the large view of the picture at index (0 is the newest).
  void ShowPicture(int index);
  void AskDelete();
  // Deletes the picture in the large view and closes the view.
  void DeleteShown();
  // Hands the print copy of the picture in the large view (the screen copy when it has none) to printPicture.
  void PrintShown();
  // Hands the pictures' folder to showFolder.
  void ShowFolder();

  const std::vector<app::SavedPicture>& pictures() const { return pictures_; }
  int shownIndex() const { return shown_; }
  // Thumbnails still waiting to load.
  int pendingThumbnails() const { return int(pictures_.size()) - loaded_; }

  // The gallery under canvas, with its large view and delete question under popUps.
  static PictureGallery* Build(engine::Scene& scene, MenuManager& menus, engine::Transform* canvas,
                               engine::GameObject* popUps);

private:
  engine::Routine LoadThumbnails();
  std::shared_ptr<engine::Texture2D> Placeholder();

  std::unique_ptr<app::PictureLibrary> library_;
  std::vector<app::SavedPicture> pictures_;
  std::vector<engine::RawImage*> thumbs_;
  int loaded_ = 0;
  int shown_ = -1;
  std::shared_ptr<engine::Texture2D> placeholder_;
};
