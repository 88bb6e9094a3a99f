/*
 * Supplies the defaults a platform has without a window or renderer. Screen positions come from
 * projecting world points through the main camera, and the frame size comes from the engine's
 * options. Button presses go straight to the Button component without any pointer event, and
 * texture copies run over the pixel arrays in memory.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/ui/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

namespace engine {

std::uint64_t Platform::RandomSeed() {
  // The app's generator takes 32 bits, so a logged seed given back with --seed repeats the run exactly.
  try {
    return std::random_device{}();
  } catch (const std::exception&) {
    Log::Warning("Platform: no random source, the seed comes from the clock");
    // The cast keeps the low 32 bits, the fast-changing part of the tick count, so the fallback
    // has the same width as the usual seed.
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

double Platform::Now() const {
  using namespace std::chrono;
  // steady_clock does not jump when the wall clock is set, so the difference of two calls is
  // usable as a frame time.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ScreenSize Platform::GetScreenSize(const Engine& engine) const {
  return {engine.options().width, engine.options().height};
}

std::optional<Vector2> Platform::ScreenCentreOf(Engine& engine, GameObject& object) {
  Vector3 centre = object.transform()->position();
  if (RectTransform* rt = object.rectTransform()) {
    auto c = rt->GetWorldCorners();
    // The mean of the corners is the rectangle's middle even when it is rotated, wherever the
    // transform's own position lies.
    centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  } else if (auto* filter = object.GetComponent<MeshFilter>();
             filter && filter->mesh && !filter->mesh->vertices.empty()) {
    // The middle of the mesh's bounds, as the object is seen.
    Matrix4x4 m = object.transform()->localToWorldMatrix();
    // Both bounds start from a real vertex, not from zero, which would pull the origin into the
    // box; the condition above guarantees that there is one.
    Vector3 lo = m.MultiplyPoint(filter->mesh->vertices[0]), hi = lo;
    for (const Vector3& v : filter->mesh->vertices) {
      Vector3 w = m.MultiplyPoint(v);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    centre = (lo + hi) * 0.5f;
  }
  return Camera::MainView(engine).WorldToScreenPoint(centre).xy();
}

bool Platform::PressButton(Engine&, GameObject& object) {
  Button* button = object.GetComponent<Button>();
  if (!button) return false;
  button->Press();
  return true;
}

bool Platform::Blit(const Texture2D& source, RenderTexture& target) {
  int tw = target.width(), th = target.height();
  int sw = source.width(), sh = source.height();
  // Widening to size_t first keeps the product out of int arithmetic, and a negative size counts
  // as zero.
  target.pixels.assign(static_cast<size_t>(std::max(tw, 0)) * std::max(th, 0) * 4, 0);
  // An empty source is a success that leaves the target cleared to zeros; an empty target is a
  // failure.
  if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0) return tw > 0 && th > 0;
  if (!source.HasPixels()) {
    Log::Error("Platform: texture '" + source.name + "' keeps no pixels to blit");
    return false;
  }
  std::span<const std::uint8_t> raw = source.GetRawTextureData();
  int bpp = source.bytesPerPixel();
  for (int y = 0; y < th; ++y) {
    // Samples at the middle of each target row: with sh 2 and th 4 the rows give 0.25, 0.75, 1.25
    // and 1.75, so source rows 0, 0, 1, 1. The min guards against rounding up to sh.
    int sy = std::min(sh - 1, static_cast<int>((y + 0.5f) * sh / th));
    for (int x = 0; x < tw; ++x) {
      int sx = std::min(sw - 1, static_cast<int>((x + 0.5f) * sw / tw));
      const std::uint8_t* p = raw.data() + (static_cast<size_t>(sy) * sw + sx) * bpp;
      std::uint8_t* q = target.pixels.data() + (static_cast<size_t>(y) * tw + x) * 4;
      switch (source.format()) {
        case TextureFormat::RGBA32: q[0] = p[0]; q[1] = p[1]; q[2] = p[2]; q[3] = p[3]; break;
        case TextureFormat::RGB24: q[0] = p[0]; q[1] = p[1]; q[2] = p[2]; q[3] = 255; break;
        case TextureFormat::ARGB32: q[0] = p[1]; q[1] = p[2]; q[2] = p[3]; q[3] = p[0]; break;
      }
    }
  }
  return true;
}

}  // namespace engine
