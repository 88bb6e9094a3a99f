#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contentgen/Image.h"

namespace contentgen {

// Fonts from the Debian packages fonts-noto-color-emoji and fonts-font-awesome.
inline const char* const kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline const char* const kIconFontPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
// The app's own font (fonts-comic-neue), for captions on the review sheets.
inline const char* const kLabelFontPath = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

// Renders single glyphs of one font with SDL2_ttf. Opening fails (IsOpen false, logged) when
// the font file is missing.
class GlyphRenderer {
 public:
  GlyphRenderer(const std::string& path, int pointSize);
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  bool IsOpen() const { return font_ != nullptr; }
  // The glyph in its own colours (colour fonts) or in white, cropped to its visible pixels;
  // empty when the font has no such glyph.
  std::optional<Image> Render(std::uint32_t codepoint) const;
  // A line of UTF-8 text in the given colour, uncropped; empty when it cannot be drawn.
  std::optional<Image> RenderText(const std::string& text, Colour colour) const;

 private:
  void* font_ = nullptr;
  bool ownsInit_ = false;
};

// Scales an image to fit a size x size square with the given margin, centred.
Image FitInSquare(const Image& image, int size, int margin);

}  // namespace contentgen
