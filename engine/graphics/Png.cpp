#include "engine/graphics/Png.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/KeyValueStore.h"

namespace engine {

std::optional<std::pair<int, int>> PeekPngSize(std::span<const std::uint8_t> bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, IHDR length and type, then width and height as big-endian 32-bit numbers.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto be32 = [&bytes](size_t at) {
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
           (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
  };
  std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

namespace {

std::uint32_t Be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) |
         std::uint32_t(bytes[at + 3]);
}

// Walks the chunk list without reading any data: libpng allocates a chunk's declared length before it
// finds out that the file is shorter, so a tiny file could ask for gigabytes.
std::string CheckChunkLengths(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    std::uint32_t length = Be32(bytes, at);
    const std::uint8_t* type = bytes.data() + at + 4;
    std::size_t left = bytes.size() - at - 8;
    bool named = std::all_of(type, type + 4, [](std::uint8_t c) { return std::isalpha(c) != 0; });
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary at -O3.
    std::string name = "of unknown type";
    if (named) {
      name = "\"";
      name.append(reinterpret_cast<const char*>(type), 4);
      name += '"';
    }
    // The data is followed by a 4-byte checksum.
    if (std::uint64_t(length) + 4 > left)
      return "PNG: a chunk " + name + " declares " + std::to_string(length) + " bytes, more than the " +
             std::to_string(left) + " left in the file";
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + std::size_t(length);
  }
  return {};
}

struct PngSource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  char message[256] = {};
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

void OnPngError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The two steps that may jump back from libpng's error handler keep no C++ objects on their frames.
bool ReadHeaderAsRgba(png_structp png, png_infop info, const PngLimits& limits) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth), static_cast<png_uint_32>(limits.maxHeight));
  // Nothing we draw uses text, colour profiles or suggested palettes: skip them unread.
  static const png_byte kSkipped[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                      'i', 'C', 'C', 'P', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 6);
  png_set_chunk_cache_max(png, 64);
  png_set_chunk_malloc_max(png, 2u * 1024u * 1024u);
  png_read_info(png, info);
  int colourType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string& error, const PngLimits& limits) {
  if (bytes.size() > kMaxPngFileBytes) {
    error = "PNG: file larger than 64 MiB";
    return std::nullopt;
  }
  auto size = PeekPngSize(bytes);
  if (!size) {
    error = "PNG: not a PNG file";
    return std::nullopt;
  }
  auto [width, height] = *size;
  if (width > limits.maxWidth || height > limits.maxHeight) {
    error = "PNG: image larger than " + std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight) +
            " (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return std::nullopt;
  }
  if (std::uint64_t(width) * std::uint64_t(height) * 4 > limits.maxDecodedBytes) {
    error = "PNG: image of " + std::to_string(width) + " x " + std::to_string(height) + " would decode into more than " +
            std::to_string(limits.maxDecodedBytes) + " bytes";
    return std::nullopt;
  }
  error = CheckChunkLengths(bytes);
  if (!error.empty()) return std::nullopt;

  PngSource source;
  source.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "PNG: out of memory";
    return std::nullopt;
  }
  png_set_read_fn(png, &source, ReadFromSource);
  auto fail = [&] {
    error = std::string("PNG: ") + source.message;
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  };
  if (!ReadHeaderAsRgba(png, info, limits)) return fail();
  Image out;
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  if (png_get_rowbytes(png, info) != stride) {
    std::snprintf(source.message, sizeof source.message, "unexpected row layout");
    return fail();
  }
  out.rgba.resize(stride * static_cast<std::size_t>(out.height));
  // The file's first row is the top one; our buffers keep the bottom row first.
  std::vector<png_bytep> rows(static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) rows[static_cast<std::size_t>(y)] = out.rgba.data() + stride * (out.height - 1 - y);
  if (!ReadRows(png, rows.data())) return fail();
  png_destroy_read_struct(&png, &info, nullptr);
  error.clear();
  return out;
}

std::optional<Image> LoadPng(const std::string& path, std::string& error) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "PNG: cannot read " + std::filesystem::path(path).filename().string() + ": " + ec.message();
    return std::nullopt;
  }
  if (bytes > kMaxPngFileBytes) {
    error = "PNG: file larger than 64 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> data(static_cast<size_t>(bytes));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
    error = "PNG: cannot read " + std::filesystem::path(path).filename().string();
    return std::nullopt;
  }
  return DecodePng(data, error);
}

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image, std::string& error) {
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = "PNG: nothing to encode";
    return std::nullopt;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), stride, nullptr)) {
    error = std::string("PNG: ") + img.message;
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), stride, nullptr)) {
    error = std::string("PNG: ") + img.message;
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

bool SavePng(const std::string& path, const Image& image, std::string& error) {
  auto bytes = EncodePng(image, error);
  if (!bytes) return false;
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

}  // namespace engine
