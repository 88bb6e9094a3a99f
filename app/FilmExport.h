#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/PaintingFilm.h"

namespace app {

// The film as a small looping animation: an animated WebP of at most kMaxSide pixels on its longer side, at most
// kFramesPerSecond, lasting as long as it plays in the gallery, and at most kMaxBytes (lower quality, then fewer
// frames, until it fits).
class FilmExport {
public:
  static constexpr int kMaxSide = 640;
  static constexpr double kFramesPerSecond = 15;
  static constexpr std::size_t kMaxBytes = std::size_t{10} << 20;

  FilmExport() = delete;
  // The animation's bytes; nothing, with error set, when it cannot be made within kMaxBytes.
  static std::optional<std::string> Encode(const PaintingFilm& film, std::string& error,
                                           std::size_t maxBytes = kMaxBytes);
  // "<stem>.webp" beside "<stem>.png".
  static std::filesystem::path PathFor(const std::filesystem::path& picture);
  // Encodes the film and writes it atomically to file; false, with error set, on failure.
  static bool Write(const PaintingFilm& film, const std::filesystem::path& file, std::string& error);
};

}  // namespace app
