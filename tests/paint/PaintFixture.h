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
#include "support/PixelAsserts.h"
#include "support/SceneFixture.h"

namespace paint_test {

using Tinctor::Bytes;

using testing_support::CanvasScene;
using testing_support::Describe;
using testing_support::MakeTexture;
using testing_support::SameCanvas;
using testing_support::SolidTexture;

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

}  // namespace paint_test
