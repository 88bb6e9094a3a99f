#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace contentgen {

// 8-bit RGBA pixel buffer, top row first (the order of PNG files).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Straight (not premultiplied) float colour, channels 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// A channel 0..1 as a byte, rounded.
std::uint8_t Byte(float v);

// The PNG file of an image in the smallest colour type that keeps every RGBA value exactly (a palette
// with transparency, grey, grey and alpha, RGB or RGBA), compressed with fixed settings, so equal images
// give equal bytes. Empty when libpng fails.
std::vector<std::uint8_t> PngBytes(const Image& image);

// Writes PngBytes(image) to path. Returns false (and logs) when the file cannot be written.
bool SavePng(const Image& image, const std::string& path);

// Reads any PNG as 8-bit RGBA; empty on failure.
std::optional<Image> LoadPng(const std::string& path);

// Resamples with a separable Catmull-Rom filter on premultiplied alpha; for shrinking, the
// kernel widens with the scale so it averages like an area filter.
Image Resize(const Image& source, int width, int height);

// Draws source over dest at (x, y) with ordinary "over" blending; clipped to dest.
void Composite(Image& dest, const Image& source, int x, int y);

// Fills a rectangle with an opaque colour; clipped to the image.
void FillRect(Image& image, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace contentgen
