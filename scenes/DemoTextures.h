#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace scenes {

// The example textures of the engine demo screen, drawn by code so that the demo needs no packaged content.
struct DemoTextures {
  std::shared_ptr<engine::Texture2D> paintSurface;  // the line drawing: a house, a flower and a sun over a horizon
  std::shared_ptr<engine::Texture2D> maskTexture;   // the same lines, opaque black on transparent
  std::shared_ptr<engine::Texture2D> brushExample1;  // a 24 x 24 disc
  std::shared_ptr<engine::Texture2D> brushExample2;  // a 32 x 32 star
  std::shared_ptr<engine::Texture2D> brushExample3;  // a 16 x 16 square
  std::shared_ptr<engine::Texture2D> patternExample1;
  std::shared_ptr<engine::Texture2D> patternExample3;
  std::shared_ptr<engine::Sprite> patternSprite;   // stripes, the left tile of a 64 x 32 atlas
  std::shared_ptr<engine::Sprite> patternSprite2;  // dots, the right tile of the same atlas
  std::shared_ptr<engine::Texture2D> unreadableTex2D;  // balloons; only the renderer can read its pixels
};

// Size of the paint surface, the mask and the unreadable picture (all square).
inline constexpr int kDemoSurfaceSize = 512;

// Places of the line drawing, in surface pixels, for scripts and tests: one pixel inside each region.
inline constexpr engine::Vector2 kDemoSkyPoint{300, 350};
inline constexpr engine::Vector2 kDemoGroundPoint{256, 70};
inline constexpr engine::Vector2 kDemoSunPoint{400, 420};
inline constexpr engine::Vector2 kDemoHousePoint{90, 250};
// The horizon line: rows [kDemoHorizonY, kDemoHorizonY + kDemoLineWidth) across the whole surface.
inline constexpr int kDemoHorizonY = 150;
inline constexpr int kDemoLineWidth = 5;

// Makes every demo texture; the unreadable one is drawn readable, applied, then made unreadable.
DemoTextures MakeDemoTextures();

// The colour of the line drawing and of the balloons picture at pixel (x, y), bottom row 0.
engine::Color32 DemoDrawingColor(int x, int y);
engine::Color32 DemoUnreadableColor(int x, int y);

}  // namespace scenes
