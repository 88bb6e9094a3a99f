#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/Image.h"

namespace paint {

// How much of a photo its colouring page keeps.
enum class PageLevel { Easy, Medium, Detailed };

// "easy", "medium", "detailed"; nothing for any other text.
std::optional<PageLevel> ParsePageLevel(std::string_view text);
std::string_view NameOf(PageLevel level);

// What a page of a level must hold to be colourable: every enclosed region at least minSide × minSide
// pixels (its bounding box), and between minRegions and maxRegions of them.
struct PageLimits {
  int minRegions = 0;
  int maxRegions = 0;
  int minSide = 0;
};
PageLimits LimitsOf(PageLevel level);

// The side of every page, and the width of its lines (the same as our own drawings').
inline constexpr int kPageSide = 1024;
inline constexpr int kPageLineWidth = 8;

// A colouring page made from a photo: black lines with their alpha on a transparent square of kPageSide,
// bottom row first, like the packaged drawings; regions counts its enclosed areas as the fill bucket sees
// them.
struct PhotoPage {
  engine::Image lines;
  int regions = 0;
};

// Turns a decoded photo into a colouring page of the level: the subject fitted and centred, every region
// closed, small regions merged into their neighbours. The same photo always gives the same page.
// progress (may be empty) hears fractions from 0 to 1; when stop becomes true the conversion gives up soon
// and returns nothing. Nothing, with error set, also when the photo cannot make a page.
std::optional<PhotoPage> PhotoToPage(const engine::Image& photo, PageLevel level, std::string& error,
                                     const std::function<void(float)>& progress = {},
                                     const std::atomic<bool>* stop = nullptr);

}  // namespace paint
