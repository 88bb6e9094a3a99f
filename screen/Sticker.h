#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Collider.h"
#include "paint/undo/UStep.h"

// On every placed sticker: a press with the mouse or the first finger selects it, a drag start records its
// transform for undo, and dragging the selected sticker moves it under the pointer, but only while the pointer
// is over the canvas, so it can never leave the picture.
class Sticker : public engine::Component {
public:
  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override {
    return engine::kPointerDown | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
  }
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;

private:
  engine::RaycastHit hit;
  std::shared_ptr<Tinctor::UStep> stickerUndoStep;
};
