#pragma once

#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/Image.h"

namespace app {

// The stem of a saved picture's name: year, month, day, "_", hour, minute, second, each in decimal
// without leading zeros (5 March 2026 at 09:07:04 gives "202635_974").
std::string FileNameByDate(const std::tm& localTime);

// One picture of the gallery.
struct SavedPicture {
  std::string name;  // file name without ".png"
  std::filesystem::path path;
  std::filesystem::file_time_type savedAt;
};

// The child's saved pictures in one folder of the data folder: "<name>.png" is the picture as it was on
// screen, "full/<name>.png" the whole canvas with its stickers at full resolution (for printing),
// "thumbs/<name>.png" a small copy for the gallery, made once on first view, and "<name>.rec" the film of how it was
// painted (app/PaintingFilm.h).
// Every file is reached folder by folder from the data folder (the folder's parent): a link planted in place
// of any of these folders is moved aside, never followed, whether the library writes, reads or deletes.
class PictureLibrary {
public:
  static constexpr int kThumbnailSide = 256;

  explicit PictureLibrary(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // Writes both images atomically under a name made from stem that no saved picture has yet ("stem",
  // then "stem-2", "stem-3", ...), creating the folders when needed. Returns the path of the screen
  // picture, or nothing with error set when a write failed (earlier pictures stay as they were).
  std::optional<std::filesystem::path> Save(const std::string& stem, const engine::Image& screenPicture,
                                            const engine::Image* fullPicture, std::string& error);

  // The saved pictures, newest first.
  std::vector<SavedPicture> List() const;

  // The gallery copy of a picture, at most kThumbnailSide on its longer side; made and stored on first
  // use. Nothing (logged) when the picture cannot be read.
  std::optional<engine::Image> LoadThumbnail(const SavedPicture& picture) const;

  // The picture as saved; nothing with error set when it cannot be read.
  std::optional<engine::Image> LoadPicture(const SavedPicture& picture, std::string& error) const;

  // Removes a picture with its print copy, thumbnail and recording. Returns false when the picture was not
  // there.
  bool Delete(const std::string& name);

private:
  // The path of a file of this library from the data folder.
  std::filesystem::path Relative(const std::string& sub, const std::string& file) const;
  std::optional<engine::Image> LoadFile(const std::filesystem::path& relative, std::string& error,
                                        std::filesystem::file_time_type* modified = nullptr) const;

  std::filesystem::path folder_;
  std::filesystem::path dataFolder_;
  std::string name_;  // the folder's name in the data folder
};

// Loads (and on first use makes) thumbnails on a worker thread, so the frame never waits for a picture to be
// decoded and shrunk. The main thread says which pictures it wants, in order, and takes the finished ones.
// Where no thread can be started (the browser's pool is full), Take makes one thumbnail itself per call.
class ThumbnailWorker {
public:
  struct Request {
    int index = 0;  // the caller's key, handed back with the thumbnail
    SavedPicture picture;
  };
  struct Result {
    int index = 0;
    std::optional<engine::Image> image;  // nothing when the picture cannot be read
  };

  explicit ThumbnailWorker(PictureLibrary library);
  // Waits for the thumbnail in the making (never for the ones still waiting).
  ~ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // Replaces the requests not yet started with these; the first is made first. A request whose thumbnail is
  // made or in the making already is left out: that one is taken as it is.
  void Want(std::vector<Request> requests);
  // Forgets every request and every finished thumbnail not yet taken, including the one in the making.
  void Clear();
  // Up to max finished thumbnails, oldest first.
  std::vector<Result> Take(std::size_t max);
  bool threaded() const { return worker_.joinable(); }
  const std::filesystem::path& folder() const { return library_.folder(); }

private:
  void Run();

  PictureLibrary library_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> waiting_;
  std::vector<Result> done_;
  unsigned generation_ = 0;  // bumped by Clear, so a thumbnail in the making for an old list is dropped
  static constexpr int kNone = -1;
  int makingIndex_ = kNone;  // the request the worker is on
  bool stopping_ = false;
  std::thread worker_;
};

// Scales an image down with a box filter so that its longer side is at most maxSide (never up).
engine::Image ShrinkToFit(const engine::Image& image, int maxSide);

}  // namespace app
