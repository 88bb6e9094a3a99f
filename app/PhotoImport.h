#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/Image.h"
#include "paint/photo/PhotoToPage.h"

namespace app {

// The most a photo may be before it is read or decoded.
inline constexpr std::uintmax_t kMaxPhotoBytes = 40u * 1024u * 1024u;
inline constexpr long long kMaxPhotoPixels = 50'000'000;
// The size photos are read at for a page: larger ones are scaled down, as far as the conversion looks.
inline constexpr int kPhotoWorkSide = 1024;
// What the parent reads when a conversion ran out of time.
inline constexpr const char* kPhotoTooLong = "This photo took too long to turn into a page. Try another one.";

// Reads and decodes a JPEG or PNG the user chose, at most maxSide pixels on its longer side (large photos
// are decoded at a reduced size). Refused, with message set to a sentence for the parent and nothing
// written anywhere: a link, a FIFO or anything else that is no regular file, a file over kMaxPhotoBytes or
// over kMaxPhotoPixels, bytes that are no JPEG or PNG or are truncated, and a photo of one flat colour.
std::optional<engine::Image> LoadPhoto(const std::filesystem::path& path, int maxSide, std::string& message);
// The decoding half of LoadPhoto, for bytes already read: refused, with message set and a log line that names
// the photo by name, when they are no JPEG or PNG, damaged, over maxPixels or of one flat colour.
std::optional<engine::Image> DecodePhoto(std::span<const std::uint8_t> bytes, int maxSide, const std::string& name,
                                         std::string& message, long long maxPixels = kMaxPhotoPixels);

// Makes the pages of a photo at the asked levels on a worker thread, so the screen that asked stays
// responsive. A conversion that takes longer than the limit is stopped and refused with a message.
class PhotoImport {
public:
  enum class State { Working, Done, Refused };

  PhotoImport(std::filesystem::path photo, std::vector<paint::PageLevel> levels,
              std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Stops the conversion and waits for the worker.
  ~PhotoImport();
  PhotoImport(const PhotoImport&) = delete;
  PhotoImport& operator=(const PhotoImport&) = delete;

  State state() const;
  // 0 to 1 over every level.
  float progress() const;
  // Why the photo was refused, for the parent; empty otherwise.
  std::string message() const;
  // The pages in the order of the levels asked; empty until Done.
  std::vector<paint::PhotoPage> pages() const;
  const std::vector<paint::PageLevel>& levels() const { return levels_; }

private:
  void Run();
  // Raises the stop flag when the limit passes before the work is finished.
  void Watch();
  void Finish(State state, std::string message, std::vector<paint::PhotoPage> pages);

  std::filesystem::path photo_;
  std::vector<paint::PageLevel> levels_;
  std::chrono::milliseconds limit_;
  std::atomic<State> state_{State::Working};
  std::atomic<float> progress_{0};
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string message_;
  std::vector<paint::PhotoPage> pages_;
  std::condition_variable finished_;
  bool timedOut_ = false;  // guarded by mutex_
  std::thread worker_;
  std::thread watchdog_;
};

}  // namespace app
