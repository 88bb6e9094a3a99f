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

}  // namespace contentgen
