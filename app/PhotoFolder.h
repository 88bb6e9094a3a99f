#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"

namespace app {

// True for a file name that a photo of ours may have: ".jpg", ".jpeg" or ".png" in any case, and not hidden.
bool IsPhotoName(const std::string& name);

// The photos directly in folder (regular files with a photo's name; links and sub-folders are passed over),
// newest first by the time they were last changed, names in order between equal times; at most `most`.
// A folder that is missing or cannot be read gives none (logged).
std::vector<std::filesystem::path> NewestPhotos(const std::filesystem::path& folder, std::size_t most);

// The middle square of an image, scaled down to at most side (a thumbnail that fills a square tile).
engine::Image SquareThumbnail(const engine::Image& image, int side);

}  // namespace app
