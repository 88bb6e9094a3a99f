/*
 * Turns the paint screen's choices into calls on one shared paint engine. Each tool method starts
 * with an engine brush setter, then lays the mode's switches for that tool over it, and the brush
 * and eraser finish with their own stamp spacing and effects. The chosen family, size step, colour
 * and shade are kept in members, so a change to one can set the tool up again from the rest.
 * Canvas set-up is separate: the filter mode goes into the engine first, then fresh paper, then
 * the mask if the mode has one.
 */
#include "screen/PaintSetUp.h"

#include <cmath>
#include <iterator>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "paint/PaintUtils.h"
#include "paint/tools/FillChoice.h"
#include "screen/SubMenusController.h"

using engine::Log;

namespace {

// A mode this screen does not know gets blank paper (SelectGameMode), so its tools work as on blank paper.
Tinctor::Tools::PaintMode CurrentPaintMode() {
  const std::string& mode = GlobalVariables::gameMode;
  if (mode == "Mandala") return Tinctor::Tools::PaintMode::Mandala;
  if (mode == "Magic") return Tinctor::Tools::PaintMode::Magic;
  return Tinctor::Tools::PaintMode::Blank;
}

// Runs after the engine's brush setter in each tool method, so where both set the same switch, the
// mode's choice stands.
void ApplyToolChoice(Tinctor::Tools::PaintTool tool, Tinctor::Tinctor& engine) {
  Tinctor::Tools::ApplyChoice(Tinctor::Tools::ChoiceFor(CurrentPaintMode(), tool), engine);
}

}  // namespace

// The order matters: the families and the size step must be in place before a brush is looked up,
// and the colour before the fill bucket takes it.
void PaintSetUp::Start() {
  bmps = {bmp1, bmp2, bmp3, bmp4, bmp5, bmp6, bmp7, bmp8, bmp9, bmp10, bmp11, bmp12};
  bmpsIndex = 0;
  UpdateBmpIndex();
  currentBrush = BrushForCurrentSize();
  currentColor = engine::ToColor(kStartColor);
  engine::GameObject* shades = subMenus ? subMenus->shadesHolder : nullptr;
  // The first shade counts as chosen from the start, so a palette change before any tap has a
  // button to read its colour from. With no shades it stays null, which ChangeColor ignores.
  currentShade = shades && shades->transform()->childCount() > 0 ? shades->transform()->GetChild(0)->gameObject() : nullptr;
  if (!currentShade) Log::Warning("PaintSetUp: no shade buttons in the side menus");
  SetUpFloodFillBrush();
  SelectGameMode();
}

SubMenusController* PaintSetUp::SubMenus() const {
  if (!subMenus) Log::Warning("PaintSetUp: no side menus");
  return subMenus;
}

std::shared_ptr<engine::Texture2D> PaintSetUp::BrushForCurrentSize() const { return BrushFor(bmpsIndex); }

std::shared_ptr<engine::Texture2D> PaintSetUp::BrushFor(int family) const {
  // Sprites run from largest to smallest while the slider grows, so the step is mirrored: step 0
  // takes sprite 4, step 4 takes sprite 0.
  const int sprite = kSizeSteps - 1 - bmpIndex;
  // A step beyond the slider's range ends here too: step 5 would give sprite -1. The eraser's
  // lookup shares this fallback and then gets the current brush image.
  if (family < 0 || family >= static_cast<int>(bmps.size()) || sprite < 0 ||
      sprite >= static_cast<int>(bmps[static_cast<std::size_t>(family)].size()) ||
      !bmps[static_cast<std::size_t>(family)][static_cast<std::size_t>(sprite)]) {
    Log::Error("PaintSetUp: brush family " + std::to_string(family) + " has no sprite " + std::to_string(sprite) +
               ", the brush stays as it is");
    return currentBrush;
  }
  return Tinctor::PaintUtils::ConvertSpriteToTexture2DForBmp(
      *bmps[static_cast<std::size_t>(family)][static_cast<std::size_t>(sprite)]);
}

namespace {

// How a family's stamps go down: apart by spacing times the image's width along the stroke; blended by the
// image's alpha (soft edges, see-through bubbles) or painted solid.
struct FamilyStyle {
  float spacing;
  bool blend;
};

// Stamps a little more than their width apart; brushes close enough that their edges run smooth (the chisel
// marker closest, or its corners show as teeth on a fast stroke).
constexpr FamilyStyle kFamilyStyles[] = {
    {1.2f, false},  {1.2f, false},   {1.2f, false}, {1.2f, false},   {1.2f, false},  {1.2f, true},
    {0.125f, true}, {0.2f, false},   {0.04f, false}, {0.33f, false}, {0.1f, false},  {0.125f, true},
};
constexpr float kEraserSpacing = 0.125f;

}  // namespace

// Must follow SetBitmapBrush, because the distances are scaled by the width of the brush in the
// engine. At a width of 64, family 0 is spaced 76.8 apart, family 8 only 2.56, and the rainbow
// length is 512.
void PaintSetUp::ApplyFamilyStyle() {
  // A family index outside the table gets close, unblended stamps instead of reading past its end.
  const FamilyStyle style = bmpsIndex >= 0 && bmpsIndex < static_cast<int>(std::size(kFamilyStyles))
                                ? kFamilyStyles[bmpsIndex]
                                : FamilyStyle{0.125f, false};
  paintEngine->useAdditiveColors = style.blend;
  paintEngine->strokeSpacing = style.spacing * static_cast<float>(paintEngine->customBrushWidth);
  paintEngine->rainbowStroke = bmpsIndex == kRainbowFamily;
  paintEngine->rainbowLength = 8.0f * static_cast<float>(paintEngine->customBrushWidth);
  paintEngine->glitterStroke = bmpsIndex == kGlitterFamily;
}

void PaintSetUp::SetUpQuadPaint() {
  if (!paintEngine) {
    Log::Error("PaintSetUp: no paint engine, the paper is not set up");
    return;
  }
  // The paper takes whatever filter the engine holds now, so callers that want another one set
  // filterMode before this.
  paintEngine->SetMandalaTexture(GenerateColoredTex(kPaperSize, kPaperSize, engine::ToColor(kPaperColor)),
                                 paintEngine->filterMode);
}

std::shared_ptr<engine::Texture2D> PaintSetUp::GenerateColoredTex(int width, int height, engine::Color c) {
  auto tex = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  // Width is widened before the multiplication, so the pixel count is not computed in int.
  tex->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(width) * height, c));
  tex->Apply();
  tex->filterMode = engine::FilterMode::Point;
  return tex;
}

void PaintSetUp::SetUpFloodFillBrush() {
  if (!paintEngine) return;
  paintEngine->SetFloodFIllBrush(currentColor, true);
  paintEngine->canDrawOnBlack = false;
  // The bucket's switches come from the mode alone, never from the tool used before.
  ApplyToolChoice(Tinctor::Tools::PaintTool::Fill, *paintEngine);
}

void PaintSetUp::SetUpBitmapBrush() {
  if (!paintEngine) return;
  erasing = false;
  maskForBrush = GlobalVariables::gameMode != "Blank";
  paintEngine->SetBitmapBrush(currentBrush, Tinctor::BrushProperties::Default, false, false, currentColor,
                              maskForBrush, true, nullptr);
  ApplyToolChoice(Tinctor::Tools::PaintTool::Brush, *paintEngine);
  // Set after the tool choice so that the family's own mode, stamp or custom brush, is the one
  // that stays.
  paintEngine->drawMode = currentDrawMode;
  ApplyFamilyStyle();
}

// Leaves currentBrush and currentDrawMode untouched, so SetUpBitmapBrush can bring the brush back
// afterwards.
void PaintSetUp::SetUpEraser() {
  if (!paintEngine) return;
  erasing = true;
  // The lines of a drawing lie over the canvas (or are paper in it), so paper under them gives them back too;
  // black paint must go as well, so black does not stop it.
  paintEngine->SetBitmapBrush(BrushFor(kEraserFamily), Tinctor::BrushProperties::Clear, false, true, currentColor,
                              false, true, nullptr);
  paintEngine->clearColor = kPaperColor;
  ApplyToolChoice(Tinctor::Tools::PaintTool::Eraser, *paintEngine);
  paintEngine->drawMode = Tinctor::DrawMode::CustomBrush;
  paintEngine->strokeSpacing = kEraserSpacing * static_cast<float>(paintEngine->customBrushWidth);
  // ApplyFamilyStyle is not run for the eraser, so effects left on by a rainbow or glitter family
  // are switched off here.
  paintEngine->rainbowStroke = false;
  paintEngine->glitterStroke = false;
}

// The palette goes in first because ChangeColor reads the colour from the shade's image.
void PaintSetUp::ChangePalette(int index) {
  if (SubMenusController* menus = SubMenus()) menus->SetPalette(index);
  ChangeColor(currentShade);
}

void PaintSetUp::ChangeColor(engine::GameObject* go) {
  if (!go) return;
  engine::Transform* t = go->transform();
  engine::GameObject* chosen = go;
  // The second child of a shade button is its lock, and the shade is locked while that child is
  // active. A button with fewer children counts as unlocked.
  engine::Transform* lock = t->childCount() > 1 ? t->GetChild(1) : nullptr;
  if (lock && lock->gameObject()->activeSelf() && t->parent() && t->parent()->childCount() > 0) {
    chosen = t->parent()->GetChild(0)->gameObject();
    if (SubMenusController* menus = SubMenus()) menus->MarkShade(0);
  }
  auto* image = chosen->GetComponent<engine::Graphic>();
  if (!image) {
    Log::Warning("PaintSetUp: shade " + chosen->name + " has no image, the colour stays as it is");
    return;
  }
  currentShade = chosen;
  currentColor = image->color;
  // Only the colour is handed over; the tool in use is not set up again.
  if (paintEngine) paintEngine->paintColor = engine::ToColor32(currentColor);
}

void PaintSetUp::ChangeBitmap(int index) {
  bmpsIndex = index;
  // Cleared before UpdateBrushSize, which would otherwise set up the eraser again and return.
  erasing = false;
  UpdateBrushSize();
}

void PaintSetUp::UpdateBmpIndex() {
  // Without a slider the step is 0, the smallest sprite. A value of 3.9 gives step 3 and so sprite
  // 1.
  const float value = brushSize ? brushSize->value() : 0.0f;
  bmpIndex = static_cast<std::int32_t>(std::trunc(value));
}

// Works from the stored bmpIndex and does not read the slider, so UpdateBmpIndex has to run first
// for a new slider position to count.
void PaintSetUp::UpdateBrushSize() {
  if (erasing) {
    SetUpEraser();
    return;
  }
  currentBrush = BrushForCurrentSize();
  currentDrawMode = bmpsIndex < kFirstCustomBrushFamily ? Tinctor::DrawMode::Stamp : Tinctor::DrawMode::CustomBrush;
  SetUpBitmapBrush();
}

void PaintSetUp::EnableDrawing() {
  if (paintEngine) paintEngine->drawEnabled = true;
}

// Expects paintEngine to be set; SelectGameMode checks it before calling.
void PaintSetUp::SetUpBlankPaper() {
  paintEngine->filterMode = engine::FilterMode::Bilinear;
  SetUpQuadPaint();
  paintEngine->useMaskLayerOnly = false;
}

void PaintSetUp::SelectGameMode() {
  if (!paintEngine) {
    Log::Error("PaintSetUp: no paint engine, the game mode is not set up");
    return;
  }
  const std::string& mode = GlobalVariables::gameMode;
  engine::Transform* overlay = paintEngine->transform()->childCount() > 0 ? paintEngine->transform()->GetChild(0) : nullptr;
  if (mode == "Magic" || mode == "Mandala") {
    const bool mandala = mode == "Mandala";
    const engine::FilterMode filter = mandala ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
    paintEngine->filterMode = filter;
    SetUpQuadPaint();
    paintEngine->SetMandalaMask(GlobalVariables::selectedTexture, filter);
    paintEngine->useMaskLayerOnly = true;
    // The engine object's first child is the overlay, shown for Mandala and hidden for Magic. The
    // blank paper path leaves it as it is.
    if (overlay) overlay->gameObject()->SetActive(mandala);
    return;
  }
  if (mode == "Blank") {
    SetUpBlankPaper();
    return;
  }
  Log::Error("Invalid string for GameMode!");
  // The child still gets a sheet to paint on.
  SetUpBlankPaper();
}
