/*
 * One worker thread lists the photos and makes their thumbnails in turn, handing both over through
 * mutex-guarded members that the owner polls.
 */
#include "app/PhotoThumbnails.h"

#include <string>
#include <utility>

#include "app/PhotoFolder.h"
#include "app/PhotoImport.h"
#include "engine/core/Log.h"

namespace app {

PhotoThumbnails::PhotoThumbnails(std::function<std::vector<std::filesystem::path>()> list, int side) : side_(side) {
  worker_ = std::thread([this, list = std::move(list)] { Run(list); });
}

PhotoThumbnails::~PhotoThumbnails() {
  stop_ = true;
  // The thread uses this object's members, so it must end before they are destroyed; a running
  // list call is waited out too.
  if (worker_.joinable()) worker_.join();
}

std::optional<std::vector<std::filesystem::path>> PhotoThumbnails::photos() const {
  std::lock_guard lock(mutex_);
  return photos_;
}

std::vector<PhotoThumbnails::Thumbnail> PhotoThumbnails::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void PhotoThumbnails::Run(const std::function<std::vector<std::filesystem::path>()>& list) {
  // Listing happens before the lock is taken, so photos() never waits for it.
  const std::vector<std::filesystem::path> photos = list ? list() : std::vector<std::filesystem::path>{};
  {
    std::lock_guard lock(mutex_);
    photos_ = photos;
  }
  for (std::size_t i = 0; i < photos.size() && !stop_; ++i) {
    std::string message;
    // Decoded at twice the side, so the middle square of a wide photo still fills the tile.
    std::optional<engine::Image> photo = LoadPhoto(photos[i], 2 * side_, message);
    // A failed photo still yields an entry, with its index and no image.
    Thumbnail thumbnail{i, std::nullopt};
    if (photo)
      thumbnail.image = SquareThumbnail(*photo, side_);
    else
      engine::Log::Info("Photos: no thumbnail of " + photos[i].filename().string() + ": " + message);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(thumbnail));
  }
  // Set after the last push, so TakeFinished called once done() is true misses nothing.
  done_ = true;
}

}  // namespace app
