/*
 * Turns a photo file into colouring pages on a worker thread while a second thread watches the
 * time limit. The worker loads the photo, which checks size, format and contrast, then converts it
 * level by level and publishes everything at once through Finish. The owner polls state and
 * progress, which are atomic, and copies the message and pages under the mutex. One stop flag
 * serves both the time limit and the destructor; timedOut_ tells the two apart.
 */
#include "app/PhotoImport.h"

#include <cmath>
#include <span>

#include "app/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"
#include "engine/platform/SafeFiles.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Below this spread of brightness (out of 255) a photo shows one flat colour: nothing to outline.
constexpr double kFlatSpread = 2.0;

// The technical reason goes to the log and the plain sentence to the caller. Returning nullopt
// lets a check refuse the photo in a single return statement.
std::optional<engine::Image> Refuse(const std::string& name, const std::string& why, const std::string& sentence,
                                    std::string& message) {
  engine::Log::Warning("Photo: " + name + " is refused: " + why);
  message = sentence;
  return std::nullopt;
}

// The spread (standard deviation) of brightness over a grid of the photo's pixels, on white paper.
double BrightnessSpread(const engine::Image& image) {
  // Samples instead of reading all pixels: a longer side of 1024 gives a step of 4, and anything
  // below 512 is read pixel by pixel.
  const int step = std::max(1, std::max(image.width, image.height) / 256);
  double sum = 0, squares = 0;
  long long n = 0;
  for (int y = 0; y < image.height; y += step)
    for (int x = 0; x < image.width; x += step) {
      const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
      const double a = p[3] / 255.0;
      // Weighted brightness blended over white by alpha, so a fully transparent pixel counts as
      // 255 whatever colour it stores.
      const double v = a * (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) + (1 - a) * 255;
      sum += v;
      squares += v * v;
      ++n;
    }
  const double mean = sum / double(n);
  // The variance is the mean of the squares minus the square of the mean. For a flat photo
  // rounding can push it just below zero, and the square root would then be NaN, hence the lower
  // bound. Half black and half white gives 127.5.
  return std::sqrt(std::max(0.0, squares / double(n) - mean * mean));
}

// Rounds to the nearest million: 12'600'000 reads "13 megapixels".
std::string Megapixels(long long pixels) { return std::to_string((pixels + 500'000) / 1'000'000) + " megapixels"; }

}  // namespace

std::optional<engine::Image> LoadPhoto(const fs::path& path, int maxSide, std::string& message) {
  const std::string name = path.filename().string();
  const engine::FileRead read = engine::ReadRegularFile(path, kMaxPhotoBytes, engine::FileLinks::Refuse);
  using Status = engine::FileRead::Status;
  switch (read.status) {
    case Status::Ok:
      break;
    case Status::Missing:
      return Refuse(name, read.Describe(), "This photo is not there any more. Pick it again.", message);
    case Status::NotRegular:
      return Refuse(name, read.Describe(), "This is not a photo file. Pick a photo (JPEG or PNG).", message);
    case Status::TooLarge:
      return Refuse(name, read.Describe(), "This photo's file is too big (over 40 MB). Try a smaller one.", message);
    case Status::Failed:
      return Refuse(name, read.Describe(), "This photo could not be read. Try another one.", message);
  }
  // A view into read.bytes, not a copy, so read has to live until decoding is over.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
  return DecodePhoto(bytes, maxSide, name, message);
}

std::optional<engine::Image> DecodePhoto(std::span<const std::uint8_t> bytes, int maxSide, const std::string& name,
                                         std::string& message, long long maxPixels) {
  const std::string tooManyPixels = "This photo has too many pixels (over 50 megapixels). Try a smaller one.";
  const std::string damaged = "This photo's file is damaged or incomplete. Try another one.";
  std::optional<engine::Image> photo;
  std::string error;
  // For both formats the size is read from the header first, so a picture with too many pixels is
  // refused before it is decoded.
  if (auto size = engine::PeekPngSize(bytes)) {
    // The cast comes before the multiplication, so the product is computed in 64 bits: 70'000 x
    // 70'000 does not fit in 32.
    const long long pixels = static_cast<long long>(size->first) * size->second;
    if (pixels > maxPixels) return Refuse(name, "a PNG of " + Megapixels(pixels), tooManyPixels, message);
    const engine::PngLimits limits{size->first, size->second, std::size_t(maxPixels) * 4};
    photo = engine::DecodePng(bytes, error, limits);
    if (!photo) return Refuse(name, error, damaged, message);
  } else if (engine::LooksLikeJpeg(bytes)) {
    const auto jpegSize = engine::PeekJpegSize(bytes);
    if (!jpegSize) {
      // The browser build reads no JPEG at all, which says so for itself.
      engine::DecodeJpeg(bytes, error);
      return Refuse(name, error.empty() ? "a JPEG whose header cannot be read" : error, damaged, message);
    }
    const long long pixels = static_cast<long long>(jpegSize->first) * jpegSize->second;
    if (pixels > maxPixels) return Refuse(name, "a JPEG of " + Megapixels(pixels), tooManyPixels, message);
    // The JPEG decoder is given maxSide as well; the ShrinkToFit at the end holds the limit for
    // both formats.
    photo = engine::DecodeJpeg(bytes, error, {maxPixels, maxSide});
    if (!photo) return Refuse(name, error, damaged, message);
  } else {
    return Refuse(name, "neither a JPEG nor a PNG", "This file is not a photo. Pick a JPEG or PNG photo.", message);
  }
  if (BrightnessSpread(*photo) < kFlatSpread)
    return Refuse(name, "one flat colour", "This photo is all one colour, so there is nothing to colour in. Try another one.",
                  message);
  message.clear();
  return ShrinkToFit(*photo, maxSide);
}

PhotoImport::PhotoImport(fs::path photo, std::vector<paint::PageLevel> levels, std::chrono::milliseconds limit)
    : photo_(std::move(photo)), levels_(std::move(levels)), limit_(limit) {
  // The threads start in the body, once all members are initialised, because Run and Watch use
  // them at once.
  worker_ = std::thread(&PhotoImport::Run, this);
  watchdog_ = std::thread(&PhotoImport::Watch, this);
}

PhotoImport::~PhotoImport() {
  {
    // Setting the flag under the mutex keeps the watchdog from missing the wake-up between testing
    // its condition and going to sleep. Both threads must be joined, since destroying a running
    // std::thread ends the program. LoadPhoto does not look at the flag, so a read in progress is
    // waited out.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  finished_.notify_all();
  worker_.join();
  watchdog_.join();
}

PhotoImport::State PhotoImport::state() const { return state_.load(); }

float PhotoImport::progress() const { return progress_.load(); }

std::string PhotoImport::message() const {
  std::lock_guard lock(mutex_);
  return message_;
}

std::vector<paint::PhotoPage> PhotoImport::pages() const {
  std::lock_guard lock(mutex_);
  return pages_;
}

void PhotoImport::Watch() {
  std::unique_lock lock(mutex_);
  // True means the work ended or the destructor asked for a stop, so there is nothing to time out.
  // Otherwise the mutex is held while both flags are set, and a worker that sees stop_ and then
  // locks finds timedOut_ set too.
  if (finished_.wait_for(lock, limit_, [this] { return state_.load() != State::Working || stop_.load(); })) return;
  timedOut_ = true;
  stop_ = true;
}

void PhotoImport::Finish(State state, std::string message, std::vector<paint::PhotoPage> pages) {
  {
    std::lock_guard lock(mutex_);
    message_ = std::move(message);
    pages_ = std::move(pages);
    if (state == State::Done) progress_ = 1.0f;
    // The state comes after the message and pages, so whoever sees Done or Refused finds the
    // results in place.
    state_ = state;
  }
  finished_.notify_all();
}

void PhotoImport::Run() {
  // Reading counts for a little of the progress; each level's conversion for an equal share of the rest.
  constexpr float kRead = 0.05f;
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  std::optional<engine::Image> photo = LoadPhoto(photo_, kPhotoWorkSide, message);
  if (!photo) {
    Finish(State::Refused, message, {});
    return;
  }
  progress_ = kRead;
  std::vector<paint::PhotoPage> pages;
  // With three levels each share is 0.95 / 3, about 0.317, so the second level starts near 0.367.
  // The minimum of 1 avoids a division by zero when no level is asked for.
  const float share = (1.0f - kRead) / static_cast<float>(std::max<std::size_t>(1, levels_.size()));
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const float base = kRead + share * static_cast<float>(i);
    std::string error;
    auto page = paint::PhotoToPage(*photo, levels_[i], error, [&](float f) { progress_ = base + share * f; }, &stop_);
    // One level that fails refuses the whole photo, and pages already made for earlier levels are
    // dropped.
    if (!page) {
      bool timedOut = false;
      {
        std::lock_guard lock(mutex_);
        timedOut = timedOut_;
      }
      if (timedOut) {
        engine::Log::Warning("Photo: " + photo_.filename().string() + " took longer than " +
                             std::to_string(limit_.count()) + " ms and is refused");
        error = kPhotoTooLong;
      }
      Finish(State::Refused, error, {});
      return;
    }
    engine::Log::Info("Photo: " + photo_.filename().string() + " made a " + std::string(paint::NameOf(levels_[i])) +
                      " page of " + std::to_string(page->regions) + " regions");
    pages.push_back(std::move(*page));
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  engine::Log::Info("Photo: " + photo_.filename().string() + " took " + std::to_string(ms.count()) + " ms");
  Finish(State::Done, {}, std::move(pages));
}

}  // namespace app
