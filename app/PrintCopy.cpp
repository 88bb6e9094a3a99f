#include "app/PrintCopy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "paint/Tinctor.h"

namespace app {

using engine::Image;
using engine::Vector2;

namespace {

// Bilinear sample at (u, v) in 0..1 of the image; outside it is transparent.
void Sample(const Image& image, float u, float v, float out[4]) {
  float x = u * float(image.width) - 0.5f, y = v * float(image.height) - 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      int sx = std::clamp(x0 + dx, 0, image.width - 1), sy = std::clamp(y0 + dy, 0, image.height - 1);
      float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const std::uint8_t* p = &image.rgba[(std::size_t(sy) * image.width + sx) * 4];
      // Premultiplied, so transparent texels do not darken the edges.
      float a = p[3] / 255.f;
      for (int c = 0; c < 3; ++c) out[c] += w * p[c] * a;
      out[3] += w * a;
    }
}

}  // namespace

void DrawStickers(Image& canvas, const std::vector<StickerImprint>& stickers) {
  for (const StickerImprint& s : stickers) {
    if (!s.image || s.image->Empty()) continue;
    Vector2 origin = s.corners[0];
    Vector2 right = s.corners[3] - origin, up = s.corners[1] - origin;
    float det = right.x * up.y - right.y * up.x;
    if (std::fabs(det) < 1e-6f) continue;
    float minX = s.corners[0].x, maxX = minX, minY = s.corners[0].y, maxY = minY;
    for (const Vector2& c : s.corners) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(canvas.width, int(std::ceil(maxX)));
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(canvas.height, int(std::ceil(maxY)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The pixel's centre in the sticker's own (u, v) frame.
        float px = float(x) + 0.5f - origin.x, py = float(y) + 0.5f - origin.y;
        float u = (px * up.y - py * up.x) / det, v = (right.x * py - right.y * px) / det;
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        float texel[4];
        Sample(*s.image, u, v, texel);
        if (texel[3] <= 0) continue;
        std::uint8_t* d = &canvas.rgba[(std::size_t(y) * canvas.width + x) * 4];
        for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::clamp(texel[c] + d[c] * (1 - texel[3]), 0.f, 255.f));
        d[3] = std::uint8_t(std::clamp(255.f * texel[3] + d[3] * (1 - texel[3]), 0.f, 255.f));
      }
  }
}

Image ComposePrintCopy(const engine::GameObject& paintObject, const engine::GameObject* stickersHolder) {
  Image canvas;
  const auto* paint = paintObject.GetComponent<Tinctor::Tinctor>();
  if (!paint || paint->texWidth <= 0 || paint->texHeight <= 0) return canvas;
  canvas.width = paint->texWidth;
  canvas.height = paint->texHeight;
  canvas.rgba.assign(paint->pixels.begin(), paint->pixels.end());
  const engine::RectTransform* area = paintObject.rectTransform();
  if (!stickersHolder || !area || canvas.rgba.size() != std::size_t(canvas.width) * canvas.height * 4) return canvas;

  const engine::Rect r = area->rect();
  std::vector<Image> images;
  std::vector<StickerImprint> imprints;
  images.reserve(stickersHolder->children().size());
  for (const auto& child : stickersHolder->children()) {
    if (!child->activeInHierarchy() || !child->rectTransform()) continue;
    const auto* ui = child->GetComponent<engine::UIImage>();
    if (!ui || !ui->sprite || !ui->sprite->texture || !ui->sprite->texture->isReadable) continue;
    const auto& tex = *ui->sprite->texture;
    if (tex.format() != engine::TextureFormat::RGBA32) continue;
    images.push_back({tex.width(), tex.height(), {tex.GetRawTextureData().begin(), tex.GetRawTextureData().end()}});
    StickerImprint imprint{&images.back(), {}};
    auto corners = child->rectTransform()->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
      engine::Vector3 local = paintObject.transform()->InverseTransformPoint(corners[std::size_t(i)]);
      imprint.corners[i] = {(local.x - r.x) / r.width * float(canvas.width), (local.y - r.y) / r.height * float(canvas.height)};
    }
    imprints.push_back(imprint);
  }
  DrawStickers(canvas, imprints);
  return canvas;
}

}  // namespace app
