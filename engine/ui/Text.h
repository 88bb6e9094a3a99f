#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class FontStyle { Normal, Bold };

// A text label drawn inside the object's rectangle, tinted by color.
class Text : public Graphic {
public:
  std::string text;
  // Height of the font in world units.
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Breaks lines at the rectangle's width; otherwise lines break only at '\n' and may overflow.
  bool wrap = true;
  // A font file; empty: the UI font (Comic Neue, regular or bold by fontStyle).
  std::string font;

  // The font file used for drawing.
  std::string FontFile() const;
};

// Where the UI font is installed (Debian package fonts-comic-neue).
inline constexpr const char* kUiFontRegular = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
inline constexpr const char* kUiFontBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

}  // namespace engine
