/*
 * Draws the demo's pictures, brushes and patterns in code, without loading anything. The two large
 * pictures start as lists of segments and circles; InkOf turns such a list into a byte per pixel,
 * and that bitmap, kept in a function static, feeds both the finished textures and the colour
 * queries, so the two agree on the surface. Brushes and patterns come from small texel functions
 * that Make calls pixel by pixel. Textures are filled first and applied afterwards, and the
 * unreadable picture gives up its readable pixels in that last step.
 */
#include "scenes/DemoTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::Vector2;

// 2.5 pixels to either side of a shape's centre line. A level line through pixel centres covers
// five rows; one between two rows, such as y = 298, covers six, 295 to 300.
constexpr float kHalfLine = kDemoLineWidth / 2.0f;
constexpr Color32 kInk{0, 0, 0, 255};
constexpr Color32 kPaper{255, 255, 255, 255};
constexpr Color32 kBalloonInk{30, 50, 150, 255};

struct Segment {
  Vector2 a, b;
};
struct Circle {
  Vector2 centre;
  float radius;
};

// Projects p onto the segment's line and clamps the position t to [0, 1], so past an end the
// distance is measured to that end point and lines get round caps. A segment of zero length takes
// t = 0 instead of dividing by zero and acts as a point.
float DistanceToSegment(Vector2 p, const Segment& s) {
  const Vector2 ab = s.b - s.a, ap = p - s.a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, s.a + ab * t);
}

// A pixel is ink when its centre lies within half a line width of a segment or of a circle's rim.
bool OnShapes(int x, int y, const std::vector<Segment>& segments, const std::vector<Circle>& circles) {
  const Vector2 p{x + 0.5f, y + 0.5f};
  for (const Segment& s : segments)
    if (DistanceToSegment(p, s) <= kHalfLine) return true;
  for (const Circle& c : circles)
    if (std::fabs(Vector2::Distance(p, c.centre) - c.radius) <= kHalfLine) return true;
  return false;
}

void Rectangle(std::vector<Segment>& out, float x0, float y0, float x1, float y1) {
  out.push_back({{x0, y0}, {x1, y0}});
  out.push_back({{x1, y0}, {x1, y1}});
  out.push_back({{x1, y1}, {x0, y1}});
  out.push_back({{x0, y1}, {x0, y0}});
}

struct Drawing {
  std::vector<Segment> segments;
  std::vector<Circle> circles;
};

// The house, the flower and the sun. The horizon runs across the whole picture, so sky and ground are
// separate regions for the fill bucket and the lock mask.
const Drawing& HouseDrawing() {
  static const Drawing drawing = [] {
    Drawing d;
    // The middle of the line, 150 + 2.5 = 152.5, is the centre of row 152, so the ink fills rows
    // 150 to 154. House, door and stem start at this same height and so leave no gap above the
    // ground.
    const float horizon = kDemoHorizonY + kHalfLine;
    d.segments.push_back({{0, horizon}, {static_cast<float>(kDemoSurfaceSize), horizon}});
    Rectangle(d.segments, 62, horizon, 218, 298);        // house
    Rectangle(d.segments, 117, horizon, 163, 235);       // door
    d.segments.push_back({{50, 298}, {140, 390}});       // roof
    d.segments.push_back({{140, 390}, {230, 298}});
    d.segments.push_back({{50, 298}, {230, 298}});
    d.segments.push_back({{340, horizon}, {340, 250}});  // stem
    // The head's lowest point, 275 - 25 = 250, is where the stem ends.
    d.circles.push_back({{340, 275}, 25});               // flower head
    d.circles.push_back({{kDemoSunPoint.x, kDemoSunPoint.y}, 55});
    for (int i = 0; i < 8; ++i) {  // sun rays
      // The rays start 68 from the centre while the rim's ink ends at 55 + 2.5 = 57.5, so the sky
      // stays connected around the sun. The top ray's ink ends at 420 + 86 + 2.5 = 508.5, still on
      // the surface.
      const float a = static_cast<float>(i) * 3.14159265f / 4;
      const Vector2 dir{std::cos(a), std::sin(a)};
      const Vector2 centre{kDemoSunPoint.x, kDemoSunPoint.y};
      d.segments.push_back({centre + dir * 68.0f, centre + dir * 86.0f});
    }
    return d;
  }();
  return drawing;
}

const Drawing& BalloonsDrawing() {
  static const Drawing drawing = [] {
    Drawing d;
    // Neighbouring balloons overlap: the first two centres are 130 apart and their radii add up to
    // 150, so the crossing rims enclose a region of their own.
    const std::array<Circle, 3> balloons{{{{150, 330}, 70}, {{270, 380}, 80}, {{392, 310}, 66}}};
    const Vector2 knot{256, 60};
    for (const Circle& c : balloons) {
      d.circles.push_back(c);
      d.segments.push_back({{c.centre.x, c.centre.y - c.radius}, knot});
    }
    return d;
  }();
  return drawing;
}

// The ink pixels of a drawing on the surface, a byte each, bottom row first: every shape is tested only on the
// pixels of its own box, with the very test OnShapes makes, so the result is OnShapes for every pixel.
std::vector<std::uint8_t> InkOf(const Drawing& d) {
  constexpr int n = kDemoSurfaceSize;
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(n) * n, 0);
  // Clamping the box to the surface keeps the index valid. For a shape wholly outside, the lower
  // bound ends up above the upper one and the loops do nothing.
  const auto cover = [&](float x0, float y0, float x1, float y1, const auto& onShape) {
    // Pixel centres within half a line of the box, and one pixel more against rounding.
    const int xa = std::max(0, static_cast<int>(std::floor(x0 - kHalfLine)) - 1);
    const int ya = std::max(0, static_cast<int>(std::floor(y0 - kHalfLine)) - 1);
    const int xb = std::min(n - 1, static_cast<int>(std::ceil(x1 + kHalfLine)) + 1);
    const int yb = std::min(n - 1, static_cast<int>(std::ceil(y1 + kHalfLine)) + 1);
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) {
        std::uint8_t& at = ink[static_cast<std::size_t>(y) * n + x];
        if (!at && onShape(Vector2{x + 0.5f, y + 0.5f})) at = 1;
      }
  };
  for (const Segment& seg : d.segments)
    cover(std::min(seg.a.x, seg.b.x), std::min(seg.a.y, seg.b.y), std::max(seg.a.x, seg.b.x),
          std::max(seg.a.y, seg.b.y), [&](Vector2 p) { return DistanceToSegment(p, seg) <= kHalfLine; });
  for (const Circle& c : d.circles)
    cover(c.centre.x - c.radius, c.centre.y - c.radius, c.centre.x + c.radius, c.centre.y + c.radius,
          [&](Vector2 p) { return std::fabs(Vector2::Distance(p, c.centre) - c.radius) <= kHalfLine; });
  return ink;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::uint8_t>& HouseInk() {
  static const std::vector<std::uint8_t> ink = InkOf(HouseDrawing());
  return ink;
}

const std::vector<std::uint8_t>& BalloonsInk() {
  static const std::vector<std::uint8_t> ink = InkOf(BalloonsDrawing());
  return ink;
}

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kDemoSurfaceSize && y < kDemoSurfaceSize; }

// Callers test Inside first: x = 512 would read the first pixel of the next row.
bool InkAt(const std::vector<std::uint8_t>& ink, int x, int y) {
  return ink[static_cast<std::size_t>(y) * kDemoSurfaceSize + static_cast<std::size_t>(x)] != 0;
}

// A surface-sized texture of two colours from an ink bitmap.
std::shared_ptr<Texture2D> FromInk(const std::string& name, const std::vector<std::uint8_t>& ink, Color32 on,
                                   Color32 off) {
  constexpr int n = kDemoSurfaceSize;
  auto tex = std::make_shared<Texture2D>(n, n);
  tex->name = name;
  tex->filterMode = engine::FilterMode::Point;
  // Writes straight into the texture's bytes, four per pixel in the order r, g, b, a, so the
  // bitmap must have exactly one entry per texture pixel. The caller still has to apply the
  // texture.
  std::span<std::uint8_t> raw = tex->MutableRawTextureData();
  for (std::size_t i = 0; i < ink.size(); ++i) {
    const Color32 c = ink[i] ? on : off;
    raw[4 * i] = c.r;
    raw[4 * i + 1] = c.g;
    raw[4 * i + 2] = c.b;
    raw[4 * i + 3] = c.a;
  }
  return tex;
}

std::shared_ptr<Texture2D> Make(const std::string& name, int w, int h, const std::function<Color32(int, int)>& at) {
  auto tex = std::make_shared<Texture2D>(w, h);
  tex->name = name;
  tex->filterMode = engine::FilterMode::Point;
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = at(x, y);
  tex->SetPixels32(pixels);
  return tex;
}

std::shared_ptr<Texture2D> Applied(std::shared_ptr<Texture2D> tex) {
  tex->Apply();
  return tex;
}

// Diagonal bands, four pixels wide along a row: x + y = 3 is orange, 4 is yellow. The pattern
// repeats after 8 pixels, which divides 32, so the tile has no seams.
Color32 StripesTexel(int x, int y) {
  return ((x + y) / 4) % 2 == 0 ? Color32{255, 140, 0, 255} : Color32{255, 220, 60, 255};
}

Color32 DotsTexel(int x, int y) {
  // Two dots per 32-pixel tile, so the tile repeats without seams.
  const auto near = [&](int cx, int cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 25; };
  return near(8, 8) || near(24, 24) ? Color32{230, 60, 140, 255} : Color32{170, 220, 255, 255};
}

// The centre is (n - 1) / 2, 11.5 for n = 24, midway between the two middle pixels, which keeps
// the disc symmetrical.
Color32 Disc(int x, int y, int n) {
  const float c = (n - 1) / 2.0f, dx = x - c, dy = y - c;
  return dx * dx + dy * dy <= (n / 2.0f - 0.5f) * (n / 2.0f - 0.5f) ? Color32{255, 255, 255, 255} : Color32{};
}

// One point faces right, at a = 0: for n = 32 the rim there is 16 * (0.7 + 0.3) = 16, and 36
// degrees further, where cos(5a) = -1, it is 16 * 0.4 = 6.4. A whole number of swings per turn
// closes the outline where atan2 jumps from pi to -pi.
Color32 Star(int x, int y, int n) {
  const float c = (n - 1) / 2.0f, dx = x - c, dy = y - c;
  const float r = std::sqrt(dx * dx + dy * dy);
  const float a = std::atan2(dy, dx);
  // Five points: the outline's radius swings between 40% and 100% of the half size.
  const float rim = (n / 2.0f) * (0.7f + 0.3f * std::cos(5 * a));
  return r <= rim ? Color32{255, 255, 255, 255} : Color32{};
}

}  // namespace

Color32 DemoDrawingColor(int x, int y) {
  const Drawing& d = HouseDrawing();
  // Outside the surface the bitmap has no entry, so the shapes are tested directly. The horizon's
  // round cap still gives ink at (-3, 152), whose centre lies 2.5 from the line's end, and paper
  // at (-4, 152).
  const bool ink = Inside(x, y) ? InkAt(HouseInk(), x, y) : OnShapes(x, y, d.segments, d.circles);
  return ink ? kInk : kPaper;
}

Color32 DemoUnreadableColor(int x, int y) {
  const Drawing& d = BalloonsDrawing();
  const bool ink = Inside(x, y) ? InkAt(BalloonsInk(), x, y) : OnShapes(x, y, d.segments, d.circles);
  return ink ? kBalloonInk : kPaper;
}

DemoTextures MakeDemoTextures() {
  DemoTextures t;
  t.paintSurface = Applied(FromInk("Demo paint surface", HouseInk(), kInk, kPaper));
  // Made from the same bitmap as the paint surface, so mask and lines match pixel for pixel.
  t.maskTexture = Applied(FromInk("Demo mask", HouseInk(), kInk, Color32{0, 0, 0, 0}));
  t.brushExample1 = Applied(Make("Demo brush disc", 24, 24, [](int x, int y) { return Disc(x, y, 24); }));
  t.brushExample2 = Applied(Make("Demo brush star", 32, 32, [](int x, int y) { return Star(x, y, 32); }));
  t.brushExample3 = Applied(Make("Demo brush square", 16, 16, [](int, int) { return Color32{255, 255, 255, 255}; }));
  t.patternExample1 = Applied(Make("Demo pattern checker", 16, 16, [](int x, int y) {
    return ((x / 4) + (y / 4)) % 2 == 0 ? Color32{90, 190, 90, 255} : Color32{235, 250, 235, 255};
  }));
  t.patternExample3 = Applied(Make("Demo pattern waves", 16, 16, [](int x, int y) {
    // The sine's period is 16, the tile's width, so the wave joins up sideways. The crest is 11 at
    // x = 4 and 5 at x = 12, which keeps the band within rows 4 to 12.
    const int crest = static_cast<int>(8 + 3 * std::sin(x * 3.14159265f / 8));
    return std::abs(y - crest) <= 1 ? Color32{140, 70, 200, 255} : Color32{245, 235, 255, 255};
  }));

  // Both pattern sprites come from one atlas, as packed sprites do, so their texture rectangles matter.
  auto atlas = Applied(Make("Demo pattern atlas", 64, 32, [](int x, int y) {
    // The dots get x - 32 so that their tile counts from 0 again, in step with the sprite
    // rectangle that starts at x = 32.
    return x < 32 ? StripesTexel(x, y) : DotsTexel(x - 32, y);
  }));
  t.patternSprite = engine::Sprite::Create(atlas, {0, 0, 32, 32});
  t.patternSprite->name = "Demo stripes";
  t.patternSprite2 = engine::Sprite::Create(atlas, {32, 0, 32, 32});
  t.patternSprite2->name = "Demo dots";

  t.unreadableTex2D = FromInk("Demo unreadable balloons", BalloonsInk(), kBalloonInk, kPaper);
  // Not wrapped in Applied, since this one call both applies the pixels and makes them unreadable.
  // Changes to the pixels belong before it.
  t.unreadableTex2D->Apply(false, true);
  return t;
}

}  // namespace scenes
