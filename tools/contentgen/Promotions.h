#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contentgen/Image.h"

namespace contentgen {

constexpr int kPromoIconSize = 128;
constexpr int kPromoCount = 3;

// The offline ad configuration (ads on through the desktop panels, a 30 s pause) as JSON.
std::string PromoConfigJson();
// The offline cross-promotion list: kPromoCount entries whose icons are files beside the list.
std::string PromoListJson();
// The promoted apps' icons, named as the list names them ("Icon0.png" ...).
std::vector<std::pair<std::string, Image>> MakePromoIcons();

}  // namespace contentgen
