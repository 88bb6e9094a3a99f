#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

constexpr int kIconSize = 128;

// The names of the icon files, without ".png".
const std::vector<std::string>& IconNames();

// White icons on transparent backgrounds, kIconSize square, in the order of IconNames().
std::vector<std::pair<std::string, Image>> MakeIcons();

// The app's own icon, size pixels square and opaque: a sunny meadow with flowers in three colours,
// everything that matters inside the middle 80 %, so a round or rounded mask keeps it whole.
Image MakeAppIcon(int size);

}  // namespace contentgen
