/*
 * Picks the font file: an explicit font overrides the fontStyle choice.
 */
#include "engine/ui/Text.h"

namespace engine {

std::string Text::FontFile() const {
  if (!font.empty()) return font;
  return fontStyle == FontStyle::Bold ? kUiFontBold : kUiFontRegular;
}

}  // namespace engine
