#pragma once

#include "engine/core/Component.h"

// On every shade button: the palette the strip shows and the shade position of this button, so that whoever
// hears of the button knows its colour's place without reading the tree.
class ShadeButton : public engine::Component {
public:
  int palette = 0;
  int shade = 0;
};
