#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "screen/PaletteAsset.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class UIImage;
}  // namespace engine

namespace Tinctor {
class Tinctor;
class PaintUndoManager;
}

// The paint screen's side menus on "Canvas/SubMenus": the tool buttons (stickers, fill, brush), the shade
// strip of the chosen palette, the palette strip and its arrows, the brush family buttons, the sticker buttons
// with their lock overlays, and the delete button. Children of a shade button: 0 its selection marker, 1 its
// lock overlay; of a sticker button: 0 its lock overlay; of palette and brush family buttons: 0 the marker.
class SubMenusController : public engine::Component {
public:
  // The active tool's icon colour; the others are white.
  static constexpr engine::Color32 kHighlight{203, 255, 0, 255};
  // One arrow press moves the palette strip arrowStep along x; its x stays within ±stripLimit. The defaults suit
  // two rows of six palettes under a window three wide; the scene sets others for other strips.
  static constexpr float kArrowStep = 75;
  static constexpr float kStripLimit = 135;
  float arrowStep = kArrowStep;
  float stripLimit = kStripLimit;

  Tinctor::Tinctor* paintEngine = nullptr;
  // The canvas's undo history, set by the scene: the delete button clears it.
  Tinctor::PaintUndoManager* undo = nullptr;
  engine::GameObject* stickersHolder = nullptr;
  engine::CanvasGroup* brushControlls = nullptr;
  engine::CanvasGroup* brushBitmaps = nullptr;
  engine::Animator* colorsAndBrushes = nullptr;
  engine::Animator* stickers = nullptr;
  engine::GameObject* stickerButtonsHolder = nullptr;
  engine::GameObject* shadesHolder = nullptr;
  std::vector<PaletteAsset> palettes;
  engine::GameObject* colorsHolder = nullptr;
  engine::GameObject* brushesHolder = nullptr;
  // 0 stickers, 1 fill, 2 brush.
  std::vector<engine::UIImage*> butonIcons;
  // Shown behind the active tool's button, in the order of butonIcons (optional).
  std::vector<engine::GameObject*> toolMarkers;
  static inline bool StickerMode = false;
  bool ShadesShown = true;

  // Called once: palette 0, the fill tool marked, brush controls hidden, sticker panel down.
  void Start() override;

  // Colours the shade buttons from palette index and shows the lock overlays of its lock row.
  void SetPalette(int index);
  // Highlights tool icon index (0 stickers, 1 fill, 2 brush).
  void MarkCurrentDrawMode(int index);
  // Shows the selection marker of button index alone, in the shade, palette or brush family strip.
  void MarkShade(int index);
  void MarkColor(int index);
  void MarkBrushe(int index);

  // Tool buttons: the sticker panel (drawing off, the placed stickers draggable, the last one selected),
  // the fill bucket, the brush (with its family and size controls).
  void StickersButton();
  void FloodFillButton();
  void BrushButton();
  // The back key on the open sticker panel: back to the tool used before it, as if its button were tapped.
  // Returns false, doing nothing, while the panel is closed.
  bool CloseStickerPanel();

  // The eraser tool: the size slider shows, the brush families do not.
  void EraserButton();
  // Fresh paper, an empty history and no stickers; in sticker mode drawing stays off.
  void DeleteButton();
  // Tucks the shade strip in / brings it out again.
  void ShadesIn();
  void ShadesOut();
  // Ask the palette strip to glide one step right (left arrow) or left (right arrow), within its limits.
  void ColorsButtonLeft();
  void ColorsButtonRight();

  // After a rewarded video: hide the overlay of shade GlobalVariables::shadeToUnlock (sticker stickerToUnlock)
  // and press its button for the child.
  void UnlockCurrentShade();
  void UnlockCurrentSticker();

  // Turns the drag handlers of the placed stickers on or off.
  void SetStickersDragEnabled(bool enabled);
  // Shows the overlay of each sticker button exactly where GlobalVariables::stickersLockIndices is 1.
  void RefreshStickerLocks();

private:
  void ShowBrushControls(bool shown);
  void LeaveStickerMode();
  void PlayOn(engine::Animator* animator, const char* state);

  // The drawing tool last marked: 1 fill, 2 brush, 3 eraser.
  int drawTool_ = 1;
};
