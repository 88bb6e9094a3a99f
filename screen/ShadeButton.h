#pragma once

#include "engine/core/Component.h"

// On every shade button: the shade position of this button, so that whoever hears of the button knows its
// colour's place in the palette without reading the tree.
class ShadeButton : public engine::Component {
public:
  int shade = 0;
};
