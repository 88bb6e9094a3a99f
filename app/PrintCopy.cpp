/*
 * Composes a full-resolution picture from a painting, its line overlay and its stickers, and
 * renders freely placed views of a finished picture. ComposePrintCopy copies the paint pixels,
 * draws the lines over them and then the stickers, so that order decides what covers what.
 * StickerImprintOf turns a sticker's place in the scene into canvas pixels, and DrawStickers maps
 * pixels back into the sticker to sample it. ImageView is a borrowed look at RGBA bytes, so the
 * image or texture behind it must outlive it. Samples travel premultiplied, with colour in 0..255
 * and alpha in 0..1, until BlendOver writes them.
 */
#include "app/PrintCopy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Graphic.h"
#include "paint/Tinctor.h"

namespace app {

using engine::Image;
using engine::Vector2;

ImageView::ImageView(const Image* image) {
  // A null image, an empty one or a buffer too short for its size leaves the view at its defaults,
  // so the samplers never get a size that the bytes do not cover.
  if (!image || image->Empty() || image->rgba.size() < std::size_t(image->width) * image->height * 4) return;
  width = image->width;
  height = image->height;
  rgba = image->rgba.data();
}

ImageView ImageView::Of(const engine::Texture2D& texture) {
  ImageView view;
  if (!texture.isReadable || texture.format() != engine::TextureFormat::RGBA32) return view;
  auto raw = texture.GetRawTextureData();
  // Longer data is accepted and just the first width * height * 4 bytes are used; shorter data
  // gives the default view.
  if (raw.size() < std::size_t(texture.width()) * texture.height() * 4) return view;
  view.width = texture.width();
  view.height = texture.height();
  view.rgba = raw.data();
  return view;
}

namespace {

// Bilinear sample at (u, v) in 0..1 of the image, premultiplied by alpha so that transparent texels do not
// darken the edges; the edge texels repeat beyond it.
void Sample(const ImageView& image, float u, float v, float out[4]) {
  // Texel centres lie at half positions, hence the 0.5. In a 4 wide image u = 0.5 gives x = 1.5,
  // an equal mix of texels 1 and 2. At u = 0, x is -0.5 and both neighbours clamp to texel 0, so
  // the weights still add up to 1.
  float x = u * float(image.width) - 0.5f, y = v * float(image.height) - 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      int sx = std::clamp(x0 + dx, 0, image.width - 1), sy = std::clamp(y0 + dy, 0, image.height - 1);
      float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const std::uint8_t* p = &image.rgba[(std::size_t(sy) * image.width + sx) * 4];
      float a = p[3] / 255.f;
      for (int c = 0; c < 3; ++c) out[c] += w * p[c] * a;
      out[3] += w * a;
    }
}

// The texel under (u, v), premultiplied like Sample.
void Nearest(const ImageView& image, float u, float v, float out[4]) {
  // At u = 1 the product equals the width, one past the last texel, and the clamp brings it back.
  int x = std::clamp(int(u * float(image.width)), 0, image.width - 1);
  int y = std::clamp(int(v * float(image.height)), 0, image.height - 1);
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  float a = p[3] / 255.f;
  for (int c = 0; c < 3; ++c) out[c] = p[c] * a;
  out[3] = a;
}

// A premultiplied texel over the pixel d.
void BlendOver(std::uint8_t* d, const float texel[4]) {
  // The texel's colour already contains its alpha, so it is added as it is. Colour 200 at alpha
  // 0.5 arrives as 100, and over a pixel of 80 it gives 100 + 80 * 0.5 = 140.
  for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::clamp(texel[c] + d[c] * (1 - texel[3]), 0.f, 255.f));
  d[3] = std::uint8_t(std::clamp(255.f * texel[3] + d[3] * (1 - texel[3]), 0.f, 255.f));
}

// The rectangle a sprite fills inside its image's rectangle when it keeps its aspect ratio, as fractions of it.
void AspectInset(const engine::UIImage& ui, const engine::Rect& rect, float& insetX, float& insetY) {
  insetX = insetY = 0;
  if (!ui.preserveAspect || !ui.sprite || !ui.sprite->texture || rect.width <= 0 || rect.height <= 0) return;
  const float spriteAspect = float(ui.sprite->texture->width()) / float(std::max(1, ui.sprite->texture->height()));
  const float rectAspect = rect.width / rect.height;
  // The side on which the sprite falls short gets the inset, half at each end. A 200 by 100 sprite
  // in a square has aspects 2 and 1, so insetY is (1 - 0.5) / 2 = 0.25.
  if (spriteAspect > rectAspect)
    insetY = (1 - rectAspect / spriteAspect) / 2;
  else
    insetX = (1 - spriteAspect / rectAspect) / 2;
}

}  // namespace

// Later stickers cover earlier ones. Corner 0 is the origin, corner 3 ends the u axis and corner 1
// the v axis; corner 2 serves only for the bounds.
void DrawStickers(Image& canvas, const std::vector<StickerImprint>& stickers) {
  for (const StickerImprint& s : stickers) {
    if (s.image.Empty()) continue;
    Vector2 origin = s.corners[0];
    Vector2 right = s.corners[3] - origin, up = s.corners[1] - origin;
    float det = right.x * up.y - right.y * up.x;
    // A sticker squashed to a line or a point has no area, and its determinant would be a divisor
    // of about zero below. A mirrored sticker has a negative one and still works.
    if (std::fabs(det) < 1e-6f) continue;
    float minX = s.corners[0].x, maxX = minX, minY = s.corners[0].y, maxY = minY;
    for (const Vector2& c : s.corners) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // The bounds are cut to the canvas, so a sticker wholly outside gives an empty loop and
    // BlendOver stays within the pixels.
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(canvas.width, int(std::ceil(maxX)));
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(canvas.height, int(std::ceil(maxY)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The pixel's centre in the sticker's own (u, v) frame.
        float px = float(x) + 0.5f - origin.x, py = float(y) + 0.5f - origin.y;
        // Solves right * u + up * v = p for the pixel. With right (10, 0), up (0, 20) and p (5,
        // 5), det is 200, u = 100 / 200 = 0.5 and v = 50 / 200 = 0.25. The bounding box of a
        // turned sticker also holds pixels outside it, which the next test drops.
        float u = (px * up.y - py * up.x) / det, v = (right.x * py - right.y * px) / det;
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        float texel[4];
        Sample(s.image, u, v, texel);
        if (texel[3] <= 0) continue;
        BlendOver(&canvas.rgba[(std::size_t(y) * canvas.width + x) * 4], texel);
      }
  }
}

// The layer is stretched over the whole canvas whatever its own size, since both are addressed by
// the same 0..1 fractions.
void DrawLayer(Image& canvas, ImageView layer, bool bilinear, engine::Color tint) {
  if (layer.Empty() || canvas.Empty()) return;
  const float tintRgb[3] = {tint.r, tint.g, tint.b};
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      const float u = (float(x) + 0.5f) / float(canvas.width), v = (float(y) + 0.5f) / float(canvas.height);
      float texel[4];
      if (bilinear)
        Sample(layer, u, v, texel);
      else
        Nearest(layer, u, v, texel);
      // Colour is premultiplied, so the tint's alpha has to scale it too. With a white tint at
      // alpha 0.5, an opaque 200 becomes 100 with alpha 0.5.
      for (int c = 0; c < 3; ++c) texel[c] *= tintRgb[c] * tint.a;
      texel[3] *= tint.a;
      if (texel[3] <= 0) continue;
      BlendOver(&canvas.rgba[(std::size_t(y) * canvas.width + x) * 4], texel);
    }
}

std::optional<StickerImprint> StickerImprintOf(const engine::GameObject& paintObject, const engine::GameObject& sticker,
                                               int width, int height) {
  const engine::RectTransform* area = paintObject.rectTransform();
  if (!area || !sticker.rectTransform()) return std::nullopt;
  const auto* ui = sticker.GetComponent<engine::UIImage>();
  if (!ui || !ui->enabled() || !ui->sprite || !ui->sprite->texture) return std::nullopt;
  // The sprite's own texture, shared by every sticker of its kind.
  StickerImprint imprint{ImageView::Of(*ui->sprite->texture), {}};
  if (imprint.image.Empty()) return std::nullopt;
  const engine::Rect r = area->rect();
  float insetX = 0, insetY = 0;
  AspectInset(*ui, sticker.rectTransform()->rect(), insetX, insetY);
  auto corners = sticker.rectTransform()->GetWorldCorners();
  Vector2 onCanvas[4];
  for (int i = 0; i < 4; ++i) {
    // Going through the paint object's local space cancels its own position, turn and scale. With
    // r.x = -400, r.width = 800 and a canvas 1600 wide, local x = 200 becomes 600 / 800 * 1600 =
    // 1200.
    engine::Vector3 local = paintObject.transform()->InverseTransformPoint(corners[std::size_t(i)]);
    onCanvas[i] = {(local.x - r.x) / r.width * float(width), (local.y - r.y) / r.height * float(height)};
  }
  // Corners bottom-left, top-left, top-right, bottom-right: pulled in by the aspect inset.
  const Vector2 right = onCanvas[3] - onCanvas[0], up = onCanvas[1] - onCanvas[0];
  // The insets run along the sticker's own edges, so they hold for a turned one as well. An insetY
  // of 0.25 moves the bottom up by a quarter and halves the height.
  const Vector2 bottomLeft = onCanvas[0] + right * insetX + up * insetY;
  const Vector2 innerRight = right * (1 - 2 * insetX), innerUp = up * (1 - 2 * insetY);
  imprint.corners[0] = bottomLeft;
  imprint.corners[1] = bottomLeft + innerUp;
  imprint.corners[2] = bottomLeft + innerUp + innerRight;
  imprint.corners[3] = bottomLeft + innerRight;
  return imprint;
}

std::optional<LineOverlay> ShownLineOverlay(const engine::GameObject& paintObject) {
  // Only the first child is looked at as the overlay, so the lines must stay first among the paint
  // object's children.
  if (paintObject.children().empty()) return std::nullopt;
  const engine::GameObject& overlay = *paintObject.children().front();
  const auto* raw = overlay.GetComponent<engine::RawImage>();
  if (!raw || !raw->enabled() || !overlay.activeInHierarchy()) return std::nullopt;
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(raw->texture);
  if (!texture) return std::nullopt;
  // The result carries the shown filter and colour along, so that DrawLayer samples and tints the
  // lines as the scene does; point filtering selects Nearest.
  return LineOverlay{texture, texture->filterMode != engine::FilterMode::Point, raw->color};
}

Image ComposePrintCopy(const engine::GameObject& paintObject, const engine::GameObject* stickersHolder) {
  Image canvas;
  const auto* paint = paintObject.GetComponent<Tinctor::Tinctor>();
  // The buffer must match the texture size exactly, since the drawing loops index the canvas by
  // that size. Otherwise the caller gets an empty image.
  if (!paint || paint->texWidth <= 0 || paint->texHeight <= 0 ||
      paint->pixels.size() != std::size_t(paint->texWidth) * paint->texHeight * 4)
    return canvas;
  canvas.width = paint->texWidth;
  canvas.height = paint->texHeight;
  canvas.rgba.assign(paint->pixels.begin(), paint->pixels.end());

  if (auto lines = ShownLineOverlay(paintObject))
    DrawLayer(canvas, ImageView::Of(*lines->texture), lines->bilinear, lines->tint);

  if (!stickersHolder || !paintObject.rectTransform()) return canvas;
  std::vector<StickerImprint> imprints;
  for (const auto& child : stickersHolder->children()) {
    if (!child->activeInHierarchy()) continue;
    // Hidden stickers and those without a readable texture are left out, and the children's order
    // becomes the drawing order. Imprints borrow the textures' pixels, so they are drawn before
    // this function returns.
    if (auto imprint = StickerImprintOf(paintObject, *child, canvas.width, canvas.height)) imprints.push_back(*imprint);
  }
  DrawStickers(canvas, imprints);
  return canvas;
}

// du and dv are the steps in picture fractions for one output pixel right and one row on, so a
// view may be scaled or turned. With origin (0, 0) and du (0.01, 0), column 49 reads u = 0.495.
// Negative sizes count as 0.
Image ViewOf(const Image& picture, int width, int height, Vector2 origin, Vector2 du, Vector2 dv,
             engine::Color32 background) {
  Image view{std::max(0, width), std::max(0, height), {}};
  view.rgba.resize(std::size_t(view.width) * view.height * 4);
  const ImageView source(&picture);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const Vector2 uv = origin + du * (float(x) + 0.5f) + dv * (float(y) + 0.5f);
      std::uint8_t* d = &view.rgba[(std::size_t(y) * view.width + x) * 4];
      // Each pixel starts as opaque background, which stays where the view reaches beyond the
      // picture and shows through transparent parts.
      d[0] = background.r, d[1] = background.g, d[2] = background.b, d[3] = 255;
      if (source.Empty() || uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) continue;
      float texel[4];
      Sample(source, uv.x, uv.y, texel);
      BlendOver(d, texel);
    }
  return view;
}

}  // namespace app
