#include "engine/graphics/Png.h"

#include <png.h>

#include <algorithm>
#include <cctype>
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

// Ancillary chunks that change the decoded colours; every other ancillary chunk is dropped unread.
bool ChangesTheColours(const std::uint8_t* type) {
  static const char* const kKept[] = {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD"};
  return std::any_of(std::begin(kKept), std::end(kKept),
                     [type](const char* kept) { return std::memcmp(type, kept, 4) == 0; });
}

// The file without the ancillary chunks that cannot change a pixel (text, palettes suggested for other
// screens, metadata, chunks unknown to us): nothing of them is read, decompressed or kept. Critical chunks
// all stay, so an unknown one still makes the decoder refuse the file. Nothing when every chunk stays.
// Expects CheckChunkLengths to have passed.
std::optional<std::vector<std::uint8_t>> WithoutUnusedChunks(std::span<const std::uint8_t> bytes) {
  std::optional<std::vector<std::uint8_t>> kept;
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    std::size_t next = std::min(bytes.size(), at + 12 + std::size_t(Be32(bytes, at)));
    const std::uint8_t* type = bytes.data() + at + 4;
    // Bit 5 of the first letter marks an ancillary chunk.
    bool used = (type[0] & 0x20) == 0 || ChangesTheColours(type);
    if (!used && !kept) kept.emplace(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    if (used && kept)
      kept->insert(kept->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(next));
    if (std::memcmp(type, "IEND", 4) == 0) {
      at = bytes.size();
      break;
    }
    at = next;
  }
  // A few bytes after the last whole chunk stay, so a damaged end is refused as before.
  if (kept && at < bytes.size())
    kept->insert(kept->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return kept;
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
  std::optional<std::vector<std::uint8_t>> trimmed = WithoutUnusedChunks(bytes);
  if (trimmed) bytes = *trimmed;

  // libpng's simplified reader converts every format to 8-bit sRGB with straight alpha, applying the
  // file's gamma, chromaticities, sRGB chunk and a recognised sRGB profile, so a photo looks as it should.
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + img.message;
    return std::nullopt;
  }
  if (img.width != static_cast<png_uint_32>(width) || img.height != static_cast<png_uint_32>(height)) {
    png_image_free(&img);
    error = "PNG: the header changed while it was read";
    return std::nullopt;
  }
  img.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // A negative stride stores the file's first (top) row last: our buffers keep the bottom row first.
  png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), stride, nullptr)) {
    error = std::string("PNG: ") + img.message;
    return std::nullopt;
  }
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
