#pragma once

#include <array>

#include "engine/core/Math.h"

namespace scenes {

inline constexpr int kShadeCount = 10, kPaletteCount = 12, kFamilyCount = 12;
// The pitch of the button grids and of the palette strip's rows: 80 buttons, 8 apart.
inline constexpr float kGridPitch = 88;

// The paint screen's window on the canvas, in world (reference) units.
struct GameplayWindow {
  float centreX = 0, centreY = 0, side = 0;
};

// A rectangle by its centre and size, in reference units.
struct LayoutBox {
  engine::Vector2 centre, size;
};

// Equal buttons in rows from the top left: cell 0 is centred at first, the next pitch.x to its right, and each
// row pitch.y below the one before.
struct ButtonGrid {
  engine::Vector2 first, pitch;
  int columns = 1;
  engine::Vector2 Cell(int index) const {
    return {first.x + static_cast<float>(index % columns) * pitch.x,
            first.y - static_cast<float>(index / columns) * pitch.y};
  }
};

// Where the paint screen puts its canvas and its controls on a screen of one shape: the tools in the left column,
// the biggest square canvas that fits, and beside it the panel of shades, palettes, brushes and stickers, which
// never covers the canvas. Screens narrower than 16:9 get a panel of fewer columns; on the narrowest the canvas
// leaves a tray along the bottom for the brush families, the size slider and the sticker tools.
//
// The controls are placed in the 1280 x 720 reference layout and anchored to the screen's right edge, where they
// keep their distance on the real screen; the window is in world units.
struct GameplayLayout {
  GameplayWindow window;

  LayoutBox shadesPanel;
  ButtonGrid shades;  // a short last row is centred

  // The palettes lie column by column, paletteRows high, on a strip that glides under its window.
  LayoutBox palettesPanel;
  LayoutBox paletteWindow;
  int paletteRows = 2;
  float palettePitch = 90;
  float paletteStep = 75;  // how far one arrow press moves the strip
  engine::Vector2 paletteLeft, paletteRight;

  // Where the families do not all fit, brushesPanel is the backdrop of a window (4 units inside it) that they
  // slide through sideways, in one row.
  LayoutBox brushesPanel;
  ButtonGrid brushes;
  bool brushesScroll = false;
  LayoutBox brushControls;  // the size slider's backdrop; the slider is 8 narrower

  engine::Vector2 deleteButton;

  LayoutBox stickerView;  // the scrolled sticker buttons; the backdrop is 8 larger
  int stickerColumns = 5;
  // Scale down, scale up, rotate left, rotate right, delete the sticker, done.
  std::array<engine::Vector2, 6> stickerTools;

  // The strip's x stays within this distance of its middle position.
  float PaletteStripLimit() const;
};

GameplayLayout GameplayLayoutFor(int screenWidth, int screenHeight);

}  // namespace scenes
