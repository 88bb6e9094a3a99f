/*
 * Keeps a button's tappable state and its icon's opacity in step with the undo history, re-reading
 * the step count after each reported change.
 */
#include "screen/UndoButtonLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "paint/undo/PaintUndoManager.h"

void UndoButtonLook::Start() {
  if (undo) undo->AddHistoryListener(alive_, [this] { Refresh(); });
  Refresh();
}

void UndoButtonLook::Refresh() {
  if (!undo || !button) return;
  const bool canUndo = undo->StepCount() > 0;
  button->interactable = canUndo;
  if (icon) icon->color.a = canUndo ? 1.0f : kDimmedAlpha;
}
