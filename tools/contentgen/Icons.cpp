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
    {"home", 0xF015, false},        {"undo", 0, false},              {"save", 0, false},
    {"delete", 0xF1F8, false},      {"fill", 0, false},              {"brush", 0xF1FC, false},
    {"stickers", 0xF118, false},    {"arrow_left", 0xF053, false},   {"arrow_right", 0xF054, false},
    {"sound_on", 0xF028, false},    {"sound_off", 0xF028, true},     {"music_on", 0xF001, false},
    {"music_off", 0xF001, true},    {"star_full", 0xF005, false},    {"star_empty", 0xF006, false},
    {"lock", 0xF023, false},        {"scale_up", 0, false},          {"scale_down", 0, false},
    {"rotate_left", 0, false},      {"rotate_right", 0, false},      {"done", 0xF00C, false},
    {"gallery", 0, false},          {"clear", 0, false},             {"eraser", 0xF12D, false},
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

// A sticker tipped over with a curved arrow above it, turning clockwise; mirrored for the other way. The
// arrow rides over the sticker, so it reads as "turn this", not as a step back.
Image RotateIcon(bool clockwise) {
  Canvas c(kIconSize, kIconSize);
  c.Fill(Rotate(RoundRect(28, 60, 52, 52, 9), {54, 86}, 0.45), kWhite);
  const Vec2 centre{60, 80};
  const double r = 50, a0 = kPi * 0.92, a1 = kPi * 1.78;
  c.Stroke(Arc(centre, r, a0, a1), false, 13, kWhite);
  const Vec2 end{centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)};
  const Vec2 along{-std::sin(a1), std::cos(a1)}, out{std::cos(a1), std::sin(a1)};
  c.Fill(Rounded({{end.x + along.x * 22, end.y + along.y * 22},
                  {end.x + out.x * 19 - along.x * 4, end.y + out.y * 19 - along.y * 4},
                  {end.x - out.x * 19 - along.x * 4, end.y - out.y * 19 - along.y * 4}},
                 2),
         kWhite);
  Image image = c.ToImage();
  if (clockwise) return image;
  Image mirrored(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int k = 0; k < 4; ++k) mirrored.At(image.width - 1 - x, y)[k] = image.At(x, y)[k];
  return mirrored;
}

// A framed picture (a sun over two hills): the child's own pictures.
Image GalleryIcon() {
  Canvas c(kIconSize, kIconSize);
  c.Fill(std::vector<Poly>{RoundRect(8, 16, 112, 96, 12), RoundRect(22, 30, 84, 68, 4)}, kWhite);
  c.Fill(Circle({46, 50}, 9), kWhite);
  c.Fill(Rounded({{26, 96}, {56, 60}, {80, 96}}, 3), kWhite);
  c.Fill(Rounded({{62, 96}, {84, 70}, {104, 96}}, 3), kWhite);
  return c.ToImage();
}

// A big arrow going down into a tray: the picture is put away to keep.
Image SaveIcon() {
  Canvas c(kIconSize, kIconSize);
  c.Fill(RoundRect(52, 6, 24, 50, 5), kWhite);
  c.Fill(Rounded({{24, 50}, {104, 50}, {64, 92}}, 4), kWhite);
  Path tray({14, 74});
  tray.LineTo({14, 114});
  tray.LineTo({114, 114});
  tray.LineTo({114, 74});
  c.Stroke(tray.Points(), false, 14, kWhite);
  return c.ToImage();
}

// A broom sweeping: the whole picture is wiped clean (a bin stands for throwing one thing away).
Image ClearIcon() {
  Canvas c(kIconSize, kIconSize);
  c.Stroke(Segment({112, 8}, {70, 62}), false, 13, kWhite);
  const Poly head = Rounded({{52, 52}, {92, 78}, {70, 120}, {8, 94}}, 7);
  c.Fill(head, kWhite);
  // The bristles: cuts from the bottom edge into the head.
  for (int i = 1; i <= 3; ++i) {
    const double t = i / 4.0;
    const Vec2 bottom{70 + (8 - 70) * t, 120 + (94 - 120) * t};
    c.CutStroke(Segment(bottom, {bottom.x + 13, bottom.y - 24}), false, 5);
  }
  c.Fill(RoundRect(50, 56, 42, 12, 6), kWhite);
  return c.ToImage();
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

// An arrow from the middle out to (or in from) the corner at (cx, cy).
void CornerArrow(Canvas& c, double cx, double cy, bool outward) {
  const double sx = cx < 64 ? 1 : -1, sy = cy < 64 ? 1 : -1;
  // Along the diagonal from the corner inwards: the head sits at the corner (outward) or near the middle.
  auto at = [&](double d) { return Vec2{cx + sx * d, cy + sy * d}; };
  const double tip = outward ? 4 : 46, base = outward ? 26 : 24;
  const Vec2 t = at(tip), b = at(base);
  const Vec2 side{sx * 0.7071 * 20, -sy * 0.7071 * 20};
  c.Fill(Rounded({t, {b.x + side.x, b.y + side.y}, {b.x - side.x, b.y - side.y}}, 2), kWhite);
  c.Stroke(Segment(outward ? at(base - 2) : at(4), outward ? at(40) : at(base + 2)), false, 9, kWhite);
}

// Bigger: a large sticker with arrows pushing out to the corners. Smaller: a small sticker with arrows
// pressing in on it.
Image ScaleIcon(bool up) {
  Canvas c(kIconSize, kIconSize);
  const double side = up ? 44 : 26;
  c.Fill(RoundRect(64 - side / 2, 64 - side / 2, side, side, up ? 8 : 5), kWhite);
  for (const auto& [x, y] : {std::pair{4.0, 4.0}, {124.0, 4.0}, {4.0, 124.0}, {124.0, 124.0}})
    CornerArrow(c, x, y, up);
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
      icon = RotateIcon(name == "rotate_right");
    } else if (name == "gallery") {
      icon = GalleryIcon();
    } else if (name == "save") {
      icon = SaveIcon();
    } else if (name == "clear") {
      icon = ClearIcon();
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
