/*
 * Connects a paint demo's actions to the paint engine and the undo manager. Start prepares one
 * pattern texture and resets the surface; after that each method stands alone and configures a
 * brush, toggles a mode, steps through the history or processes a texture. The methods write
 * straight into the engine's public settings, so a setting lasts until another call changes it.
 * Each action first checks the references it needs and logs an error instead of running when one
 * is missing.
 */
#include "screen/PaintDemoController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/PaintUtils.h"
#include "paint/Tinctor.h"

namespace {

using engine::Color;
using engine::Log;
using Tinctor::BrushProperties;
using Tinctor::DrawMode;
using Tinctor::PaintUtils;
using Tinctor::VectorBrush;

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// Converts the second pattern once, so SetUpBitmapBrushType3 can reuse it, whereas the brushes
// using patternSprite convert it on each call.
void PaintDemoController::Start() {
  if (patternSprite2)
    patternExample2 = PaintUtils::ConvertSpriteToTexture2D(*patternSprite2);
  else
    Log::Warning("PaintDemoController: patternSprite2 is not assigned, patternExample2 stays as it is");
  DoReset();
}

// The operation name goes into the log line, so a missing reference can be traced to the action
// that needed it.
bool PaintDemoController::HasEngine(const char* operation) const {
  if (paintEngine) return true;
  Log::Error(std::string("PaintDemoController: ") + operation + " needs paintEngine, which is not assigned");
  return false;
}

bool PaintDemoController::HasUndoManager(const char* operation) const {
  if (undoManager) return true;
  Log::Error(std::string("PaintDemoController: ") + operation + " needs undoManager, which is not assigned");
  return false;
}

// A missing sprite is a warning and not an error: the null result still goes to the brush setter,
// and the brush is set up without a pattern.
std::shared_ptr<engine::Texture2D> PaintDemoController::PatternFrom(const std::shared_ptr<engine::Sprite>& sprite,
                                                                    const char* what) const {
  if (sprite) return PaintUtils::ConvertSpriteToTexture2D(*sprite);
  Log::Warning(std::string("PaintDemoController: ") + what + " is not assigned, the brush gets no pattern");
  return nullptr;
}

// The two halves are independent: without an undo manager the error is logged and the surface is
// still set up again.
void PaintDemoController::DoReset() {
  if (HasUndoManager("DoReset")) undoManager->ClearSteps();
  SetUpQuadPaint();
}

// Hands paintSurface to the engine again and turns off the lock, mask and threshold flags, so
// painting starts unrestricted.
void PaintDemoController::SetUpQuadPaint() {
  if (!HasEngine("SetUpQuadPaint")) return;
  paintEngine->SetDrawingTexture(paintSurface);
  paintEngine->useLockArea = false;
  paintEngine->useMaskLayerOnly = false;
  paintEngine->useThreshold = false;
  paintEngine->drawEnabled = true;
}

void PaintDemoController::SetUpBitmapBrushType1() {
  if (!HasEngine("SetUpBitmapBrushType1")) return;
  paintEngine->drawMode = DrawMode::CustomBrush;
  paintEngine->SetBitmapBrush(brushExample1, BrushProperties::Default, false, true, kBlue, false, false, nullptr);
  paintEngine->drawEnabled = true;
}

void PaintDemoController::SetUpBitmapBrushType2() {
  if (!HasEngine("SetUpBitmapBrushType2")) return;
  paintEngine->drawMode = DrawMode::CustomBrush;
  paintEngine->SetBitmapBrush(brushExample1, BrushProperties::Pattern, false, true, kBlue, false, false,
                              PatternFrom(patternSprite, "patternSprite"));
  paintEngine->drawEnabled = true;
}

// Differs from type 2 in its pattern source: it takes the texture made in Start, or whatever
// patternExample2 already held if patternSprite2 was unset.
void PaintDemoController::SetUpBitmapBrushType3() {
  if (!HasEngine("SetUpBitmapBrushType3")) return;
  paintEngine->drawMode = DrawMode::CustomBrush;
  paintEngine->SetBitmapBrush(brushExample1, BrushProperties::Pattern, false, true, kBlue, false, false,
                              patternExample2);
  paintEngine->drawEnabled = true;
}

void PaintDemoController::SetUpVectorBrushType() {
  if (!HasEngine("SetUpVectorBrushType")) return;
  paintEngine->drawMode = DrawMode::Default;
  paintEngine->SetVectorBrush(VectorBrush::Rectangular, 32, 128, kRed, nullptr, false, false, false, false);
  // The setter makes the rectangle sizeY wide and sizeX high; these two lines state the size outright.
  paintEngine->customBrushHeight = 32;
  paintEngine->customBrushWidth = 128;
  paintEngine->drawEnabled = true;
}

void PaintDemoController::SetUpVectorBrushType2() {
  if (!HasEngine("SetUpVectorBrushType2")) return;
  paintEngine->SetVectorBrush(VectorBrush::Rectangular, 32, 32, kGray, PatternFrom(patternSprite, "patternSprite"),
                              false, false, false, false);
  // The setter was given 32 by 32; these assignments then make the brush 32 wide and 128 high, so
  // they have to follow it.
  paintEngine->customBrushHeight = 128;
  paintEngine->customBrushWidth = 32;
  paintEngine->drawEnabled = true;
}

void PaintDemoController::SetUppFlooodFillBrush() {
  if (!HasEngine("SetUppFlooodFillBrush")) return;
  paintEngine->SetFloodFIllBrush(kBlue, true);
  // Written after the setter, so these values hold whatever the setter itself chose.
  paintEngine->useLockArea = false;
  paintEngine->useThreshold = false;
  paintEngine->drawEnabled = true;
  paintEngine->canDrawOnBlack = false;
}

void PaintDemoController::DrawLine2() {
  if (!HasEngine("DrawLine2")) return;
  paintEngine->SetLineBrush(10, 0, kRed, nullptr, nullptr);
}

void PaintDemoController::DrawLine3() {
  if (!HasEngine("DrawLine3")) return;
  paintEngine->SetLineBrush(10, 0, kRed, PatternFrom(patternSprite, "patternSprite"), nullptr);
}

// lockMode remembers which half runs next. It flips after the engine check, so a call without an
// engine leaves it unchanged.
void PaintDemoController::ToogleLockMask() {
  if (!HasEngine("ToogleLockMask")) return;
  const bool wasOn = lockMode;
  lockMode = !lockMode;
  if (wasOn) {
    paintEngine->useLockArea = false;
    paintEngine->useMaskLayerOnly = false;
    paintEngine->useThreshold = false;
  } else {
    // The mask is handed over before the flags that make painting depend on it are switched on.
    paintEngine->SetDrawingMask(maskTexture);
    paintEngine->useLockArea = true;
    paintEngine->useMaskLayerOnly = true;
    paintEngine->useThreshold = true;
  }
}

void PaintDemoController::ToogleMultitouch() {
  if (!HasEngine("ToogleMultitouch")) return;
  paintEngine->multitouchEnabled = !paintEngine->multitouchEnabled;
  // Set on both turns of the toggle, so switching multitouch off leaves connected strokes on.
  paintEngine->connectBrushStokes = true;
}

void PaintDemoController::DoUndo() {
  if (HasUndoManager("DoUndo")) undoManager->UndoLastStep();
}

void PaintDemoController::DoRedo() {
  if (HasUndoManager("DoRedo")) undoManager->RedoLastStep();
}

// Replaces paintSurface with the converted texture, so a later DoReset or RotateTexture works on
// that one and not on the surface assigned before.
void PaintDemoController::ReadUnreadableTex() {
  if (!HasEngine("ReadUnreadableTex")) return;
  if (!unreadableTex2D) {
    Log::Error("PaintDemoController: ReadUnreadableTex needs unreadableTex2D, which is not assigned");
    return;
  }
  paintSurface = PaintUtils::ReadUnreadableTexture(engine().platform(), *unreadableTex2D);
  paintEngine->SetDrawingTexture(paintSurface);
}

// Needs no paint engine. The result goes to the display image and paintSurface isn't reassigned,
// so calling this twice with an angle of 30 doesn't add up to 60.
void PaintDemoController::RotateTexture() {
  if (!paintSurface) {
    Log::Error("PaintDemoController: RotateTexture needs paintSurface, which is not assigned");
    return;
  }
  // A missing display object and one without a RawImage both end as null here and share the error
  // below.
  engine::RawImage* display = rotatedTextureDisplay ? rotatedTextureDisplay->GetComponent<engine::RawImage>() : nullptr;
  if (!display) {
    Log::Error("PaintDemoController: RotateTexture needs rotatedTextureDisplay with a raw image");
    return;
  }
  display->texture = PaintUtils::RotateTexture(*paintSurface, rotationAngle);
}
