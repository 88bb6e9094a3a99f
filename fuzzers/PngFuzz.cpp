// Decodes arbitrary bytes as a downloaded icon would be decoded, then checks that a decoded image is
// whole and survives a round trip through our encoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/Png.h"
#include "fuzzers/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  engine::PngLimits icon{1024, 1024, 1024u * 1024u * 4u};
  std::string error;
  auto image = engine::DecodePng(bytes, error, icon);
  if (!image) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(image->width > 0 && image->height > 0 && image->width <= 1024 && image->height <= 1024);
  FUZZ_CHECK(image->rgba.size() == std::size_t(image->width) * std::size_t(image->height) * 4);
  auto encoded = engine::EncodePng(*image, error);
  FUZZ_CHECK(encoded);
  auto again = engine::DecodePng(*encoded, error, icon);
  FUZZ_CHECK(again && again->rgba == image->rgba);
  return 0;
}
