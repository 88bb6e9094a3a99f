/*
 * Stores paintings as PNG files with their print copies, lists, reads and deletes them, and makes
 * small gallery copies on a worker thread or, failing that, one per call. Save settles one free
 * name for both images and writes the print copy before the screen picture, because List finds
 * pictures by the latter. LoadThumbnail reuses a stored copy that is no older than the picture, or
 * else shrinks the picture and stores the result. In ThumbnailWorker, Want fills a queue, Run
 * turns requests into results and Take hands those out. One mutex guards that shared state and is
 * let go while an image is loaded.
 */
#include "app/PictureLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Host.h"

namespace app {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, hence the two additions. Without padding,
// different times can give the same text, so the result is a stem for Save to make unique and not
// a key.
std::string FileNameByDate(const std::tm& t) {
  return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) + std::to_string(t.tm_mday) + "_" +
         std::to_string(t.tm_hour) + std::to_string(t.tm_min) + std::to_string(t.tm_sec);
}

namespace {

// A picture's name is one file name of the folder, never a path.
bool IsPictureName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A link counts as taken even when its target is missing, because it is not followed. A negative
// dir holds no names, which lets Save ask about a "full" folder that could not be opened.
bool Exists(int dir, const std::string& name) {
  struct stat st {};
  return dir >= 0 && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SavePngAt(int dir, const std::string& name, const engine::Image& image, std::string& error) {
  auto bytes = engine::EncodePng(image, error);
  return bytes && engine::WriteFileAtomicallyAt(
                      dir, name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

}  // namespace

// The second and third initialisers read folder_, so it must stay declared before them in the
// class. "data/pictures" splits into "data" and "pictures", and a bare "pictures" into "." and
// "pictures". The path must not end in a slash, since filename() would then be empty.
PictureLibrary::PictureLibrary(fs::path folder)
    : folder_(std::move(folder)),
      dataFolder_(folder_.has_parent_path() ? folder_.parent_path() : fs::path(".")),
      name_(folder_.filename().string()) {}

// The result starts with the library's own folder name, so it is meant to be resolved from
// dataFolder_: sub "thumbs" and file "a.png" give name_/thumbs/a.png.
fs::path PictureLibrary::Relative(const std::string& sub, const std::string& file) const {
  fs::path relative = name_;
  if (!sub.empty()) relative /= sub;
  return relative / file;
}

std::optional<engine::Image> PictureLibrary::LoadFile(const fs::path& relative, std::string& error,
                                                      fs::file_time_type* modified) const {
  auto image = engine::LoadDataPng(dataFolder_, relative, error, modified);
  // A load that fails without a reason is taken as a missing file, so callers have a text to show
  // or log.
  if (!image && error.empty()) error = "no such file";
  return image;
}

std::optional<fs::path> PictureLibrary::Save(const std::string& stem, const engine::Image& screenPicture,
                                             const engine::Image* fullPicture, std::string& error) {
  if (!IsPictureName(stem)) {
    error = "the name " + stem + " is not a file name";
    return std::nullopt;
  }
  engine::FileHandle dir = engine::OpenDataFolder(dataFolder_, name_, engine::FolderAccess::Create, error);
  if (!dir) return std::nullopt;
  // Without a print copy to write, the folder is only looked at (for names already taken).
  engine::FileHandle full =
      engine::OpenDataFolder(dataFolder_, fs::path(name_) / "full",
                             fullPicture ? engine::FolderAccess::Create : engine::FolderAccess::Existing, error);
  if (fullPicture && !full) return std::nullopt;
  // Failing to open "full" is no failure when there is no print copy to write, so any text left by
  // that attempt must not reach the caller.
  error.clear();
  // Two pictures can share a stem (1 November and 11 January at the same time of day): never overwrite.
  std::string name = stem;
  // A name has to be free in both folders, because the two images of a picture are matched by name
  // alone. With "a.png" here and "a-2.png" only in "full", the stem "a" becomes "a-3".
  for (int n = 2; Exists(dir.get(), name + ".png") || Exists(full.get(), name + ".png"); ++n)
    name = stem + "-" + std::to_string(n);
  // The print copy first: the gallery lists only screen pictures, so a failure leaves no half entry.
  if (fullPicture && !SavePngAt(full.get(), name + ".png", *fullPicture, error)) return std::nullopt;
  if (!SavePngAt(dir.get(), name + ".png", screenPicture, error)) {
    // Without its screen picture the print copy would never be listed, yet it would keep the name
    // taken.
    if (fullPicture) ::unlinkat(full.get(), (name + ".png").c_str(), 0);
    return std::nullopt;
  }
  return folder_ / (name + ".png");
}

std::vector<SavedPicture> PictureLibrary::List() const {
  std::vector<SavedPicture> pictures;
  for (const engine::FolderEntry& entry : engine::ListDataFolder(dataFolder_, name_)) {
    fs::path p = entry.name;
    // The "full" and "thumbs" folders drop out as not regular, and the ".rec" files by their
    // extension.
    if (!entry.regular || p.extension() != ".png" || p.stem().empty()) continue;
    pictures.push_back({p.stem().string(), folder_ / p, entry.modified});
  }
  std::sort(pictures.begin(), pictures.end(), [](const SavedPicture& a, const SavedPicture& b) {
    // Names break ties between equal times, so the order does not depend on how the folder was
    // read.
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name > b.name;
  });
  return pictures;
}

// The file is found from picture.name alone; picture.path is not used.
std::optional<engine::Image> PictureLibrary::LoadPicture(const SavedPicture& picture, std::string& error) const {
  if (!IsPictureName(picture.name)) {
    error = "not a picture name";
    return std::nullopt;
  }
  return LoadFile(Relative("", picture.name + ".png"), error);
}

std::optional<engine::Image> PictureLibrary::LoadThumbnail(const SavedPicture& picture) const {
  if (!IsPictureName(picture.name)) return std::nullopt;
  const fs::path thumb = Relative("thumbs", picture.name + ".png");
  std::string error;
  fs::file_time_type thumbTime{};
  // A thumbnail as old as its picture still counts as current. One stored at 10:04 for a picture
  // saved again at 10:05 is passed over, and the code below makes and stores a new one.
  if (auto image = LoadFile(thumb, error, &thumbTime); image && thumbTime >= picture.savedAt) return image;
  auto image = LoadPicture(picture, error);
  if (!image) {
    engine::Log::Warning("Pictures: " + picture.name + " cannot be read: " + error);
    return std::nullopt;
  }
  engine::Image small = ShrinkToFit(*image, kThumbnailSide);
  auto bytes = engine::EncodePng(small, error);
  // A thumbnail that cannot be stored is made again next time; the gallery still shows it.
  if (bytes)
    engine::WriteDataFile(dataFolder_, thumb,
                          std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
  return small;
}

bool PictureLibrary::Delete(const std::string& name) {
  if (!IsPictureName(name)) return false;
  // The result depends on the screen picture alone, but the companion files are removed either
  // way. A print copy left behind would make Save avoid the name.
  const bool removed = engine::RemoveDataFile(dataFolder_, Relative("", name + ".png"));
  engine::RemoveDataFile(dataFolder_, Relative("full", name + ".png"));
  engine::RemoveDataFile(dataFolder_, Relative("thumbs", name + ".png"));
  engine::RemoveDataFile(dataFolder_, Relative("", name + ".rec"));
  // A browser keeps the data folder lasting only when asked.
  if (removed) engine::PersistDataDirectory();
  return removed;
}

// The thread starts in the body, when the mutex, the queue and the other members it uses exist. If
// it cannot start, worker_ stays unjoinable, threaded() is false and Take does the work.
ThumbnailWorker::ThumbnailWorker(PictureLibrary library) : library_(std::move(library)) {
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    engine::Log::Warning(std::string("Pictures: no thread for the thumbnails (") + e.what() +
                         "), making them one a frame");
  }
}

ThumbnailWorker::~ThumbnailWorker() {
  {
    // The flag is set under the lock so that Run cannot miss it between testing its condition and
    // going to sleep. The lock must be released before the join, because Run takes it again after
    // loading an image.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ThumbnailWorker::Want(std::vector<Request> requests) {
  {
    std::lock_guard lock(mutex_);
    // What is made already, or in the making, comes anyway: asked again on each scroll, it is not made twice.
    std::erase_if(requests, [this](const Request& r) {
      return r.index == makingIndex_ ||
             std::any_of(done_.begin(), done_.end(), [&r](const Result& d) { return d.index == r.index; });
    });
    waiting_.assign(std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));
  }
  wake_.notify_all();
}

void ThumbnailWorker::Clear() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
  done_.clear();
  // The one in the making is dropped when it is done; asked for again meanwhile, it is made again.
  makingIndex_ = kNone;
  // Run compares this with the value it noted before loading. If it noted 4 and finds 5, it throws
  // the image away.
  ++generation_;
}

std::vector<ThumbnailWorker::Result> ThumbnailWorker::Take(std::size_t max) {
  std::vector<Result> taken;
  if (!threaded()) {
    // Without a worker the caller pays, one thumbnail at a time.
    std::optional<Request> next;
    {
      std::lock_guard lock(mutex_);
      if (!waiting_.empty() && max > 0) {
        next = std::move(waiting_.front());
        waiting_.pop_front();
      }
    }
    // The image is loaded after the lock is released, as in Run. A picture that cannot be read
    // still yields a result, with no image in it.
    if (next) taken.push_back({next->index, library_.LoadThumbnail(next->picture)});
    return taken;
  }
  std::lock_guard lock(mutex_);
  // With three results finished and max 2, the two oldest are moved out and the third stays for
  // the next call.
  const std::size_t n = std::min(max, done_.size());
  taken.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.begin() + std::ptrdiff_t(n)));
  done_.erase(done_.begin(), done_.begin() + std::ptrdiff_t(n));
  return taken;
}

void ThumbnailWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The wait gives up the mutex while asleep and holds it again on return, so the queue can be
    // read directly. Stopping is tested first, so requests still queued do not delay the exit.
    wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    if (stopping_) return;
    Request request = std::move(waiting_.front());
    waiting_.pop_front();
    // The generation and index are noted before unlocking, since Clear and Want may run during the
    // load.
    const unsigned generation = generation_;
    makingIndex_ = request.index;
    lock.unlock();
    // The library reaches its files through descriptors of the data folder only, so it is safe off the main
    // thread; a picture deleted meanwhile is simply unreadable and logged.
    std::optional<engine::Image> image = library_.LoadThumbnail(request.picture);
    lock.lock();
    makingIndex_ = kNone;
    if (generation == generation_) done_.push_back({request.index, std::move(image)});
  }
}

// A 1000 by 500 image with maxSide 256 becomes 256 by 128. Integer division would turn a very thin
// side into 0, as with 5000 by 10, so each side is kept at 1 or more.
engine::Image ShrinkToFit(const engine::Image& image, int maxSide) {
  int longer = std::max(image.width, image.height);
  if (image.Empty() || longer <= maxSide) return image;
  engine::Image out;
  out.width = std::max(1, image.width * maxSide / longer);
  out.height = std::max(1, image.height * maxSide / longer);
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    // Each output row averages source rows y0 up to but not including y1, and the next box starts
    // where this one ends. From 1000 to 256, the first boxes are 0 to 3 and 3 to 7. An end of at
    // least y0 + 1 keeps the count below from being zero.
    int y0 = y * image.height / out.height, y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      int x0 = x * image.width / out.width, x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[(std::size_t(sy) * image.width + sx) * 4 + c];
      unsigned count = unsigned((y1 - y0) * (x1 - x0));
      // The four channels are averaged alike, and the division rounds down: 12 pixels summing to
      // 3059 give 254.
      for (int c = 0; c < 4; ++c) out.rgba[(std::size_t(y) * out.width + x) * 4 + c] = std::uint8_t(sum[c] / count);
    }
  }
  return out;
}

}  // namespace app
