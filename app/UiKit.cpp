/*
 * Draws the app's shapes pixel by pixel and assembles them with icons and labels into scene
 * objects. ShapeSprite, through Coverage, gives the panels, circles and button faces, while the
 * ring and the cross work out their own soft edges. The builders work in layers: Node creates and
 * places an object, Picture and Label each add one component to it, and the two button functions
 * combine them. Shapes are not cached, so every call that draws one fills a new texture.
 */
#include "app/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace UiKit {

using engine::Color32;
using engine::Vector2;

namespace {

// Height of the darker edge under a raised button.
constexpr float kLip = 10;

// Coverage of pixel (x, y) by a rounded rectangle of w × h pixels with corner radius r, with a one-pixel
// soft edge so the curves look smooth when scaled.
float Coverage(float x, float y, float w, float h, float r) {
  // (cx, cy) is the nearest point of the rectangle inset by r, so a corner pixel measures from the
  // centre of its arc. With w and h 100 and r 20, pixel (5, 5) is 21.2 from (20, 20) and gets 0,
  // while (0.5, 50) is 19.5 away and gets 1. The clamps need r to be at most half of w and h,
  // which ShapeSprite ensures.
  const float cx = std::clamp(x, r, w - r);
  const float cy = std::clamp(y, r, h - r);
  // Inside the straight edges the distance is 0: most pixels of a shape skip the costly hypot (same result).
  if (cx == x && cy == y) return std::clamp(r + 0.5f, 0.0f, 1.0f);
  const float d = std::hypot(x - cx, y - cy);
  return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// A rounded rectangle of size; with a lip, a darker copy peeks out below the face, so buttons look raised.
std::shared_ptr<engine::Sprite> ShapeSprite(Vector2 size, float radius, float lip = 0) {
  const int w = std::max(4, static_cast<int>(std::lround(size.x)));
  const int h = std::max(4, static_cast<int>(std::lround(size.y)));
  // The lip takes at most a quarter of the height. Even at the minimum of 4 pixels the face keeps
  // 3, so the upper bound for r below is 1.5 and never drops under its lower bound of 1.
  const float l = std::clamp(lip, 0.0f, h / 4.0f);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h) - l;
  const float r = std::clamp(radius, 1.0f, std::min(fw, fh) / 2);
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<Color32> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 is the bottom: the face is shifted up by l, and the same shape unshifted shows in
      // the rows beneath it.
      const float face = Coverage(x + 0.5f, y + 0.5f - l, fw, fh, r);
      const float under = l > 0 ? Coverage(x + 0.5f, y + 0.5f, fw, fh, r) : 0;
      const float alpha = face + under * (1 - face);
      // The face is blended over the lip, then divided by alpha, because the pixel stores its
      // colour apart from its opacity. A face of 0.5 over a full lip gives alpha 1 and grey 0.86;
      // the lip alone gives 0.72. An empty pixel takes 1 to avoid dividing by zero.
      const float grey = alpha > 0 ? (face + under * (1 - face) * 0.72f) / alpha : 1;
      const auto g = static_cast<std::uint8_t>(grey * 255);
      pixels[static_cast<size_t>(y) * w + x] = {g, g, g, static_cast<std::uint8_t>(alpha * 255)};
    }
  texture->SetPixels32(pixels);
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  texture->Apply();
  return engine::Sprite::Create(texture);
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedSprite(Vector2 size, float radius) { return ShapeSprite(size, radius); }

std::shared_ptr<engine::Sprite> CircleSprite(float diameter) { return ShapeSprite({diameter, diameter}, diameter / 2); }

std::shared_ptr<engine::Sprite> RingSprite(float diameter, float thickness) {
  const int side = std::max(4, static_cast<int>(std::lround(diameter)));
  const float outer = side / 2.0f;
  const float inner = outer - thickness;
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  std::vector<Color32> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x + 0.5f - outer, y + 0.5f - outer);
      // The product of two soft edges, one fading outwards and one inwards. For diameter 100 and
      // thickness 10, a distance of 45 gives 1, and 40 or 50 gives 0.5.
      const float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
      pixels[static_cast<size_t>(y) * side + x] = {255, 255, 255, static_cast<std::uint8_t>(a * 255)};
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> CrossSprite(float side, float thickness) {
  const int n = std::max(4, static_cast<int>(std::lround(side)));
  const float half = thickness / 2;
  // For side 128 and thickness 28, half is 14 and end is 50; the 0.7 below lets each centre line
  // run 35 pixels from the middle, and its round end reaches 49.
  const float end = n * 0.5f - half;  // the bars stop short of the corners, with round ends
  auto texture = std::make_shared<engine::Texture2D>(n, n);
  std::vector<Color32> pixels(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = x + 0.5f - n * 0.5f, py = y + 0.5f - n * 0.5f;
      float a = 0;
      for (const float sign : {1.0f, -1.0f}) {
        // Distance to the segment along the diagonal (1, sign) between -end and end.
        const float along = std::clamp((px + sign * py) / std::sqrt(2.0f), -end * 0.7f, end * 0.7f);
        const float dx = px - along / std::sqrt(2.0f), dy = py - sign * along / std::sqrt(2.0f);
        // The larger of the two coverages, not their sum, keeps the crossing and its edges even.
        a = std::max(a, std::clamp(half - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f));
      }
      pixels[static_cast<size_t>(y) * n + x] = {255, 255, 255, static_cast<std::uint8_t>(a * 255)};
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
  // The cross is answered before the resources are asked, so it needs no packaged picture.
  if (name == kCloseIcon) return CrossSprite(128, 28);
  auto texture = engine::Resources::LoadTexture("icons/" + name);
  return texture ? engine::Sprite::Create(texture) : nullptr;
}

engine::GameObject* Node(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector2 centre,
                         Vector2 size) {
  engine::GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->SetAnchoredPosition(centre);
  g->rectTransform()->sizeDelta = size;
  return g;
}

engine::GameObject* Anchored(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector2 anchor,
                             Vector2 offset, Vector2 size) {
  engine::GameObject* g = Node(scene, name, parent, offset, size);
  g->rectTransform()->SetAnchors(anchor, anchor);
  return g;
}

engine::GameObject* Filling(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->Stretch();
  return g;
}

engine::UIImage* Rounded(engine::GameObject* g, engine::Color color, float radius) {
  auto* image = g->AddComponent<engine::UIImage>();
  // Drawn from the size g has now: set the size first, as a later resize does not redraw the
  // shape.
  image->sprite = RoundedSprite(g->rectTransform()->sizeDelta, radius);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

engine::UIImage* Picture(engine::GameObject* g, std::shared_ptr<engine::Sprite> sprite, engine::Color tint) {
  auto* image = g->AddComponent<engine::UIImage>();
  image->sprite = std::move(sprite);
  image->color = tint;
  image->preserveAspect = true;
  // An icon lies on top of its button's face and must let the pointer through to it.
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(engine::GameObject* g, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor alignment) {
  auto* label = g->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

engine::Button* BigButton(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector2 centre,
                          Vector2 size, engine::Color color, const std::string& icon, const std::string& caption) {
  const float radius = std::min(size.x, size.y) * 0.28f;
  engine::GameObject* g = Node(scene, name, parent, centre, size);
  auto* face = g->AddComponent<engine::UIImage>();
  face->sprite = ShapeSprite(size, radius, kLip);
  face->color = color;
  auto* button = g->AddComponent<engine::Button>();
  const bool both = !icon.empty() && !caption.empty();
  if (!icon.empty()) {
    // A 200 by 160 button with both parts gets an icon of side 80, raised by 19.2 to make room for
    // the caption; without a caption the side is 99.2. The extra kLip / 4 nudges it up because the
    // face sits above its lip.
    const float side = std::min(size.x, size.y) * (both ? 0.5f : 0.62f);
    Picture(Node(scene, "Icon", g->transform(), {0, (both ? size.y * 0.12f : 0) + kLip / 4}, {side, side}), Icon(icon));
  }
  if (!caption.empty()) {
    // At height 160 a caption under an icon gets size 43, and one on its own would get 67 but is
    // held at 46.
    const int fontSize = static_cast<int>(std::clamp(size.y * (both ? 0.27f : 0.42f), 22.0f, 46.0f));
    Label(Node(scene, "Caption", g->transform(), {0, both ? -size.y * 0.30f : 0}, {size.x - 16, fontSize * 1.4f}),
          caption, fontSize, engine::Color::White());
  }
  return button;
}

engine::Button* RoundButton(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector2 centre,
                            float diameter, engine::Color color, const std::string& icon) {
  engine::GameObject* g = Node(scene, name, parent, centre, {diameter, diameter});
  auto* face = g->AddComponent<engine::UIImage>();
  // The texture is taller by kLip so that the face left above the lip is as high as it is wide:
  // diameter 100 gives 100 by 110 pixels and a round face of 100.
  face->sprite = ShapeSprite({diameter, diameter + kLip}, diameter / 2, kLip);
  face->color = color;
  auto* button = g->AddComponent<engine::Button>();
  const float side = diameter * 0.58f;
  Picture(Node(scene, "Icon", g->transform(), {0, kLip / 4}, {side, side}), Icon(icon));
  return button;
}

}  // namespace UiKit
