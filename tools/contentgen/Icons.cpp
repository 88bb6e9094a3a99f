#include "contentgen/Icons.h"

#include <cmath>
#include <cstdint>

#include "contentgen/Canvas.h"
#include "contentgen/Glyphs.h"
#include "contentgen/Log.h"

namespace contentgen {

namespace {

constexpr Colour kWhite{1, 1, 1, 1};
constexpr int kMargin = 14;

// Symbol font codepoints (version 4.7) of the icons it has; 0 for the ones we draw.
struct IconSource {
  const char* name;
  std::uint32_t glyph;
  bool crossed;
};

constexpr IconSource kSources[] = {
    {"home", 0xF015, false},        {"undo", 0, false},         {"save", 0xF0C7, false},
    {"delete", 0xF1F8, false},      {"fill", 0, false},              {"brush", 0xF1FC, false},
    {"stickers", 0xF118, false},    {"arrow_left", 0xF053, false},   {"arrow_right", 0xF054, false},
    {"sound_on", 0xF028, false},    {"sound_off", 0xF028, true},     {"music_on", 0xF001, false},
    {"music_off", 0xF001, true},    {"star_full", 0xF005, false},    {"star_empty", 0xF006, false},
    {"lock", 0xF023, false},        {"scale_up", 0, false},          {"scale_down", 0, false},
    {"rotate_left", 0, false},      {"rotate_right", 0, false},      {"done", 0xF00C, false},
};

// A paint bucket tipped to the right with paint running from its lip: the symbol font has
// no bucket.
Image FillIcon() {
  Canvas c(kIconSize, kIconSize);
  const Vec2 pivot{54, 70};
  const double tilt = 0.45;
  const Poly body = Rotate(Rounded({{24, 46}, {84, 46}, {76, 112}, {32, 112}}, 8), pivot, tilt);
  c.Fill(body, kWhite);
  // The open top shows as an ellipse cut out of the body.
  c.CutStroke(Rotate(Ellipse({54, 46}, 30, 9), pivot, tilt), true, 6);
  c.Stroke(Rotate(Arc({54, 50}, 34, kPi * 1.05, kPi * 1.95), pivot, tilt), false, 8, kWhite);
  Path paint({92, 50});
  paint.CubicTo({106, 56}, {112, 70}, {110, 86});
  paint.CubicTo({109, 96}, {116, 100}, {116, 108});
  paint.ArcTo({108, 108}, 8, 0, kPi);
  paint.CubicTo({100, 100}, {102, 92}, {100, 84});
  paint.CubicTo({98, 72}, {94, 64}, {84, 58});
  c.Fill(paint.Points(), kWhite);
  return c.ToImage();
}

// A circular arrow around a small square, turning clockwise; mirrored for the other way.
Image RotateIcon(const GlyphRenderer& font, bool clockwise) {
  const std::optional<Image> glyph = font.Render(0xF01E);
  Image image = glyph ? FitInSquare(*glyph, kIconSize, kMargin) : Image(kIconSize, kIconSize);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = image.pixels[i + 3] ? 255 : 0;
  Canvas square(kIconSize, kIconSize);
  square.Fill(RoundRect(52, 52, 24, 24, 4), kWhite);
  Composite(image, square.ToImage(), 0, 0);
  if (clockwise) return image;
  Image mirrored(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int k = 0; k < 4; ++k) mirrored.At(image.width - 1 - x, y)[k] = image.At(x, y)[k];
  return mirrored;
}

// A curved arrow back: the head points left at the top, the shaft bends round to the right
// and down, like a path walked back. Unlike the rotate icons it is no circle and holds nothing.
Image UndoIcon() {
  Canvas c(kIconSize, kIconSize);
  Path shaft({44, 50});
  shaft.LineTo({70, 50});
  shaft.ArcTo({70, 80}, 30, -kPi / 2, kPi / 2);
  shaft.LineTo({40, 110});
  c.Stroke(shaft.Points(), false, 16, kWhite);
  c.Fill(Rounded({{10, 50}, {50, 20}, {50, 80}}, 5), kWhite);
  return c.ToImage();
}

// A small shape, a pointer and a big shape, bottoms aligned; reversed for "smaller".
Image ScaleIcon(bool up) {
  Canvas c(kIconSize, kIconSize);
  const double small = 32, big = 64, bottom = 100, left = 6, right = 122;
  const double leftSize = up ? small : big, rightSize = up ? big : small;
  c.Fill(RoundRect(left, bottom - leftSize, leftSize, leftSize, 7), kWhite);
  c.Fill(RoundRect(right - rightSize, bottom - rightSize, rightSize, rightSize, 7), kWhite);
  const double x0 = left + leftSize + 5, x1 = right - rightSize - 5, y = bottom - small / 2;
  c.Fill(Rounded({{x1, y}, {x0, y - 12}, {x0, y + 12}}, 2), kWhite);
  return c.ToImage();
}

// A diagonal bar with a clear gap on both sides, so it reads as "off" over any glyph.
void CrossOut(Image& image) {
  Canvas bar(image.width, image.height);
  const Poly line = Segment({18, 18}, {110, 110});
  bar.Stroke(line, false, 26, kWhite);
  const Image gap = bar.ToImage();
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    const float keep = 1.0f - gap.pixels[i + 3] / 255.0f;
    image.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(image.pixels[i + 3] * keep));
  }
  Canvas slash(image.width, image.height);
  slash.Stroke(line, false, 10, kWhite);
  Composite(image, slash.ToImage(), 0, 0);
}

Image FallbackIcon() {
  Canvas c(kIconSize, kIconSize);
  c.Stroke(Circle({64, 64}, 44), true, 12, kWhite);
  return c.ToImage();
}

}  // namespace

const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const IconSource& s : kSources) names.emplace_back(s.name);
    return names;
  }();
  return kNames;
}

std::vector<std::pair<std::string, Image>> MakeIcons() {
  // Rendered large and scaled down, for smooth edges.
  GlyphRenderer font(kIconFontPath, 240);
  std::vector<std::pair<std::string, Image>> icons;
  for (const IconSource& s : kSources) {
    const std::string name = s.name;
    Image icon;
    if (name == "fill") {
      icon = FillIcon();
    } else if (name == "undo") {
      icon = UndoIcon();
    } else if (name == "scale_up" || name == "scale_down") {
      icon = ScaleIcon(name == "scale_up");
    } else if (name == "rotate_left" || name == "rotate_right") {
      icon = RotateIcon(font, name == "rotate_right");
    } else if (const std::optional<Image> glyph = font.Render(s.glyph)) {
      Image white = *glyph;
      for (std::size_t i = 0; i < white.pixels.size(); i += 4)
        white.pixels[i] = white.pixels[i + 1] = white.pixels[i + 2] = white.pixels[i + 3] ? 255 : 0;
      icon = FitInSquare(white, kIconSize, kMargin);
    } else {
      LogError("icon " + name + " falls back to a ring");
      icon = FallbackIcon();
    }
    if (s.crossed) CrossOut(icon);
    icons.emplace_back(name, std::move(icon));
  }
  return icons;
}

Image MakeAppIcon(int size) {
  // Drawn on a 100-unit square, y down.
  const double k = size / 100.0;
  const auto at = [k](double x, double y) { return Vec2{x * k, y * k}; };
  Canvas c(size, size);
  c.Fill(Rect(0, 0, size, size), {0.75f, 0.91f, 1.0f, 1});
  c.Fill(Circle(at(50, 150), 90 * k), {0.55f, 0.84f, 0.45f, 1});
  c.Fill(Circle(at(33, 33), 11 * k), {1.0f, 0.82f, 0.25f, 1});
  for (int i = 0; i < 8; ++i)
    c.Stroke({Polar(at(33, 33), 15 * k, i * kPi / 4), Polar(at(33, 33), 20 * k, i * kPi / 4)}, false, 3.5 * k,
             {1.0f, 0.82f, 0.25f, 1});
  struct Flower {
    double x, y, r;
    Colour petals;
  };
  const Flower flowers[] = {{34, 66, 9, {1.0f, 0.44f, 0.57f, 1}},
                            {54, 57, 11, {0.45f, 0.55f, 0.98f, 1}},
                            {73, 67, 9, {0.72f, 0.45f, 0.88f, 1}}};
  for (const Flower& f : flowers) {
    c.Stroke({at(f.x, f.y), at(f.x, f.y + 24)}, false, 3 * k, {0.24f, 0.6f, 0.29f, 1});
    for (int i = 0; i < 5; ++i)
      c.Fill(Circle(Polar(at(f.x, f.y), f.r * 0.62 * k, i * 2 * kPi / 5), f.r * 0.5 * k), f.petals);
    c.Fill(Circle(at(f.x, f.y), f.r * 0.38 * k), {1.0f, 0.82f, 0.25f, 1});
  }
  return c.ToImage();
}

}  // namespace contentgen
