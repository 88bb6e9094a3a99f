/*
 * Finds the photos of one folder and cuts square thumbnails from decoded images. The listing
 * filters entries by name, then by kind, and sorts what is left before cutting it to the number
 * asked for.
 */
#include "app/PhotoFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/PictureLibrary.h"
#include "engine/core/Log.h"

namespace app {

namespace fs = std::filesystem;

bool IsPhotoName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  std::string extension = fs::path(name).extension().string();
  // tolower is undefined for negative values, so the characters pass through unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

std::vector<fs::path> NewestPhotos(const fs::path& folder, std::size_t most) {
  struct Found {
    fs::path path;
    fs::file_time_type changed;
  };
  std::vector<Found> found;
  std::error_code ec;
  // With an error code the iterator does not throw, so a missing folder becomes an empty list.
  fs::directory_iterator it(folder, ec);
  if (ec) {
    engine::Log::Info("Photos: no photos to list in " + folder.string() + " (" + ec.message() + ")");
    return {};
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      engine::Log::Warning("Photos: stopped listing " + folder.string() + ": " + ec.message());
      break;
    }
    if (!IsPhotoName(it->path().filename().string())) continue;
    // The entry's own kind, never its link's target: a photo is read only as a regular file of this folder.
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    const fs::file_time_type changed = it->last_write_time(kind);
    // Without a time an entry cannot be sorted, for instance when it was deleted during the
    // listing.
    if (kind) continue;
    found.push_back({it->path(), changed});
  }
  // The name decides between equal times, so the order does not depend on how the system lists the
  // folder.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.changed != b.changed ? a.changed > b.changed : a.path.filename() < b.path.filename();
  });
  if (found.size() > most) found.resize(most);
  std::vector<fs::path> out;
  for (Found& f : found) out.push_back(std::move(f.path));
  return out;
}

engine::Image SquareThumbnail(const engine::Image& image, int side) {
  if (image.Empty()) return image;
  const int square = std::min(image.width, image.height);
  // An image of 1200 x 800 gives square = 800, x0 = 200 and y0 = 0: 200 columns are cut from each
  // side.
  const int x0 = (image.width - square) / 2, y0 = (image.height - square) / 2;
  engine::Image middle{square, square, std::vector<std::uint8_t>(static_cast<std::size_t>(square) * square * 4)};
  for (int y = 0; y < square; ++y)
    std::copy_n(&image.rgba[4 * (static_cast<std::size_t>(y0 + y) * image.width + x0)], 4 * square,
                &middle.rgba[4 * static_cast<std::size_t>(y) * square]);
  return ShrinkToFit(middle, side);
}

}  // namespace app
