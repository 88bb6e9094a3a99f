#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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

// "My pictures": the child's saved pictures as thumbnails in a scrolling grid, newest first. A tap shows the
// picture large with "DeletePicture", which asks before deleting; a picture that cannot be read shows a
// placeholder tile.
// Thumbnails are made on a worker and arrive a few per frame, so a full gallery opens at once and stays smooth
// while they load. Only the rows in and near the view hold a thumbnail (a row far from the view gives its texture
// back), and only the rows in view have tiles: a few rows of tiles are moved to the pictures the grid scrolls to,
// each named for the picture it shows ("Picture0" is the newest). So memory, the frame and the open do not grow
// with the number of pictures, and when nothing moves and nothing arrives the screen needs no frame at all.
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
  // Pictures that hold a thumbnail's texture now, or wait for one.
  int residentThumbnails() const { return int(resident_.size()); }
  // Tile objects made, shown or not.
  int tileCount() const { return int(tiles_.size()); }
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
  // One tile object; it shows the picture at index picture, or nothing (inactive) at -1.
  struct Tile {
    engine::GameObject* object = nullptr;
    engine::RawImage* thumb = nullptr;
    int picture = -1;
  };

  std::shared_ptr<engine::Texture2D> Placeholder();
  // Makes the tiles for as many rows as the view can show at once (at most every row).
  void MakeTiles(int tileRows);
  // Puts the tiles on the active rows: row r takes the tiles of row r % tileRows_, so rows next to each other
  // never share tiles.
  void PlaceTiles();
  // Shows picture's thumbnail (or its blank card) on tile.
  void ShowOnTile(Tile& tile, int picture);
  // The tile that shows picture now, if any.
  Tile* TileOf(int picture);
  // Gives picture's thumbnail back; its tile, if any, shows the blank card.
  void Blank(int picture);
  void ShowThumbnails();
  // The rows the view shows now (partly or wholly) and how far the grid is scrolled.
  Rows VisibleRows(float& scrolled) const;
  float ViewHeight() const;

  std::unique_ptr<app::PictureLibrary> library_;
  std::unique_ptr<app::ThumbnailWorker> worker_;
  std::vector<app::SavedPicture> pictures_;
  std::vector<Tile> tiles_;
  int tileRows_ = 0;
  std::vector<Thumb> state_;  // per picture
  std::unordered_map<int, std::shared_ptr<engine::Texture2D>> textures_;  // the pictures whose state is Shown
  std::vector<int> resident_;  // the pictures whose state is Asked or Shown
  std::shared_ptr<engine::Sprite> card_;
  int columns_ = kColumns;
  int rows_ = 0;
  float gridWidth_ = 0;
  Rows active_;     // rows whose tiles are placed and shown
  Rows wanted_;     // rows whose thumbnails are loaded
  float scrolled_ = -1;  // the scroll position the rows were worked out for; -1 forces it
  float viewHeight_ = -1;
  int shown_ = -1;
  std::shared_ptr<engine::Texture2D> placeholder_;
};
