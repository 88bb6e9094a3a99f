/*
 * Ties each page level to its name and region limits; ParsePageLevel searches NameOf's own
 * strings, so parsing and naming agree.
 */
#include "paint/photo/PhotoToPage.h"

namespace paint {

std::optional<PageLevel> ParsePageLevel(std::string_view text) {
  // The match is exact and case-sensitive; a new level must join this list too, or its name won't
  // parse.
  for (PageLevel level : {PageLevel::Easy, PageLevel::Medium, PageLevel::Detailed})
    if (text == NameOf(level)) return level;
  return std::nullopt;
}

std::string_view NameOf(PageLevel level) {
  switch (level) {
    case PageLevel::Easy:
      return "easy";
    case PageLevel::Medium:
      return "medium";
    case PageLevel::Detailed:
      return "detailed";
  }
  return "easy";
}

PageLimits LimitsOf(PageLevel level) {
  switch (level) {
    // Convert merges with minSide plus the line width, here 40 + 8 = 48, leaving room for the
    // outline.
    case PageLevel::Easy:
      return {8, 60, 40};
    case PageLevel::Medium:
      return {8, 100, 32};
    case PageLevel::Detailed:
      return {8, 150, 24};
  }
  return {8, 60, 40};
}

}  // namespace paint
