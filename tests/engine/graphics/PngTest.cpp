#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <optional>

#include "engine/graphics/Png.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Png, RoundTripKeepsTheBottomRowFirst) {
  Image img{2, 2, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 128, 10, 11, 12, 0}};
  std::string error;
  auto bytes = EncodePng(img, error);
  ASSERT_TRUE(bytes) << error;
  auto back = DecodePng(*bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->rgba, img.rgba);
  testing_support::TempDir dir;
  std::string path = (dir.path() / "a.png").string();
  ASSERT_TRUE(SavePng(path, img, error)) << error;
  auto loaded = LoadPng(path, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->rgba, img.rgba);
}

TEST(Png, DamagedAndOversizedFilesGiveErrorsNotCrashes) {
  Image img{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
  std::string error;
  auto good = *EncodePng(img, error);

  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  EXPECT_FALSE(DecodePng(truncated, error));
  EXPECT_NE(error.find("PNG"), std::string::npos);

  std::vector<std::uint8_t> flipped = good;
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
  EXPECT_FALSE(DecodePng(flipped, error));

  EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>{1, 2, 3}, error));

  // A header that claims 100000 x 100000 is refused before any pixel is decoded.
  std::vector<std::uint8_t> huge = good;
  huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x86; huge[19] = 0xa0;
  huge[20] = 0x00; huge[21] = 0x01; huge[22] = 0x86; huge[23] = 0xa0;
  EXPECT_FALSE(DecodePng(huge, error));
  EXPECT_NE(error.find("8192"), std::string::npos);

  testing_support::TempDir dir;
  EXPECT_FALSE(LoadPng((dir.path() / "missing.png").string(), error));
}

namespace {

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk with its checksum; `declared` replaces the true length when set.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data,
              std::optional<std::uint32_t> declared = std::nullopt) {
  PutBe32(out, declared.value_or(static_cast<std::uint32_t>(data.size())));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A valid 4 x 4 RGBA file with `extra` chunks between the header and the pixel data.
std::vector<std::uint8_t> SmallPngWith(const std::function<void(std::vector<std::uint8_t>&)>& extra) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutBe32(header, 4);
  PutBe32(header, 4);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  extra(out);
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < 4; ++y) {
    raw.push_back(0);  // no filter
    for (int i = 0; i < 16; ++i) raw.push_back(static_cast<std::uint8_t>(y * 16 + i));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

TEST(Png, AChunkLongerThanTheFileIsRefusedBeforeItIsAllocated) {
  for (const char* type : {"zTXt", "iTXt", "tEXt", "IDAT"}) {
    auto bytes = SmallPngWith([type](std::vector<std::uint8_t>& out) {
      PutChunk(out, type, {'a', 0, 0, 'x', 'y'}, 1862270980u);
    });
    ASSERT_LT(bytes.size(), 256u);
    long before = PeakResidentKiB();
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, error)) << type;
    EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << type << ": peak memory grew by more than 64 MiB";
    EXPECT_NE(error.find("declares 1862270980 bytes"), std::string::npos) << error;
  }
}

TEST(Png, TextChunksAreSkippedAndTheLimitsBoundTheDecodedBytes) {
  std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  text.resize(200000, 'z');
  auto withText = SmallPngWith([&](std::vector<std::uint8_t>& out) { PutChunk(out, "tEXt", text); });
  std::string error;
  auto image = DecodePng(withText, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->rgba.size(), 64u);
  // The file's first row is the picture's top row, so it lands last.
  EXPECT_EQ(image->rgba[48], 0);
  EXPECT_EQ(image->rgba[0], 48);

  PngLimits icon{2, 4, 1024};
  EXPECT_FALSE(DecodePng(withText, error, icon));
  EXPECT_NE(error.find("larger than 2 x 4"), std::string::npos) << error;
  PngLimits budget{8, 8, 63};
  EXPECT_FALSE(DecodePng(withText, error, budget));
  EXPECT_NE(error.find("more than 63 bytes"), std::string::npos) << error;
}

TEST(Png, EveryPixelFormatDecodesToRgba) {
  // Two pixels in each format, as the library's own writer stores them.
  struct Case {
    const char* name;
    png_uint_32 format;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> rgba;
  };
  const Case cases[] = {
      {"gray", PNG_FORMAT_GRAY, {10, 200}, {10, 10, 10, 255, 200, 200, 200, 255}},
      {"gray and alpha", PNG_FORMAT_GA, {10, 0, 200, 128}, {10, 10, 10, 0, 200, 200, 200, 128}},
      {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
      {"rgba", PNG_FORMAT_RGBA, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = c.format;
    png_alloc_size_t size = 1024;
    std::vector<std::uint8_t> file(size);
    ASSERT_TRUE(png_image_write_to_memory(&img, file.data(), &size, 0, c.pixels.data(), 0, nullptr)) << c.name;
    file.resize(size);
    std::string error;
    auto image = DecodePng(file, error);
    ASSERT_TRUE(image) << c.name << ": " << error;
    EXPECT_EQ(image->rgba, c.rgba) << c.name;
  }
}
