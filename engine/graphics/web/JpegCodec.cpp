// The browser build reads no JPEG: it turns no photo into a page (paint/photo/web), so it carries no decoder.
#include "engine/graphics/Jpeg.h"

namespace engine {

namespace {

constexpr const char* kNoJpeg = "JPEG: photos are read in the app on a tablet or computer";

}  // namespace

std::optional<std::pair<int, int>> PeekJpegSize(std::span<const std::uint8_t>) { return std::nullopt; }

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t>, std::string& error, const JpegLimits&) {
  error = kNoJpeg;
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Image&, int, std::string& error) {
  error = kNoJpeg;
  return std::nullopt;
}

}  // namespace engine
