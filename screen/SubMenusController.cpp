/*
 * Switches the paint screen between its tools and the sticker panel, and keeps the markers, lock
 * overlays and shade colours in line with that. The tool buttons show or hide the brush controls,
 * leave sticker mode if it is on, and mark themselves; drawTool_ remembers the last of them, so
 * CloseStickerPanel can go back to it. StickerMode is class-wide and is also read by the canvas's
 * pointer handler, which arms no stroke while it is set.
 */
#include "screen/SubMenusController.h"

#include <string>

#include "app/GlobalVariables.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/PaintSetUp.h"
#include "screen/ShadeButton.h"
#include "screen/Sticker.h"
#include "screen/StickersController.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;

namespace {

// Gives null for a null parent or an index out of range, so nested calls such as
// Child(Child(holder, i), 0) need no checks between them.
GameObject* Child(GameObject* g, int index) {
  if (!g || index < 0 || index >= g->transform()->childCount()) return nullptr;
  return g->transform()->GetChild(index)->gameObject();
}

void SetActive(GameObject* g, bool active) {
  if (g && g->activeSelf() != active) g->SetActive(active);
}

void ShowGroup(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  // Hidden controls must not catch the taps meant for what lies under them.
  group->blocksRaycasts = shown;
}

// Shows child `marker` of button `index` of the holder and hides it on every other button.
void MarkOne(GameObject* holder, int index) {
  if (!holder) return;
  const int n = holder->transform()->childCount();
  for (int i = 0; i < n; ++i) SetActive(Child(Child(holder, i), 0), false);
  // An index that matches no button leaves every marker hidden, so -1 clears the marking.
  SetActive(Child(Child(holder, index), 0), true);
}

// Only the value 1 locks; an index beyond the row counts as unlocked.
bool Locked(const std::vector<int>& row, int index) {
  return index >= 0 && index < static_cast<int>(row.size()) && row[static_cast<std::size_t>(index)] == 1;
}

// Runs the button's own listeners, so the item is chosen just as by a tap.
void PressButtonOf(GameObject* g) {
  if (auto* button = g ? g->GetComponent<engine::Button>() : nullptr)
    button->onClick.Invoke();
  else
    Log::Warning("SubMenusController: " + (g ? g->name : std::string("a missing item")) + " has no button to press");
}

}  // namespace

void SubMenusController::Start() {
  SetPalette(0);
  RefreshStickerLocks();
  // The flag belongs to the class, not to this object, so a value from an earlier visit to the
  // screen would otherwise still hold.
  StickerMode = false;
  ShadesShown = true;
  ShowBrushControls(false);
  MarkCurrentDrawMode(1);
}

void SubMenusController::PlayOn(engine::Animator* animator, const char* state) {
  if (animator)
    animator->Play(state);
  else
    Log::Warning(std::string("SubMenusController: no animator to play ") + state);
}

void SubMenusController::SetPalette(int index) {
  if (index < 0 || index >= static_cast<int>(palettes.size())) {
    Log::Warning("SubMenusController: there is no palette " + std::to_string(index) + ", the shades stay as they are");
    return;
  }
  const PaletteAsset& palette = palettes[static_cast<std::size_t>(index)];
  // A palette beyond the lock table has no row, and all its shades then show without a lock.
  const std::vector<int>* row = index < GlobalVariables::kPaletteCount
                                    ? &GlobalVariables::shadesLockIndices[static_cast<std::size_t>(index)]
                                    : nullptr;
  const int n = shadesHolder ? shadesHolder->transform()->childCount() : 0;
  for (int s = 0; s < n; ++s) {
    GameObject* shade = Child(shadesHolder, s);
    auto* id = shade->GetComponent<ShadeButton>();
    // The ShadeButton's number comes before the place in the tree: the fifth child with shade 3
    // gets colour 3 and lock 3. Without that component the child index is used.
    const int position = id ? id->shade : s;
    if (auto* image = shade->GetComponent<engine::Graphic>();
        image && position >= 0 && position < static_cast<int>(palette.color.size()))
      image->color = palette.color[static_cast<std::size_t>(position)];
    // The overlays follow the lock row of the palette shown, so a shade is offered free exactly where it is.
    SetActive(Child(shade, 1), row && Locked(*row, position));
  }
  // Remembers the palette shown, and is reached only for a valid index, so a refused call leaves
  // it alone.
  GlobalVariables::colorToUnlock = index;
}

// On a sticker button the lock is child 0; on a shade button it is child 1, because child 0 there
// is the selection marker.
void SubMenusController::RefreshStickerLocks() {
  const int n = stickerButtonsHolder ? stickerButtonsHolder->transform()->childCount() : 0;
  for (int i = 0; i < n; ++i)
    SetActive(Child(Child(stickerButtonsHolder, i), 0), Locked(GlobalVariables::stickersLockIndices, i));
}

// The index is 0 for stickers, 1 for fill, 2 for brush and 3 for eraser. Only 1 to 3 are stored,
// so opening the sticker panel from the brush leaves drawTool_ at 2.
void SubMenusController::MarkCurrentDrawMode(int index) {
  if (index >= 1 && index <= 3) drawTool_ = index;
  for (std::size_t i = 0; i < butonIcons.size(); ++i)
    if (butonIcons[i])
      butonIcons[i]->color = static_cast<int>(i) == index ? engine::ToColor(kHighlight) : engine::Color::White();
  for (std::size_t i = 0; i < toolMarkers.size(); ++i) SetActive(toolMarkers[i], static_cast<int>(i) == index);
}

void SubMenusController::MarkShade(int index) { MarkOne(shadesHolder, index); }
void SubMenusController::MarkColor(int index) { MarkOne(colorsHolder, index); }
void SubMenusController::MarkBrushe(int index) { MarkOne(brushesHolder, index); }

// Switches the Sticker components and not their objects, so the stickers stay visible while
// another tool is in use.
void SubMenusController::SetStickersDragEnabled(bool enabled) {
  if (!stickersHolder) return;
  for (const auto& child : stickersHolder->children())
    if (auto* drag = child->GetComponent<Sticker>()) drag->SetEnabled(enabled);
}

void SubMenusController::StickersButton() {
  PlayOn(colorsAndBrushes, "HideColorsAndBrushes");
  PlayOn(stickers, "ShowStickers");
  StickerMode = true;
  // Turned off so that dragging a sticker does not paint on the picture beneath it.
  if (paintEngine) paintEngine->drawEnabled = false;
  SetStickersDragEnabled(true);
  if (stickersHolder && !stickersHolder->children().empty())
    StickersController::SelectSticker(stickersHolder->children().back().get());
  MarkCurrentDrawMode(0);
}

void SubMenusController::ShowBrushControls(bool shown) {
  ShowGroup(brushControlls, shown);
  ShowGroup(brushBitmaps, shown);
}

void SubMenusController::LeaveStickerMode() {
  // The tool buttons call this every time, and without the check each press would replay the panel
  // animations.
  if (!StickerMode) return;
  PlayOn(stickers, "HideStickers");
  PlayOn(colorsAndBrushes, "ShowColorsAndBrushes");
  StickerMode = false;
  SetStickersDragEnabled(false);
  StickersController::SelectSticker(nullptr);
}

void SubMenusController::FloodFillButton() {
  ShowBrushControls(false);
  LeaveStickerMode();
  MarkCurrentDrawMode(1);
}

void SubMenusController::BrushButton() {
  ShowBrushControls(true);
  // Tested before LeaveStickerMode, which clears the flag.
  if (StickerMode) {
    LeaveStickerMode();
    ShadesShown = true;
  }
  MarkCurrentDrawMode(2);
}

// Returns true only when a panel was open, so a caller can tell whether there was anything to
// close. Each branch first switches the menu as the tool's button does, then has the paint set-up
// prepare the same tool. With no set-up found the panel still closes.
bool SubMenusController::CloseStickerPanel() {
  if (!StickerMode) return false;
  PaintSetUp* setUp = nullptr;
  if (GameObject* g = engine().Find("PaintSetUpManager")) setUp = g->GetComponent<PaintSetUp>();
  if (!setUp) Log::Warning("SubMenusController: no paint set-up on PaintSetUpManager, the brush stays as it was");
  if (drawTool_ == 2) {
    BrushButton();
    if (setUp) setUp->SetUpBitmapBrush();
  } else if (drawTool_ == 3) {
    EraserButton();
    if (setUp) setUp->SetUpEraser();
  } else {
    FloodFillButton();
    if (setUp) setUp->SetUpFloodFillBrush();
  }
  return true;
}

void SubMenusController::EraserButton() {
  ShowGroup(brushControlls, true);
  // The eraser shares the brush controls but has no use for the choice of brush bitmaps.
  ShowGroup(brushBitmaps, false);
  if (StickerMode) {
    LeaveStickerMode();
    ShadesShown = true;
  }
  MarkCurrentDrawMode(3);
}

void SubMenusController::DeleteButton() {
  if (GameObject* g = engine().Find("PaintSetUpManager"); PaintSetUp* setUp = g ? g->GetComponent<PaintSetUp>() : nullptr)
    setUp->SetUpQuadPaint();
  else
    Log::Warning("SubMenusController: no paint set-up on PaintSetUpManager, the paper stays");
  // The history goes before the stickers are destroyed below, since its steps refer to them.
  if (undo)
    undo->ClearSteps();
  else
    Log::Warning("SubMenusController: no undo manager, the history stays");
  if (stickersHolder)
    for (const auto& child : stickersHolder->children()) engine().Destroy(child.get());
  StickersController::SelectSticker(nullptr);
  // In sticker mode drawing has to be off, whatever state the new paper left it in.
  if (StickerMode && paintEngine) paintEngine->drawEnabled = false;
}

// ShadesShown makes this and ShadesOut take turns, so a repeated call does not start the animation
// again.
void SubMenusController::ShadesIn() {
  if (!ShadesShown) return;
  PlayOn(colorsAndBrushes, "ShadesIn");
  ShadesShown = false;
}

void SubMenusController::ShadesOut() {
  if (ShadesShown) return;
  PlayOn(colorsAndBrushes, "ShadesOut");
  ShadesShown = true;
}

// Only sets a target and raises a flag for ColorsPositionUpdate; the strip is not moved here. The
// step counts from where the strip is now, not from the last target. With an arrowStep of 300 and
// a stripLimit of 500, a strip at 400 would reach 700 and is held at 500.
void SubMenusController::ColorsButtonLeft() {
  if (!colorsHolder) return;
  engine::Vector3 p = colorsHolder->transform()->localPosition;
  p.x += arrowStep;
  if (p.x > stripLimit) p = {stripLimit, 0, 0};
  ColorsPositionUpdate::target = p;
  ColorsPositionUpdate::targetUpdated = true;
}

void SubMenusController::ColorsButtonRight() {
  if (!colorsHolder) return;
  engine::Vector3 p = colorsHolder->transform()->localPosition;
  p.x -= arrowStep;
  // The mirror of the left limit: a strip at -400 with the same numbers stops at -500.
  if (p.x < -stripLimit) p = {-stripLimit, 0, 0};
  ColorsPositionUpdate::target = p;
  ColorsPositionUpdate::targetUpdated = true;
}

void SubMenusController::UnlockCurrentShade() {
  GameObject* shade = Child(shadesHolder, GlobalVariables::shadeToUnlock);
  if (!shade) {
    Log::Warning("SubMenusController: there is no shade " + std::to_string(GlobalVariables::shadeToUnlock) + " to unlock");
    return;
  }
  // Only the overlay changes here, not the lock table, so SetPalette shows the lock again if the
  // row still holds a 1.
  SetActive(Child(shade, 1), false);
  PressButtonOf(shade);
}

void SubMenusController::UnlockCurrentSticker() {
  Log::Info("Sticker to unlcok: " + std::to_string(GlobalVariables::stickerToUnlock));
  GameObject* button = Child(stickerButtonsHolder, GlobalVariables::stickerToUnlock);
  if (!button) {
    Log::Warning("SubMenusController: there is no sticker button " + std::to_string(GlobalVariables::stickerToUnlock));
    return;
  }
  // Hidden before the press, so the button is already without its lock when its listeners run.
  SetActive(Child(button, 0), false);
  PressButtonOf(button);
}
