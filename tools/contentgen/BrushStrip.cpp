/*
 * Paints every brush family along a slow and a fast stroke, so that spacing and blending can be
 * judged by eye. MakeBrushStrip makes one row per family: Pointer samples a wave the way a moving
 * pointer is seen, SpacedStamps turns those samples into evenly spaced places, and PaintStroke
 * composites a tinted brush at each of them. The spacing table, the name table and the switch in
 * MakeBrush share one family numbering, so a change of order in one must be made in all three.
 */
#include "contentgen/BrushStrip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contentgen/Brushes.h"
#include "contentgen/ContactSheet.h"

namespace contentgen {

namespace {

// With 64-pixel brushes, 1.2 puts stamps 76.8 pixels apart and leaves gaps between them, while
// 0.04 puts them 2.56 pixels apart so that they merge into a line.
constexpr float kSpacing[kBrushFamilyCount] = {1.2f,   1.2f, 1.2f,  1.2f,  1.2f, 1.2f,
                                               0.125f, 0.2f, 0.04f, 0.33f, 0.1f, 0.125f};
// Must stay the index at which MakeBrush returns the rainbow brush.
constexpr int kRainbowFamily = 10;
constexpr std::uint8_t kPaper[3] = {229, 226, 174};
constexpr int kStripWidth = 1240, kRowHeight = 170, kStripSize = 2;  // brushes of 64 pixels

// The paint screen's rainbow: hue `turns` (wrapping) at saturation 0.85 and full value.
Colour RainbowAt(double turns) {
  // Taking off the floor wraps negative turns too: -0.25 becomes 0.75, so h is 4.5, in sector 4
  // and halfway through it.
  const double h = (turns - std::floor(turns)) * 6;
  // A tiny negative turn can round up to a full 1 and make h exactly 6; the remainder brings that
  // back to sector 0.
  const int sector = static_cast<int>(h) % 6;
  const auto f = static_cast<float>(h - std::floor(h));
  constexpr float kS = 0.85f;
  const float p = 1 - kS, q = 1 - kS * f, t = 1 - kS * (1 - f);
  switch (sector) {
    case 0: return {1, t, p, 1};
    case 1: return {q, 1, p, 1};
    case 2: return {p, 1, t, 1};
    case 3: return {p, q, 1, 1};
    case 4: return {t, p, 1, 1};
    default: return {1, p, q, 1};
  }
}

// The hue as a share of a turn, the unit RainbowAt takes; greys have none and give 0. For the
// strip's blue (0.16, 0.42, 0.86) the spread is 0.7, so h is 4 - 0.26 / 0.7, about 3.63, and the
// result about 0.605.
double HueOf(Colour c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
  if (d <= 0) return 0;
  double h = hi == c.r ? (c.g - c.b) / d : hi == c.g ? 2 + (c.b - c.r) / d : 4 + (c.r - c.g) / d;
  h /= 6;
  // Red with more blue than green comes out below zero and is wrapped to the far end of the turn.
  return h < 0 ? h + 1 : h;
}

// The brush's alpha in the paint colour: what one stamp puts on the paper.
Image Tinted(const Image& brush, Colour c) {
  // Only the brush's alpha is read, so the rainbow and sparkles drawn for the buttons don't reach
  // the paper.
  Image out(brush.width, brush.height);
  for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
    out.pixels[i] = Byte(c.r);
    out.pixels[i + 1] = Byte(c.g);
    out.pixels[i + 2] = Byte(c.b);
    out.pixels[i + 3] = brush.pixels[i + 3];
  }
  return out;
}

// A gentle wave from x0 to x1 seen once every `step` pixels along it, as a pointer moving at
// one speed is seen frame by frame; the last place is the wave's end.
std::vector<Vec2> Pointer(double x0, double x1, double y, double step) {
  std::vector<Vec2> dense;
  for (double x = x0; x <= x1; x += 0.5) dense.push_back({x, y + 36 * std::sin((x - x0) / (x1 - x0) * 2 * kPi)});
  std::vector<Vec2> seen{dense.front()};
  double travelled = 0;
  for (std::size_t i = 1; i < dense.size(); ++i) {
    travelled += Length(dense[i] - dense[i - 1]);
    // The count restarts at zero without keeping the excess, so places lie up to about half a
    // pixel more than `step` apart.
    if (travelled >= step) seen.push_back(dense[i]), travelled = 0;
  }
  if (travelled > 0) seen.push_back(dense.back());
  return seen;
}

void PaintStroke(Image& row, int family, const Image& brush, const std::vector<Vec2>& pointer, Colour colour) {
  const std::vector<Vec2> stamps = SpacedStamps(pointer, FamilySpacing(family) * brush.width);
  // The hue makes one full turn every eight brush widths, 512 pixels for a 64-pixel brush.
  const double rainbowLength = 8.0 * brush.width;
  double travelled = 0;
  const Image plain = Tinted(brush, colour);
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    if (i > 0) travelled += Length(stamps[i] - stamps[i - 1]);
    // Composite takes the top left corner, so half the brush is taken off to centre the stamp on
    // its place.
    const int x = static_cast<int>(std::lround(stamps[i].x)) - brush.width / 2;
    const int y = static_cast<int>(std::lround(stamps[i].y)) - brush.height / 2;
    if (family == kRainbowFamily)
      Composite(row, Tinted(brush, RainbowAt(HueOf(colour) + travelled / rainbowLength)), x, y);
    else
      Composite(row, plain, x, y);
  }
}

}  // namespace

float FamilySpacing(int family) { return family >= 0 && family < kBrushFamilyCount ? kSpacing[family] : 0.125f; }

const char* BrushFamilyName(int family) {
  static const char* const kNames[kBrushFamilyCount] = {"heart",      "star",   "flower", "paw",    "dot",     "bubble",
                                                        "soft round", "crayon", "marker", "spray", "rainbow", "glitter"};
  return family >= 0 && family < kBrushFamilyCount ? kNames[family] : "";
}

std::vector<Vec2> SpacedStamps(const std::vector<Vec2>& pointer, double spacing) {
  std::vector<Vec2> stamps;
  if (pointer.empty()) return stamps;
  stamps.push_back(pointer.front());
  // A spacing of at least one pixel also makes sure the loop below moves on.
  spacing = std::max(1.0, spacing);
  // The distance travelled since the last stamp, kept across segments so that the spacing doesn't
  // depend on how often the pointer was seen. With spacing 10 and segments of 25 and 8, stamps
  // fall at 10 and 20, carry becomes 5, and the next stamp lies 5 into the second segment.
  double carry = 0;
  for (std::size_t i = 1; i < pointer.size(); ++i) {
    const Vec2 from = pointer[i - 1], to = pointer[i];
    const double length = Length(to - from);
    // A pointer that stood still has no direction to divide out; carry stays as it was.
    if (!(length > 0)) continue;
    const Vec2 direction = (to - from) * (1 / length);
    double next = spacing - carry;
    for (; next <= length; next += spacing) stamps.push_back(from + direction * next);
    carry = length - (next - spacing);
  }
  return stamps;
}

Image MakeBrushStrip(const GlyphRenderer& font) {
  const Colour colour{0.16f, 0.42f, 0.86f, 1};
  std::vector<Image> rows;
  for (int f = 0; f < kBrushFamilyCount; ++f) {
    Image row(kStripWidth, kRowHeight);
    FillRect(row, 0, 0, kStripWidth, kRowHeight, kPaper[0], kPaper[1], kPaper[2]);
    const Image brush = MakeBrush(f, kStripSize);
    // Slow: the pointer seen every 4 pixels; fast: every 90, as a quick swipe gives.
    PaintStroke(row, f, brush, Pointer(60, 570, kRowHeight / 2.0, 4), colour);
    // The samples are further apart than most brushes' stamps, so this stroke shows whether the
    // gaps between samples are filled evenly.
    PaintStroke(row, f, brush, Pointer(670, 1180, kRowHeight / 2.0, 90), colour);
    const std::string caption = std::string(BrushFamilyName(f)) + ": slow stroke, fast stroke";
    rows.push_back(Captioned(row, caption, {0.93f, 0.93f, 0.93f, 1}, font));
  }
  return StackRows(rows);
}

}  // namespace contentgen
