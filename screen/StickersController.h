#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Texture.h"
#include "paint/StickerSelection.h"
#include "paint/undo/UStep.h"

namespace engine {
class GameObject;
}

namespace Tinctor {
class PaintUndoManager;
}

// The stickers of the paint screen, on "Canvas/Paint/PaintPanel/StickersHolder", the parent of every placed
// sticker: places, selects, scales, rotates and deletes them, recording each action with the undo manager on
// the holder's parent. The selection is class-wide and lives in the paint level (Tinctor::StickerSelection),
// so that the undo history selects through it too.
class StickersController : public engine::Component {
public:
  // A sticker: an image with a Sticker component whose first child is the selection frame.
  engine::ObjectTemplate stickerPrefab;
  // Each step of a scale routine changes the scale by 0.8 × scaleFactor.
  float scaleFactor = 0;
  // Degrees turned by each step of a rotate routine.
  std::int32_t rotateAngle = 0;
  // Scaling up stops once the x scale is no longer below scaleMax, scaling down once it is no longer above scaleMin.
  float scaleMax = 0;
  float scaleMin = 0;
  // Keeps a running scale or rotate routine going.
  bool canTransfrom = false;

  // The selected sticker, or none.
  static inline engine::GameObject*& currentSticker = Tinctor::StickerSelection::currentSticker;

  // Hides the frame of the selected sticker, selects sticker (none when null) and shows its frame.
  static void SelectSticker(engine::GameObject* sticker) { Tinctor::StickerSelection::SelectSticker(sticker); }

  // Places a new sticker showing s at the holder's origin at scale 1, selects it and records it. Refused
  // (false, nothing placed) once the picture shows app::kMaxStickers stickers.
  bool InstantiateSticker(const std::shared_ptr<engine::Sprite>& s);
  // The stickers the picture shows (deleted ones stay hidden for undo and do not count).
  std::size_t ShownStickers() const;
  bool IsFull() const;
  // Record a transform step for the selected sticker and start the routine of the same name + "Crtn";
  // nothing without a selected sticker.
  void ScaleUp();
  void ScaleDown();
  void RotateLeft();
  void RotateRight();
  // Ends a running scale or rotate routine (the release of its button).
  void StopCoroutineStuff();
  // Deselects.
  void Done();
  // Hides the selected sticker (undo can show it again), deselects and records the deletion.
  void DeleteSelectedSticker();
  // Records the selected sticker's transform as it is now.
  void AddTransformUndoStep();

  // One change every 0.02 s, the first at once, while canTransfrom (and, for scaling, within the limit).
  engine::Routine ScaleUpCrtn();
  engine::Routine ScaleDownCrtn();
  engine::Routine RotateLeftCrtn();
  engine::Routine RotateRightCrtn();

  // A pause stops a running transform, so a sticker does not keep growing while the app is away.
  void OnApplicationPause(bool paused) override;

  // The step a sticker's transform gives before a change (type -2).
  static std::shared_ptr<Tinctor::UStep> TransformStep(engine::GameObject* sticker);
  // The undo manager that records for stickers under holder: the one on the holder's parent.
  static Tinctor::PaintUndoManager* UndoManagerFor(engine::GameObject* holder);

private:
  void Record(std::shared_ptr<Tinctor::UStep> step);
  void StartTransform(const char* name, engine::Routine (StickersController::*routine)());

  std::shared_ptr<Tinctor::UStep> stickerUndoStep;
  engine::GameObject* clone = nullptr;
};
