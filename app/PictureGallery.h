#pragma once

#include <cstdint>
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
// Thumbnails are made on a worker and only the rows in and near the view hold one: a row far from the view gives
// its texture back and shows a blank card until it comes near again, so memory and the frame do not grow with the
// number of pictures. When nothing moves and nothing arrives, a frame costs the same for 10 pictures as for 1000.
class PictureGallery : public engine::Component {
public:
  // Textures made from the worker's thumbnails per frame at most, so arrivals never make a frame long.
  static constexpr int kThumbnailsPerFrame = 4;
  // Rows above and below the view that are loaded ahead of a scroll.
  static constexpr int kNearRows = 2;
  // Rows past those before a thumbnail is given back, so a small scroll to and fro does not reload it.
  static constexpr int kKeptRows = 2;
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
  void Update() override;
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
  // Thumbnails of the rows in and near the view that have not arrived yet.
  int pendingThumbnails() const;
  // Tiles that hold a thumbnail's texture now.
  int residentThumbnails() const { return int(resident_.size()); }
  // Blocks until the worker has made every thumbnail asked for (tests and benchmarks; a frame then shows them).
  void WaitForThumbnails();
  // Shows, hides and loads the rows for where the grid is scrolled now; cheap when that has not changed.
  void FollowScroll();

  // The gallery under canvas, with its large view and delete question under popUps.
  static PictureGallery* Build(engine::Scene& scene, MenuManager& menus, engine::Transform* canvas,
                               engine::GameObject* popUps);

private:
  enum class Thumb : std::uint8_t { Blank, Asked, Shown };
  struct Rows {
    int first = 0, last = -1;  // inclusive; empty when last < first
    bool Has(int row) const { return row >= first && row <= last; }
    bool operator==(const Rows&) const = default;
  };

  std::shared_ptr<engine::Texture2D> Placeholder();
  // Gives tile i its blank card back.
  void Blank(int i);
  void ShowThumbnails();
  // The rows the view shows now (partly or wholly) and how far the first one is scrolled past the top.
  Rows VisibleRows(float& scrolled) const;

  std::unique_ptr<app::PictureLibrary> library_;
  std::unique_ptr<app::ThumbnailWorker> worker_;
  std::vector<app::SavedPicture> pictures_;
  std::vector<engine::RawImage*> thumbs_;
  std::vector<Thumb> state_;
  std::vector<int> resident_;  // tiles whose state is Asked or Shown
  int columns_ = kColumns;
  int rows_ = 0;
  Rows active_;     // rows whose tiles are active
  Rows wanted_;     // rows whose thumbnails are loaded
  float scrolled_ = -1;  // the scroll position the rows were worked out for; -1 forces it
  float viewHeight_ = -1;
  int shown_ = -1;
  std::shared_ptr<engine::Texture2D> placeholder_;
};
