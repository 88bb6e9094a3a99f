/*
 * Checks PNG decoding and encoding against three kinds of input: pictures made in memory, files
 * assembled chunk by chunk with deliberate lies in them, and files written by libpng itself. The
 * hand-built files come from SmallPngWith and test refusals, limits and memory use. The libpng
 * files pass through ColourFile and WriteWithLibpng, and SimplifiedRead supplies the reference
 * pixels that DecodePng has to match byte for byte. Decoded pictures are 8-bit RGBA with the
 * bottom row first, while PNG stores the top row first, so expected values and the reference
 * reader both have to allow for the flip.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <span>

#include "engine/graphics/Png.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Png, RoundTripKeepsTheBottomRowFirst) {
  // The four alphas cover opaque, partial and fully transparent. The last pixel has alpha 0 and
  // must still come back as 10, 11, 12, so colour may not be premultiplied or cleared.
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
  // The signature takes 8 bytes and the whole IHDR chunk 25, so damage from byte 40 on leaves the
  // header intact and hits only what follows it.
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
  EXPECT_FALSE(DecodePng(flipped, error));

  EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>{1, 2, 3}, error));

  // A header that claims 100000 x 100000 is refused before any pixel is decoded.
  std::vector<std::uint8_t> huge = good;
  // Width is at bytes 16 to 19 and height at 20 to 23, both big-endian: 0x000186a0 is 100000. The
  // header's checksum is left as it was, yet the error has to name the size limit.
  huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x86; huge[19] = 0xa0;
  huge[20] = 0x00; huge[21] = 0x01; huge[22] = 0x86; huge[23] = 0xa0;
  EXPECT_FALSE(DecodePng(huge, error));
  EXPECT_NE(error.find("8192"), std::string::npos);

  testing_support::TempDir dir;
  EXPECT_FALSE(LoadPng((dir.path() / "missing.png").string(), error));
}

namespace {

// Appends the highest byte first, as PNG stores its integers: 4 becomes 0, 0, 0, 4.
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk with its checksum; `declared` replaces the true length when set.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data,
              std::optional<std::uint32_t> declared = std::nullopt) {
  // Only the length field can lie. The bytes appended are still the real data, so a false length
  // makes a reader run on into the chunks behind it.
  PutBe32(out, declared.value_or(static_cast<std::uint32_t>(data.size())));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  // A PNG checksum covers the type and the data but not the length, so it stays correct even when
  // the declared length is false.
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A valid 4 x 4 RGBA file with `extra` chunks between the header and the pixel data.
std::vector<std::uint8_t> SmallPngWith(const std::function<void(std::vector<std::uint8_t>&)>& extra) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutBe32(header, 4);
  PutBe32(header, 4);
  // Eight bits a sample, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  extra(out);
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < 4; ++y) {
    raw.push_back(0);  // no filter
    // Samples count up through the file: the top row holds 0 to 15 and the bottom row 48 to 63, so
    // a single byte tells which row it came from.
    for (int i = 0; i < 16; ++i) raw.push_back(static_cast<std::uint8_t>(y * 16 + i));
  }
  // compress takes the buffer's capacity in packedSize and puts the bytes really used there, so
  // the buffer starts at the worst case and is cut afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

// On Linux ru_maxrss is in KiB. It is the highest level the process has reached and does not fall
// when memory is freed, so even a short-lived allocation shows in the difference of two readings.
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

TEST(Png, AChunkLongerThanTheFileIsRefusedBeforeItIsAllocated) {
  for (const char* type : {"zTXt", "iTXt", "tEXt", "IDAT"}) {
    auto bytes = SmallPngWith([type](std::vector<std::uint8_t>& out) {
      // The length is about 1.7 GiB but still below PNG's own maximum of 2^31 - 1, so it is not
      // refused as an invalid number; it is wrong only in comparison with the file.
      PutChunk(out, type, {'a', 0, 0, 'x', 'y'}, 1862270980u);
    });
    ASSERT_LT(bytes.size(), 256u);
    long before = PeakResidentKiB();
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, error)) << type;
    // The reading before the call is subtracted because the test process has a peak of its own. An
    // allocation of the declared size that was really filled would exceed 64 MiB many times over.
    EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << type << ": peak memory grew by more than 64 MiB";
    EXPECT_NE(error.find("declares 1862270980 bytes"), std::string::npos) << error;
  }
}

TEST(Png, TextChunksAreSkippedAndTheLimitsBoundTheDecodedBytes) {
  std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  // A keyword, its closing zero and then filler up to 200000 bytes: far more than the picture's
  // 64, so text counted as pixels would show.
  text.resize(200000, 'z');
  auto withText = SmallPngWith([&](std::vector<std::uint8_t>& out) { PutChunk(out, "tEXt", text); });
  std::string error;
  auto image = DecodePng(withText, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->rgba.size(), 64u);
  // The file's first row is the picture's top row, so it lands last.
  EXPECT_EQ(image->rgba[48], 0);
  // The bottom row is row 3 of the file, whose first sample is 3 * 16 = 48.
  EXPECT_EQ(image->rgba[0], 48);

  // The height of 4 just fits and 1024 bytes are ample, so the width alone breaks this limit.
  PngLimits icon{2, 4, 1024};
  EXPECT_FALSE(DecodePng(withText, error, icon));
  EXPECT_NE(error.find("larger than 2 x 4"), std::string::npos) << error;
  // Here the sides fit, but 4 x 4 pixels of 4 bytes need 64 bytes, one more than allowed.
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
    // Goes in as the buffer's capacity and comes back as the number of bytes written, hence the
    // resize after the call.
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

namespace {

using ColourChunks = void (*)(png_structp, png_infop);

// libpng takes the exponent the samples were encoded with, so a screen gamma of 2.2 is written as
// 1 / 2.2 and linear light as 1.0.
void LinearGamma(png_structp png, png_infop info) { png_set_gAMA(png, info, 1.0); }
void GammaOf18(png_structp png, png_infop info) { png_set_gAMA(png, info, 1 / 1.8); }
void GammaOf22(png_structp png, png_infop info) { png_set_gAMA(png, info, 1 / 2.2); }
void SrgbChunk(png_structp png, png_infop info) { png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL); }
// The green primary is at 0.21, 0.71 instead of sRGB's 0.30, 0.60, so a decoder has to mix the
// channels and not just bend each one by a curve.
void WidePrimaries(png_structp png, png_infop info) {
  png_set_cHRM(png, info, 0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06);
  png_set_gAMA(png, info, 256.0 / 563.0);
}

// The write callback: the io pointer is the vector handed to png_set_write_fn, and libpng calls
// this many times per file, so each call appends.
void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Writes rows through libpng's own writer, which can store every format and colour chunk. Only plain data
// lives on this frame, as libpng's errors jump back into it.
bool WriteWithLibpng(std::vector<std::uint8_t>* out, png_uint_32 width, png_uint_32 height, int colourType,
                     int bitDepth, bool interlaced, ColourChunks chunks, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later call returns here a second time with a non-zero value, and the
  // structs are freed on this path. Testing info first keeps png_jmpbuf from being used on a null
  // png.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, nullptr);
  png_set_IHDR(png, info, width, height, bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[16];
    png_byte alpha[8];
    for (int i = 0; i < 16; ++i)
      palette[i] = {static_cast<png_byte>(i * 17), static_cast<png_byte>(255 - i * 13),
                    static_cast<png_byte>(i * 7 + 60)};
    // Only the first 8 of the 16 entries get an alpha, from 0 to 252 in steps of 36; PNG treats
    // palette entries beyond the list as opaque.
    for (int i = 0; i < 8; ++i) alpha[i] = static_cast<png_byte>(i * 36);
    png_set_PLTE(png, info, palette, 16);
    png_set_tRNS(png, info, alpha, 8, nullptr);
  }
  // Must come before png_write_info, which writes the colour chunks gathered in info.
  if (chunks) chunks(png, info);
  png_write_info(png, info);
  // Takes the whole picture because Adam7 goes over the rows several times; libpng runs those
  // passes itself.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A file of the given format whose samples run through their whole range, or one pixel of value `grey`.
std::vector<std::uint8_t> ColourFile(int colourType, int bitDepth, bool interlaced, ColourChunks chunks,
                                     std::optional<std::uint8_t> grey = std::nullopt) {
  // 19 and 13 are not multiples of 8, so interlaced files end in incomplete blocks and packed rows
  // in a partly used byte.
  const png_uint_32 width = grey ? 1 : 19, height = grey ? 1 : 13;
  int channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                 : colourType == PNG_COLOR_TYPE_RGB     ? 3
                 : colourType == PNG_COLOR_TYPE_GA      ? 2
                                                        : 1;
  // Rounds up to whole bytes: 19 pixels of 4 bits are 76 bits, so 10 bytes.
  std::size_t rowBytes = (std::size_t(width) * channels * bitDepth + 7) / 8;
  std::vector<std::vector<png_byte>> data(height, std::vector<png_byte>(rowBytes));
  std::vector<png_bytep> rows;
  for (png_uint_32 y = 0; y < height; ++y) {
    for (std::size_t i = 0; i < rowBytes; ++i) data[y][i] = grey ? *grey : static_cast<png_byte>(i * 37 + y * 11);
    // All rows were allocated up front, so these pointers stay valid until the file is written.
    rows.push_back(data[y].data());
  }
  std::vector<std::uint8_t> file;
  EXPECT_TRUE(WriteWithLibpng(&file, width, height, colourType, bitDepth, interlaced, chunks, rows.data()));
  return file;
}

// What libpng's simplified reader makes of the file: 8-bit sRGB RGBA, bottom row first.
std::optional<std::vector<std::uint8_t>> SimplifiedRead(std::span<const std::uint8_t> file) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, file.data(), file.size())) return std::nullopt;
  // Asks for the output format, whatever the file stores. It has to be set before PNG_IMAGE_SIZE
  // and the row stride, which are both computed from it.
  img.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(img));
  // The negative stride makes libpng fill the buffer from its last row upwards, giving the same
  // bottom-first order as DecodePng.
  if (!png_image_finish_read(&img, nullptr, rgba.data(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img)), nullptr))
    return std::nullopt;
  return rgba;
}

// Returns an empty string when both are equal; otherwise it names the first mismatch instead of
// dumping two whole pictures. Byte 5 is reported as pixel 1, channel 1.
std::string FirstDifference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
  if (got.size() != want.size()) return std::to_string(got.size()) + " bytes, not " + std::to_string(want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i])
      return "byte " + std::to_string(i) + " (pixel " + std::to_string(i / 4) + ", channel " + std::to_string(i % 4) +
             ") is " + std::to_string(got[i]) + ", not " + std::to_string(want[i]);
  return {};
}

}  // namespace

TEST(Png, TheFilesGammaAndColourSpaceAreApplied) {
  // One mid-grey pixel: stored as light that grows linearly, it is much brighter on an sRGB screen.
  struct Case {
    const char* name;
    ColourChunks chunks;
    int low, high;
  };
  // Worked for 128: 128 / 255 is 0.502, which as linear light becomes about 188 under the sRGB
  // curve. With gamma 1.8 the light is 0.502^1.8 = 0.289, which gives about 146. The ranges leave
  // room for a plain 2.2 power in place of the exact curve.
  const Case cases[] = {
      {"no colour chunk", nullptr, 128, 128},
      {"sRGB chunk", SrgbChunk, 128, 128},
      {"gamma of 1/2.2", GammaOf22, 127, 129},
      {"linear gamma", LinearGamma, 180, 192},
      {"gamma of 1/1.8", GammaOf18, 138, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = ColourFile(PNG_COLOR_TYPE_RGB, 8, false, c.chunks, 128);
    std::string error;
    auto image = DecodePng(file, error);
    ASSERT_TRUE(image) << error;
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_GE(image->rgba[channel], c.low);
      EXPECT_LE(image->rgba[channel], c.high);
    }
    EXPECT_EQ(image->rgba[3], 255);
  }
}

TEST(Png, EveryFormatWithColourChunksDecodesAsLibpngsSimplifiedReader) {
  struct Case {
    const char* name;
    int colourType, bitDepth;
    bool interlaced;
    ColourChunks chunks;
  };
  // Mixes sample depths, alpha, palettes and interlacing with colour chunks, since a decoder must
  // unpack, expand and colour-correct in an order that gives the same bytes for each.
  const Case cases[] = {
      {"2-bit grey, linear", PNG_COLOR_TYPE_GRAY, 2, false, LinearGamma},
      {"8-bit grey, gamma 1/1.8", PNG_COLOR_TYPE_GRAY, 8, false, GammaOf18},
      {"16-bit grey, linear", PNG_COLOR_TYPE_GRAY, 16, false, LinearGamma},
      {"grey and alpha, linear", PNG_COLOR_TYPE_GA, 8, false, LinearGamma},
      {"16-bit grey and alpha, interlaced, linear", PNG_COLOR_TYPE_GA, 16, true, LinearGamma},
      {"rgb, linear", PNG_COLOR_TYPE_RGB, 8, false, LinearGamma},
      {"16-bit rgb, gamma 1/1.8", PNG_COLOR_TYPE_RGB, 16, false, GammaOf18},
      {"rgb, wide primaries", PNG_COLOR_TYPE_RGB, 8, false, WidePrimaries},
      {"rgba, linear", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, LinearGamma},
      {"rgba, interlaced, sRGB chunk", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, SrgbChunk},
      {"16-bit rgba, linear", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, LinearGamma},
      {"palette with transparency, linear", PNG_COLOR_TYPE_PALETTE, 4, false, LinearGamma},
      {"palette with transparency, interlaced, gamma 1/1.8", PNG_COLOR_TYPE_PALETTE, 4, true, GammaOf18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = ColourFile(c.colourType, c.bitDepth, c.interlaced, c.chunks);
    auto expected = SimplifiedRead(file);
    ASSERT_TRUE(expected);
    std::string error;
    auto image = DecodePng(file, error);
    ASSERT_TRUE(image) << error;
    // No tolerance here: one byte off in any channel fails, so rounding has to match as well.
    EXPECT_EQ(FirstDifference(image->rgba, *expected), "");
  }
}

// libpng's test images are in its source package (apt-get source libpng1.6, then contrib/): point
// CM_PNGSUITE_DIR there to compare every one of them.
TEST(Png, LibpngsTestImagesDecodeAsItsSimplifiedReader) {
  const char* folder = std::getenv("CM_PNGSUITE_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "set CM_PNGSUITE_DIR to libpng's contrib/ folder to run this";
  int valid = 0, same = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // Runs before the folder check below, so files in "crashers" are decoded too, with the result
    // ignored.
    auto image = DecodePng(file, error);
    // Files made to break decoders need only be survived.
    if (entry.path().parent_path().filename() == "crashers") continue;
    ++valid;
    auto expected = SimplifiedRead(file);
    // Where the reference reader gives up there is nothing to compare with: the file counts in the
    // total but is not a failure. The opposite case, read by the reference but not by DecodePng,
    // is one.
    if (!expected) continue;
    std::string difference = image ? FirstDifference(image->rgba, *expected) : "not decoded: " + error;
    if (difference.empty())
      ++same;
    else
      ADD_FAILURE() << entry.path().filename().string() << ": " << difference;
  }
  std::cout << same << " of " << valid << " valid test images decode as libpng's simplified reader\n";
  // A wrong folder without any such images would otherwise pass with nothing compared.
  EXPECT_GT(valid, 0);
}
