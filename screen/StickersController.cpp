/*
 * Places, changes and removes stickers as children of its own object, and records each action as
 * an undo step. Scaling and rotating run as routines that act on the class-wide selection and
 * share the flag canTransfrom, so clearing it once ends whichever is running. A transform step has
 * to be recorded before the change it is meant to undo.
 */
#include "screen/StickersController.h"

#include <string>

#include "app/Autosave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "paint/undo/PaintUndoManager.h"

using engine::GameObject;
using engine::Log;

namespace {

constexpr float kStepSeconds = 0.02f;

}  // namespace

Tinctor::PaintUndoManager* StickersController::UndoManagerFor(GameObject* holder) {
  GameObject* parent = holder ? holder->parent() : nullptr;
  return parent ? parent->GetComponent<Tinctor::PaintUndoManager>() : nullptr;
}

// Copies the values as they are at the call, so later changes of the sticker do not reach the
// step.
std::shared_ptr<Tinctor::UStep> StickersController::TransformStep(GameObject* sticker) {
  auto step = std::make_shared<Tinctor::UStep>();
  step->type = Tinctor::StepType::StickerTransformed;
  step->sticker = sticker;
  const engine::Transform* t = sticker->transform();
  step->stickerLocalPos = t->localPosition.xy();
  step->stickerScale = t->localScale;
  step->stickerRotation = t->rotation();
  return step;
}

// The manager is looked up at each call, on the parent of this object. Without one the action
// itself still stands, but it cannot be undone.
void StickersController::Record(std::shared_ptr<Tinctor::UStep> step) {
  stickerUndoStep = step;
  if (Tinctor::PaintUndoManager* undo = UndoManagerFor(gameObject()))
    undo->AddStep(std::move(step));
  else
    Log::Warning("StickersController: no undo manager on the holder's parent, the sticker step is not kept");
}

// Counts by each child's own active flag, so a deleted sticker, which is only hidden, makes room
// for a new one.
std::size_t StickersController::ShownStickers() const {
  std::size_t shown = 0;
  for (const auto& child : gameObject()->children()) shown += child->activeSelf();
  return shown;
}

bool StickersController::IsFull() const { return ShownStickers() >= app::kMaxStickers; }

bool StickersController::InstantiateSticker(const std::shared_ptr<engine::Sprite>& s) {
  if (!stickerPrefab) {
    Log::Error("StickersController: no sticker template, nothing is placed");
    return false;
  }
  if (IsFull()) {
    Log::Info("StickersController: the picture already shows " + std::to_string(app::kMaxStickers) +
              " stickers, no more are placed");
    return false;
  }
  // The new sticker becomes a child of the holder, and the resets below are local to it, so it
  // starts at the holder's origin whatever the template holds.
  clone = engine().Instantiate(stickerPrefab, transform());
  if (!clone) return false;
  engine::Transform* t = clone->transform();
  t->localRotation = engine::Quaternion::Identity();
  t->localScale = {1, 1, 1};
  t->localPosition = {0, 0, 0};
  if (auto* image = clone->GetComponent<engine::UIImage>()) image->sprite = s;
  SelectSticker(clone);
  auto step = std::make_shared<Tinctor::UStep>();
  step->type = Tinctor::StepType::StickerPlaced;
  step->sticker = clone;
  Record(std::move(step));
  return true;
}

void StickersController::AddTransformUndoStep() {
  if (currentSticker) Record(TransformStep(currentSticker));
}

// The one step recorded here covers the whole hold: a button held for a second makes about 50
// changes, yet a single undo step holds the transform from before the first.
void StickersController::StartTransform(const char* name, engine::Routine (StickersController::*routine)()) {
  if (!currentSticker) return;
  AddTransformUndoStep();
  StartCoroutine(name, (this->*routine)());
}

void StickersController::ScaleUp() { StartTransform("ScaleUpCrtn", &StickersController::ScaleUpCrtn); }
void StickersController::ScaleDown() { StartTransform("ScaleDownCrtn", &StickersController::ScaleDownCrtn); }
void StickersController::RotateLeft() { StartTransform("RotateLeftCrtn", &StickersController::RotateLeftCrtn); }
void StickersController::RotateRight() { StartTransform("RotateRightCrtn", &StickersController::RotateRightCrtn); }

// The routine sees the cleared flag when it next wakes, so it makes no further change after this.
void StickersController::StopCoroutineStuff() { canTransfrom = false; }

void StickersController::OnApplicationPause(bool paused) {
  if (paused) canTransfrom = false;
}

// The limit is tested before a change, not after it, so the last one may pass it: with scaleMax 2
// and scaleFactor 0.05 each change is 0.04, and 1.99 becomes 2.03 before the routine ends.
engine::Routine StickersController::ScaleUpCrtn() {
  canTransfrom = true;
  while (canTransfrom && currentSticker) {
    // Fetched anew in each round, because the selection may change or end during the wait.
    engine::Vector3& s = currentSticker->transform()->localScale;
    if (!(s.x < scaleMax)) co_return;
    s.x += 0.8f * scaleFactor;
    s.y += 0.8f * scaleFactor;
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

engine::Routine StickersController::ScaleDownCrtn() {
  canTransfrom = true;
  while (canTransfrom && currentSticker) {
    engine::Vector3& s = currentSticker->transform()->localScale;
    // Only x is compared, as both axes change by the same amount.
    if (!(s.x > scaleMin)) co_return;
    s.x -= 0.8f * scaleFactor;
    s.y -= 0.8f * scaleFactor;
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

engine::Routine StickersController::RotateLeftCrtn() {
  canTransfrom = true;
  while (canTransfrom && currentSticker) {
    engine::Transform* t = currentSticker->transform();
    // Each turn is multiplied onto the last and there is no limit: with a rotateAngle of 2, ten
    // rounds turn the sticker by 20 degrees.
    t->localRotation = t->localRotation * engine::Quaternion::Euler(0, 0, static_cast<float>(rotateAngle));
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

engine::Routine StickersController::RotateRightCrtn() {
  canTransfrom = true;
  while (canTransfrom && currentSticker) {
    engine::Transform* t = currentSticker->transform();
    // The same turn as in RotateLeftCrtn with the sign reversed, so equal numbers of rounds cancel
    // out.
    t->localRotation = t->localRotation * engine::Quaternion::Euler(0, 0, -static_cast<float>(rotateAngle));
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

void StickersController::Done() {
  if (currentSticker) SelectSticker(nullptr);
}

void StickersController::DeleteSelectedSticker() {
  if (!currentSticker) return;
  // Kept in a local because deselecting clears currentSticker, while the step below still needs
  // the object.
  GameObject* sticker = currentSticker;
  // Hidden rather than destroyed, since the recorded step refers to this object.
  sticker->SetActive(false);
  SelectSticker(nullptr);
  auto step = std::make_shared<Tinctor::UStep>();
  step->type = Tinctor::StepType::StickerDeleted;
  step->sticker = sticker;
  Record(std::move(step));
}
