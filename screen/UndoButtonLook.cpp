#include "screen/UndoButtonLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "paint/undo/PaintUndoManager.h"

void UndoButtonLook::Update() {
  if (!undo || !button) return;
  const bool canUndo = undo->StepCount() > 0;
  button->interactable = canUndo;
  if (icon) icon->color.a = canUndo ? 1.0f : kDimmedAlpha;
}
