#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"
#include "support/TempDir.h"

namespace paint_test {

using Tinctor::Bytes;

// An RGBA texture whose pixel (x, y) is color(x, y).
inline std::shared_ptr<engine::Texture2D> MakeTexture(int width, int height,
                                                      const std::function<engine::Color32(int, int)>& color) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  std::vector<engine::Color32> colors;
  colors.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colors.push_back(color(x, y));
  texture->SetPixels32(colors);
  return texture;
}

inline std::shared_ptr<engine::Texture2D> SolidTexture(int width, int height, engine::Color32 c) {
  return MakeTexture(width, height, [c](int, int) { return c; });
}

// A canvas of a bare engine component, for the rasterisers and setters, which only read and write fields.
struct BareCanvas {
  Tinctor::Tinctor paint;

  explicit BareCanvas(int width = 16, int height = 16, engine::Color32 fill = {255, 255, 255, 255}) {
    paint.texWidth = width;
    paint.texHeight = height;
    paint.pixels.resize(4 * static_cast<size_t>(width) * height);
    for (size_t i = 0; i < paint.pixels.size(); i += 4) {
      paint.pixels[i] = fill.r;
      paint.pixels[i + 1] = fill.g;
      paint.pixels[i + 2] = fill.b;
      paint.pixels[i + 3] = fill.a;
    }
  }
  engine::Color32 At(int x, int y) const {
    const std::uint8_t* p = &paint.pixels[4 * (static_cast<size_t>(y) * paint.texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, engine::Color32 c) {
    std::uint8_t* p = &paint.pixels[4 * (static_cast<size_t>(y) * paint.texWidth + x)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
  // A brush image of w x h texels given bottom row first.
  void SetBrush(int w, int h, const std::vector<engine::Color32>& texels) {
    paint.customBrushWidth = w;
    paint.customBrushHeight = h;
    paint.customBrushBytes.clear();
    for (const auto& c : texels) paint.customBrushBytes.insert(paint.customBrushBytes.end(), {c.r, c.g, c.b, c.a});
  }
  // The set of changed pixels, drawn as a grid: '#' changed, '.' as before; top row first.
  std::string ChangedGrid(const Bytes& before) const {
    std::string out;
    for (int y = paint.texHeight - 1; y >= 0; --y) {
      for (int x = 0; x < paint.texWidth; ++x) {
        const size_t i = 4 * (static_cast<size_t>(y) * paint.texWidth + x);
        bool changed = false;
        for (int c = 0; c < 4; ++c) changed |= paint.pixels[i + c] != before[i + c];
        out += changed ? '#' : '.';
      }
      out += '\n';
    }
    return out;
  }
};

inline std::string Describe(engine::Color32 c) {
  std::ostringstream s;
  s << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
  return s.str();
}

// Compares two canvases of the given width; names the first differing pixel and both values.
inline ::testing::AssertionResult SameCanvas(const Bytes& actual, const Bytes& expected, int width) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << "sizes differ: " << actual.size() << " vs " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i]) {
      const size_t pixel = i / 4, base = pixel * 4;
      auto at = [base](const Bytes& b) { return engine::Color32{b[base], b[base + 1], b[base + 2], b[base + 3]}; };
      return ::testing::AssertionFailure() << "first difference at pixel (" << pixel % width << ", " << pixel / width
                                           << "): got " << Describe(at(actual)) << ", expected "
                                           << Describe(at(expected));
    }
  return ::testing::AssertionSuccess();
}

// A headless engine with one canvas object carrying a mesh filter, a mesh renderer and a raw image.
struct CanvasScene {
  testing_support::TempDir dir;
  engine::Engine eng{engine::EngineOptions{.headless = true, .dataDir = dir.str()}};
  engine::GameObject* object = nullptr;
  std::shared_ptr<engine::Material> material;

  explicit CanvasScene(const std::string& materialName = "Canvas", const engine::Shader& shader = engine::Shader::Canvas(),
                       bool withFilter = true, bool withMesh = true) {
    object = eng.activeScene().CreateObject("Canvas");
    if (withFilter) {
      auto* filter = object->AddComponent<engine::MeshFilter>();
      if (withMesh) filter->mesh = std::make_shared<engine::Mesh>();
    }
    material = std::make_shared<engine::Material>(materialName, shader);
    object->AddComponent<engine::MeshRenderer>()->material = material;
    object->AddComponent<engine::RawImage>();
  }
  Tinctor::Tinctor& AddPaint() { return *object->AddComponent<Tinctor::Tinctor>(); }
};

}  // namespace paint_test
