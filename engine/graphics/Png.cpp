#include "engine/graphics/Png.h"

#include <png.h>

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

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() > kMaxPngFileBytes) {
    error = "PNG: file larger than 64 MiB";
    return std::nullopt;
  }
  auto size = PeekPngSize(bytes);
  if (!size) {
    error = "PNG: not a PNG file";
    return std::nullopt;
  }
  if (size->first > kMaxPngSide || size->second > kMaxPngSide) {
    error = "PNG: image larger than 8192 x 8192 (" + std::to_string(size->first) + " x " +
            std::to_string(size->second) + ")";
    return std::nullopt;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + img.message;
    png_image_free(&img);
    return std::nullopt;
  }
  img.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  // A negative stride stores the bottom row first.
  png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), stride, nullptr)) {
    error = std::string("PNG: ") + img.message;
    png_image_free(&img);
    return std::nullopt;
  }
  png_image_free(&img);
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
