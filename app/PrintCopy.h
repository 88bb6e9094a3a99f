#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Image.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace app {

// RGBA pixels (bottom row first) borrowed from an image or a texture, never copied: every sticker of a kind
// reads the one texture of its kind.
struct ImageView {
  int width = 0, height = 0;
  const std::uint8_t* rgba = nullptr;

  ImageView() = default;
  ImageView(const engine::Image* image);  // NOLINT: an image is a view of itself
  // Nothing (an empty view) unless the texture is readable RGBA.
  static ImageView Of(const engine::Texture2D& texture);
  bool Empty() const { return width <= 0 || height <= 0 || !rgba; }
};

// A sticker as it lies on the canvas, in canvas pixels.
struct StickerImprint {
  ImageView image;
  // The sticker's corners on the canvas: bottom-left, top-left, top-right, bottom-right.
  engine::Vector2 corners[4];
};

// Draws the stickers over canvas (RGBA, bottom row first) in order, each sampled bilinearly and blended
// over what is below by its alpha.
void DrawStickers(engine::Image& canvas, const std::vector<StickerImprint>& stickers);

// Blends layer over the whole of canvas, stretched to its size (nearest texel or bilinear), tinted by tint.
void DrawLayer(engine::Image& canvas, ImageView layer, bool bilinear, engine::Color tint = engine::Color::White());

// How sticker (a shown or hidden child of the stickers' holder) lies on the canvas of paintObject, as the print copy
// draws it on a canvas of width x height; nothing when it has no readable picture.
std::optional<StickerImprint> StickerImprintOf(const engine::GameObject& paintObject, const engine::GameObject& sticker,
                                               int width, int height);

// The line drawing the paint screen shows over its canvas.
struct LineOverlay {
  std::shared_ptr<engine::Texture2D> texture;  // never null
  bool bilinear = true;
  engine::Color tint = engine::Color::White();
};

// The line drawing on the first child of paintObject while it is shown and has a texture; nothing on blank
// paper (no child, or a first child with no raw image) and while the drawing is hidden.
std::optional<LineOverlay> ShownLineOverlay(const engine::GameObject& paintObject);

// The painting as the child sees it, at the canvas's full resolution: the canvas of the paint engine on
// paintObject, the line drawing over it where the screen shows one (its first child), and the shown stickers
// under stickersHolder. Never a selection frame or other tool mark: only the stickers' own pictures are drawn.
engine::Image ComposePrintCopy(const engine::GameObject& paintObject, const engine::GameObject* stickersHolder);

// A width x height view of picture (RGBA): view pixel (x, y) shows picture at
// uv = origin + (x + 0.5) * du + (y + 0.5) * dv, sampled bilinearly; beyond the picture it shows background.
engine::Image ViewOf(const engine::Image& picture, int width, int height, engine::Vector2 origin, engine::Vector2 du,
                     engine::Vector2 dv, engine::Color32 background);

}  // namespace app
