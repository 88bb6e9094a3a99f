/*
 * Lets a placed sticker be selected and dragged. The press selects, the start of the drag hands
 * the old transform to the undo manager, and each drag event then moves the sticker if it is still
 * the selected one.
 */
#include "screen/Sticker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Physics.h"
#include "paint/undo/PaintUndoManager.h"
#include "screen/StickersController.h"

void Sticker::OnPointerDown(const engine::PointerEventData& eventData) {
  if (eventData.pointerId <= 0) StickersController::SelectSticker(gameObject());
}

void Sticker::OnBeginDrag(const engine::PointerEventData&) {
  // Taken before OnDrag changes the position, so the step holds the place to go back to.
  stickerUndoStep = StickersController::TransformStep(gameObject());
  if (Tinctor::PaintUndoManager* undo = StickersController::UndoManagerFor(gameObject()->parent()))
    undo->AddStep(stickerUndoStep);
  else
    engine::Log::Warning("Sticker: no undo manager above the sticker, the move is not kept");
}

void Sticker::OnDrag(const engine::PointerEventData& eventData) {
  if (StickersController::currentSticker != gameObject() || eventData.pointerId > 0) return;
  const engine::CameraView view = engine::Camera::MainView(engine());
  const engine::Vector3 screen{eventData.position.x, eventData.position.y, 0};
  // When the ray hits nothing, the sticker stays where the last hit put it.
  if (!engine::Physics::Raycast(engine(), view.ScreenPointToRay(screen), hit)) return;
  engine::Transform* t = transform();
  t->SetPosition(view.ScreenToWorldPoint(screen));
  t->localPosition.z = 0;
}
