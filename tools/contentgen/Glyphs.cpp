/*
 * Draws glyphs and lines of text with SDL2_ttf into RGBA images, and fits an image into a square.
 * The font is opened once in the constructor; both render methods then convert the surface they
 * get from SDL_ttf to one fixed pixel format, copy its pixels into an Image and free the surfaces
 * on the way. A font that failed to open stays null, and rendering then returns an empty result.
 */
#include "contentgen/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "contentgen/Log.h"

namespace contentgen {

GlyphRenderer::GlyphRenderer(const std::string& path, int pointSize) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      LogError(std::string("TTF_Init failed: ") + TTF_GetError());
      return;
    }
    // Only the renderer that started SDL_ttf stops it again, so it has to outlive other renderers
    // that found the library already running.
    ownsInit_ = true;
  }
  font_ = TTF_OpenFont(path.c_str(), pointSize);
  if (!font_) LogError("cannot open font " + path + ": " + TTF_GetError());
}

GlyphRenderer::~GlyphRenderer() {
  // The font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
  if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
  if (ownsInit_) TTF_Quit();
}

std::optional<Image> GlyphRenderer::Render(std::uint32_t codepoint) const {
  if (!font_) return std::nullopt;
  auto* font = static_cast<TTF_Font*>(font_);
  if (!TTF_GlyphIsProvided32(font, codepoint)) {
    LogError("font has no glyph U+" + std::to_string(codepoint));
    return std::nullopt;
  }
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!raw) return std::nullopt;
  // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order
  // that Image uses, with alpha at offset 3.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!surface) return std::nullopt;
  // The bounds start inside out, so the first visible pixel sets all four. If no pixel is visible,
  // x1 stays -1 and the result is empty.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (bytes[y * surface->pitch + x * 4 + 3] != 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  std::optional<Image> result;
  if (x1 >= 0) {
    Image image(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
        const std::uint8_t* s = bytes + y * surface->pitch + x * 4;
        std::uint8_t* d = image.At(x - x0, y - y0);
        for (int c = 0; c < 4; ++c) d[c] = s[c];
        if (d[3] == 0) d[0] = d[1] = d[2] = 0;
      }
    result = std::move(image);
  }
  SDL_FreeSurface(surface);
  return result;
}

std::optional<Image> GlyphRenderer::RenderText(const std::string& text, Colour colour) const {
  if (!font_ || text.empty()) return std::nullopt;
  // Only r, g and b are used: the text is drawn at full alpha whatever colour.a holds.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  SDL_Surface* raw = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), text.c_str(),
                                            SDL_Color{byte(colour.r), byte(colour.g), byte(colour.b), 255});
  if (!raw) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!surface) return std::nullopt;
  Image image(surface->w, surface->h);
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      for (int c = 0; c < 4; ++c) image.At(x, y)[c] = bytes[y * surface->pitch + x * 4 + c];
  SDL_FreeSurface(surface);
  return image;
}

// The longer side fills the box and the other keeps the proportions, enlarging small images too.
// With size 128 and margin 14, a 200 x 100 image gets scale 0.5, becomes 100 x 50 and lands at
// (14, 39). The image must not be empty, and size must exceed twice the margin.
Image FitInSquare(const Image& image, int size, int margin) {
  const int box = size - 2 * margin;
  const double scale = static_cast<double>(box) / std::max(image.width, image.height);
  const int w = std::max(1, static_cast<int>(std::lround(image.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(image.height * scale)));
  const Image scaled = Resize(image, w, h);
  Image out(size, size);
  const int ox = (size - w) / 2, oy = (size - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) out.At(ox + x, oy + y)[c] = scaled.At(x, y)[c];
  return out;
}

}  // namespace contentgen
