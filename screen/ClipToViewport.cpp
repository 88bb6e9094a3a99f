/*
 * Fades and disables the children of a scrolling container as they leave this object's rectangle.
 * Each update compares axis-aligned world boxes of the view and of the child, then writes the
 * result to the child's CanvasGroup.
 */
#include "screen/ClipToViewport.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
};

// Takes the extremes of the corners, so a rotated rectangle yields the larger upright box around
// it.
Box WorldBox(const engine::RectTransform& r) {
  const auto c = r.GetWorldCorners();
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

}  // namespace

void ClipToViewport::Start() {
  if (!content) return;
  for (const auto& child : content->gameObject()->children())
    if (!child->GetComponent<engine::CanvasGroup>()) child->AddComponent<engine::CanvasGroup>();
  // Applied at once, so the children don't wait for the next update to get their fade.
  Update();
}

void ClipToViewport::Update() {
  if (!content || !rectTransform()) return;
  const Box view = WorldBox(*rectTransform());
  for (const auto& child : content->gameObject()->children()) {
    auto* group = child->GetComponent<engine::CanvasGroup>();
    engine::RectTransform* r = child->rectTransform();
    if (!group || !r) continue;
    const Box b = WorldBox(*r);
    const float w = b.x1 - b.x0, h = b.y1 - b.y0;
    // Clamped at zero because boxes that lie apart give a negative overlap.
    const float inX = std::max(0.0f, std::min(b.x1, view.x1) - std::max(b.x0, view.x0));
    const float inY = std::max(0.0f, std::min(b.y1, view.y1) - std::max(b.y0, view.y0));
    // A 100 by 50 child with 20 of its width outside shows 0.8 and gets alpha 0.512. A child
    // without area counts as hidden, which also avoids dividing by zero.
    const float shown = w > 0 && h > 0 ? (inX / w) * (inY / h) : 0;
    const bool whole = shown >= 1 - tolerance;
    // Fades out quickly, so a half-covered button reads as leaving rather than as a button.
    group->alpha = whole ? 1.0f : shown * shown * shown;
    group->interactable = whole;
    group->blocksRaycasts = whole;
  }
}
