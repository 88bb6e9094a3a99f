#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/graphics/Image.h"

namespace app {

// Finds photos and makes their square thumbnails on a worker thread, so the screen that shows them stays
// responsive however large the photos are: first the list, then one thumbnail after the other in its order.
class PhotoThumbnails {
public:
  // A finished thumbnail; nothing when its photo could not be read.
  struct Thumbnail {
    std::size_t index = 0;
    std::optional<engine::Image> image;
  };

  // list runs on the worker and names the photos; side is the thumbnails' size.
  PhotoThumbnails(std::function<std::vector<std::filesystem::path>()> list, int side);
  // Stops after the thumbnail in progress and waits for the worker.
  ~PhotoThumbnails();
  PhotoThumbnails(const PhotoThumbnails&) = delete;
  PhotoThumbnails& operator=(const PhotoThumbnails&) = delete;

  // The photos, once the worker has listed them.
  std::optional<std::vector<std::filesystem::path>> photos() const;
  // The thumbnails finished since the last call.
  std::vector<Thumbnail> TakeFinished();
  // True once every thumbnail was made (or given up).
  bool done() const { return done_; }

private:
  void Run(const std::function<std::vector<std::filesystem::path>()>& list);

  int side_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  std::optional<std::vector<std::filesystem::path>> photos_;
  std::vector<Thumbnail> finished_;
  std::thread worker_;
};

}  // namespace app
