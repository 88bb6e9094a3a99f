#include "scenes/GameplayLayout.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "engine/graphics/Camera.h"

namespace scenes {

namespace {

using engine::kReferenceHeight;
using engine::kReferenceWidth;
using engine::Vector2;

constexpr float kGap = 4;            // between neighbours and at the screen's edges
constexpr float kColumnRight = 104;  // the left column's buttons end here
constexpr float kTop = kReferenceHeight - kGap, kBottom = kGap;
constexpr float kTrayY = 46;  // the bottom row: 88 high, 2 above the screen's edge

// Distance from the right edge in the reference layout, for objects anchored to that edge.
constexpr float FromRight(float d) { return kReferenceWidth - d; }

// The biggest square between the left column and a panel that takes footprint from the right edge, above bottom;
// it sits in the middle of the room it has.
GameplayWindow WindowBeside(float width, float footprint, float bottom) {
  const float left = kColumnRight + kGap, right = width - footprint;
  const float side = std::min(kTop - bottom, right - left);
  // From the visible area's left edge to world units, whose middle is the reference area's.
  return {(left + right) / 2 + (kReferenceWidth - width) / 2, (kTop + bottom) / 2, side};
}

// 16:9 and wider: a panel of five columns, shades in two rows of five, three palette columns between the arrows,
// the brush families in three rows of four, and the size slider beside the delete button along the bottom.
GameplayLayout FiveColumns(float width) {
  constexpr float c = 228;  // the panel's middle, from the right edge
  GameplayLayout l;
  l.window = WindowBeside(width, kGap + 448 + kGap, kBottom);
  l.shadesPanel = {{FromRight(c), 626}, {448, 180}};
  l.shades = {{FromRight(c) - 2 * kGridPitch, 670}, {kGridPitch, kGridPitch}, 5};
  l.palettesPanel = {{FromRight(c), 438}, {448, 180}};
  l.paletteWindow = {{FromRight(c), 438}, {270, 2 * kGridPitch}};
  l.paletteRows = 2;
  l.palettePitch = 90;
  l.paletteStep = 75;
  l.paletteLeft = {FromRight(c + 179), 438};
  l.paletteRight = {FromRight(c - 179), 438};
  l.brushesPanel = {{FromRight(c), 219}, {448, 250}};
  l.brushes = {{FromRight(c) - 150, 301}, {100, 82}, 4};
  l.brushControls = {{FromRight(278), kTrayY}, {348, 88}};
  l.deleteButton = {FromRight(52), kTrayY};
  l.stickerView = {{FromRight(c), 496}, {5 * kGridPitch, 5 * kGridPitch}};
  l.stickerColumns = 5;
  l.stickerTools = {{{FromRight(372), 232},
                     {FromRight(264), 232},
                     {FromRight(372), 136},
                     {FromRight(264), 136},
                     {FromRight(156), 232},
                     {FromRight(156), 136}}};
  return l;
}

// A little narrower than 16:9: four columns, shades in rows of four, two palettes between the arrows, and the
// brush families in three rows of four, closer together.
GameplayLayout FourColumns(float width) {
  constexpr float c = 184;
  GameplayLayout l;
  l.window = WindowBeside(width, kGap + 360 + kGap, kBottom);
  l.shadesPanel = {{FromRight(c), 582}, {360, 268}};
  l.shades = {{FromRight(c) - 1.5f * kGridPitch, 670}, {kGridPitch, kGridPitch}, 4};
  l.palettesPanel = {{FromRight(c), 398}, {360, 92}};
  l.paletteWindow = {{FromRight(c), 398}, {2 * kGridPitch, kGridPitch}};
  l.paletteRows = 1;
  l.palettePitch = kGridPitch;
  l.paletteStep = 2 * kGridPitch;
  l.paletteLeft = {FromRight(c + 1.5f * kGridPitch), 398};
  l.paletteRight = {FromRight(c - 1.5f * kGridPitch), 398};
  l.brushesPanel = {{FromRight(c), 223}, {360, 250}};
  l.brushes = {{FromRight(c) - 1.5f * kGridPitch, 305}, {kGridPitch, 82}, 4};
  l.brushControls = {{FromRight(232), kTrayY}, {264, 88}};
  l.deleteButton = {FromRight(52), kTrayY};
  l.stickerView = {{FromRight(c), 496}, {4 * kGridPitch, 5 * kGridPitch}};
  l.stickerColumns = 4;
  l.stickerTools = {{{FromRight(316), 232},
                     {FromRight(218), 232},
                     {FromRight(316), 136},
                     {FromRight(218), 136},
                     {FromRight(120), 232},
                     {FromRight(120), 136}}};
  return l;
}

// Towards 4:3: two columns beside a canvas that leaves a tray along the bottom. The column holds the shades in
// rows of two and two palettes above the arrows (or the sticker buttons); the tray the brush families, which
// slide sideways through as many places as it has, the size slider, and in sticker mode the sticker tools.
GameplayLayout TwoColumnsAndTray(float width) {
  constexpr float c = 96;
  GameplayLayout l;
  l.window = WindowBeside(width, kGap + 184 + kGap, kBottom + 2 + kGridPitch + 2);
  l.shadesPanel = {{FromRight(c), 499}, {184, 434}};
  l.shades = {{FromRight(c + kGridPitch / 2), 671}, {kGridPitch, 86}, 2};
  l.palettesPanel = {{FromRight(c), 190}, {184, 176}};
  l.paletteWindow = {{FromRight(c), 233}, {2 * kGridPitch, kGridPitch}};
  l.paletteRows = 1;
  l.palettePitch = kGridPitch;
  l.paletteStep = 2 * kGridPitch;
  l.paletteLeft = {FromRight(c + kGridPitch / 2), 147};
  l.paletteRight = {FromRight(c - kGridPitch / 2), 147};

  l.deleteButton = {FromRight(52), kTrayY};
  constexpr float kSlider = 300, kSliderRight = 100;
  l.brushControls = {{FromRight(kSliderRight + kSlider / 2), kTrayY}, {kSlider, 88}};
  const float brushesRight = kSliderRight + kSlider + kGap;
  const float trayLeft = width - kColumnRight - kGap;  // from the right edge
  const int shown = std::clamp(static_cast<int>((trayLeft - brushesRight - 8) / kGridPitch), 1, kFamilyCount);
  const float panel = static_cast<float>(shown) * kGridPitch + 8;
  l.brushesPanel = {{FromRight(brushesRight + panel / 2), kTrayY}, {panel, 88}};
  l.brushes = {{FromRight(brushesRight + panel) + 4 + kGridPitch / 2, kTrayY}, {kGridPitch, kGridPitch}, kFamilyCount};
  l.brushesScroll = true;

  l.stickerView = {{FromRight(c), kTop - 4 - 3.5f * kGridPitch}, {2 * kGridPitch, 7 * kGridPitch}};
  l.stickerColumns = 2;
  // Along the tray, done nearest the delete button and a little apart from it.
  for (int i = 0; i < 6; ++i) l.stickerTools[static_cast<std::size_t>(i)] = {FromRight(164 + (5 - i) * 96.0f), kTrayY};
  return l;
}

}  // namespace

float GameplayLayout::PaletteStripLimit() const {
  const int columns = kPaletteCount / paletteRows;
  return (static_cast<float>(columns) * palettePitch - paletteWindow.size.x) / 2;
}

GameplayLayout GameplayLayoutFor(int screenWidth, int screenHeight) {
  const float width = kReferenceHeight * engine::CameraView::FitAspect(screenWidth, screenHeight);
  // The widest panel that leaves the canvas as big as a narrower one would.
  GameplayLayout best = FiveColumns(width);
  for (const GameplayLayout& l : {FourColumns(width), TwoColumnsAndTray(width)})
    if (l.window.side > best.window.side) best = l;
  return best;
}

}  // namespace scenes
