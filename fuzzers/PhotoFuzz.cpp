// Decodes arbitrary bytes as a photo the user picked would be decoded for a page (JPEG or PNG, reduced to
// the size asked), then checks that a decoded photo is whole and within that size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/PhotoImport.h"
#include "fuzzers/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  constexpr int kSide = 256;
  // Fewer pixels than a real photo may have, so that one input decodes within the fuzzer's time.
  constexpr long long kPixels = 4'000'000;
  std::string message;
  auto photo = app::DecodePhoto(std::span<const std::uint8_t>(data, size), kSide, "fuzz", message, kPixels);
  if (!photo) {
    FUZZ_CHECK(!message.empty());
    return 0;
  }
  FUZZ_CHECK(message.empty());
  FUZZ_CHECK(photo->width > 0 && photo->height > 0 && std::max(photo->width, photo->height) <= kSide);
  FUZZ_CHECK(photo->rgba.size() == std::size_t(photo->width) * std::size_t(photo->height) * 4);
  return 0;
}
