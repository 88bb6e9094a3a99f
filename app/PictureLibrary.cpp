#include "app/PictureLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"

namespace app {

namespace fs = std::filesystem;

std::string FileNameByDate(const std::tm& t) {
  return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday) + "_" +
         std::to_string(t.tm_hour) + std::to_string(t.tm_min) + std::to_string(t.tm_sec);
}

namespace {

// lstat, so a link is seen as the link and never followed.
bool IsRealFolder(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

fs::path FreeAsideName(const fs::path& p) {
  auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
  for (int n = 0;; ++n) {
    fs::path aside = p;
    aside += ".aside-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
    if (!Exists(aside)) return aside;
  }
}

}  // namespace

PictureLibrary::PictureLibrary(fs::path folder) : folder_(std::move(folder)) {}

bool PictureLibrary::EnsureFolder(const fs::path& dir, std::string& error) const {
  if (IsRealFolder(dir)) return true;
  std::error_code ec;
  if (Exists(dir)) {
    fs::path aside = FreeAsideName(dir);
    fs::rename(dir, aside, ec);
    if (ec) {
      error = "cannot move " + dir.filename().string() + " aside: " + ec.message();
      return false;
    }
    engine::Log::Warning("Pictures: " + dir.filename().string() + " was not a folder; moved aside as " +
                         aside.filename().string());
  }
  fs::create_directories(dir, ec);
  if (ec || !IsRealFolder(dir)) {
    error = "cannot create the folder " + dir.filename().string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

std::optional<fs::path> PictureLibrary::Save(const std::string& stem, const engine::Image& screenPicture,
                                             const engine::Image* fullPicture, std::string& error) {
  if (!EnsureFolder(folder_, error)) return std::nullopt;
  if (fullPicture && !EnsureFolder(folder_ / "full", error)) return std::nullopt;
  // Two pictures can share a stem (1 November and 11 January at the same time of day): never overwrite.
  std::string name = stem;
  for (int n = 2; Exists(folder_ / (name + ".png")) || Exists(folder_ / "full" / (name + ".png")); ++n)
    name = stem + "-" + std::to_string(n);
  // The print copy first: the gallery lists only screen pictures, so a failure leaves no half entry.
  if (fullPicture && !engine::SavePng((folder_ / "full" / (name + ".png")).string(), *fullPicture, error))
    return std::nullopt;
  fs::path path = folder_ / (name + ".png");
  if (!engine::SavePng(path.string(), screenPicture, error)) {
    std::error_code ec;
    if (fullPicture) fs::remove(folder_ / "full" / (name + ".png"), ec);
    return std::nullopt;
  }
  return path;
}

std::vector<SavedPicture> PictureLibrary::List() const {
  std::vector<SavedPicture> pictures;
  std::error_code ec;
  if (!IsRealFolder(folder_)) return pictures;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // A write killed half-way leaves its temporary file; the picture it was for never appeared.
    if (p.filename().string().find(".png.tmp-") != std::string::npos && IsRegularFile(p)) {
      std::error_code removeError;
      fs::remove(p, removeError);
      continue;
    }
    if (p.extension() != ".png" || !IsRegularFile(p)) continue;
    std::error_code timeError;
    auto time = fs::last_write_time(p, timeError);
    pictures.push_back({p.stem().string(), p, time});
  }
  std::sort(pictures.begin(), pictures.end(), [](const SavedPicture& a, const SavedPicture& b) {
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name > b.name;
  });
  return pictures;
}

std::optional<engine::Image> PictureLibrary::LoadThumbnail(const SavedPicture& picture) const {
  fs::path thumb = folder_ / "thumbs" / (picture.name + ".png");
  std::string error;
  if (IsRegularFile(thumb)) {
    std::error_code ec;
    if (fs::last_write_time(thumb, ec) >= picture.savedAt && !ec) {
      if (auto image = engine::LoadPng(thumb.string(), error)) return image;
    }
  }
  if (!IsRegularFile(picture.path)) {
    engine::Log::Warning("Pictures: " + picture.name + " is not a regular file");
    return std::nullopt;
  }
  auto image = engine::LoadPng(picture.path.string(), error);
  if (!image) {
    engine::Log::Warning("Pictures: " + picture.name + " cannot be read: " + error);
    return std::nullopt;
  }
  engine::Image small = ShrinkToFit(*image, kThumbnailSide);
  std::string folderError;
  // A thumbnail that cannot be stored is made again next time; the gallery still shows it.
  if (EnsureFolder(folder_ / "thumbs", folderError)) engine::SavePng(thumb.string(), small, error);
  return small;
}

bool PictureLibrary::Delete(const std::string& name) {
  std::error_code ec;
  bool removed = IsRegularFile(folder_ / (name + ".png")) && fs::remove(folder_ / (name + ".png"), ec);
  if (IsRegularFile(folder_ / (name + ".rec"))) fs::remove(folder_ / (name + ".rec"), ec);
  for (const char* sub : {"full", "thumbs"}) {
    if (IsRegularFile(folder_ / sub / (name + ".png"))) fs::remove(folder_ / sub / (name + ".png"), ec);
  }
  return removed;
}

engine::Image ShrinkToFit(const engine::Image& image, int maxSide) {
  int longer = std::max(image.width, image.height);
  if (image.Empty() || longer <= maxSide) return image;
  engine::Image out;
  out.width = std::max(1, image.width * maxSide / longer);
  out.height = std::max(1, image.height * maxSide / longer);
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    int y0 = y * image.height / out.height, y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      int x0 = x * image.width / out.width, x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[(std::size_t(sy) * image.width + sx) * 4 + c];
      unsigned count = unsigned((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) out.rgba[(std::size_t(y) * out.width + x) * 4 + c] = std::uint8_t(sum[c] / count);
    }
  }
  return out;
}

}  // namespace app
