// The multi-touch stroke driver: every finger keeps its own positions, so strokes of different fingers never join.
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "paint/undo/StrokeRecorder.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"

namespace Tinctor {

namespace {

using engine::TouchPhase;
using engine::Vector2;

// Finger ids index the position arrays directly, so ids 0 to 19 have a slot.
constexpr std::size_t kFingerSlots = 20;

// The step type of a gesture by draw mode; a stamp gesture draws nothing and counts as a bitmap stroke.
std::int32_t GestureStepType(DrawMode mode) {
  switch (mode) {
    case DrawMode::FloodFill: return StepType::Fill;
    case DrawMode::Default:
    case DrawMode::Pattern: return StepType::VectorStroke;
    case DrawMode::CustomBrush:
    case DrawMode::Stamp: break;
  }
  return StepType::BitmapStroke;
}

}  // namespace

void Tinctor::EnsureFingerSlots() {
  // Start-up allocates them; an engine driven before its start-up must not index past them.
  if (pixelUVs.size() < kFingerSlots) pixelUVs.resize(kFingerSlots);
  if (pixelUVOlds.size() < kFingerSlots) pixelUVOlds.resize(kFingerSlots);
  if (pixelUV_olders.size() < kFingerSlots) pixelUV_olders.resize(kFingerSlots);
}

bool Tinctor::TouchRaycast(const engine::Touch& t) { return CanvasRaycast({t.position.x, t.position.y, 0}); }

// Paints finger f from its stored positions. Line painting goes first and ignores drawMode; it
// needs all three positions, so the caller must have shifted them before.
void Tinctor::TouchStamp(std::int32_t f, bool catchUp) {
  const std::size_t i = static_cast<std::size_t>(f);
  if (isLinePaint) {
    LineSegment(pixelUVs[i], pixelUVOlds[i], pixelUV_olders[i]);
    textureNeedsUpdate = true;
    return;
  }
  const std::int32_t x = PixelOf(pixelUVs[i].x), y = PixelOf(pixelUVs[i].y);
  switch (drawMode) {
    case DrawMode::Default:
      DefaultModeStamp(x, y);
      break;
    case DrawMode::Pattern: Record::DrawPatternCircle(x, y, *this); break;
    case DrawMode::CustomBrush: Record::DrawCustomBrush2(x, y, *this); break;
    case DrawMode::FloodFill:
      // The catch-up stamp never uses the automatic-mask fill.
      if (catchUp)
        Record::OrdinaryFillDispatch(x, y, *this);
      else
        Record::FillDispatch(x, y, *this);
      break;
    case DrawMode::Stamp: return;
    default: return;
  }
  textureNeedsUpdate = true;
}

// Works on one touch at a time: a press sets all three of the finger's positions, a move shifts
// them and stamps, and one undo step serves whichever fingers are down.
void Tinctor::TouchPaint(const PointerFrame& pointer) {
  EnsureFingerSlots();
  for (const engine::Touch& t : pointer.touches) {
    touch = t;
    const std::int32_t f = touch.fingerId;
    if (f < 0 || static_cast<std::size_t>(f) >= kFingerSlots) {
      if (!fingerIdWarned_)
        engine::Log::Warning("TNC: finger id " + std::to_string(f) + " has no position slot (0 to 19); touches "
                             "with such ids are ignored");
      fingerIdWarned_ = true;
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(f);
    const bool began = touch.phase == TouchPhase::Began;

    if (began) {
      if (!TouchRaycast(touch)) {
        // The rest of this frame's touches, and the gesture end below, wait for the next frame.
        wentOutside = true;
        return;
      }
      pixelUVs[i] = HitCanvasPosition();
      pixelUVOlds[i] = pixelUV_olders[i] = pixelUVs[i];
      wentOutside = false;
      if (useLockArea) Record::CreateAreaLockMask(PixelOf(pixelUVs[i].x), PixelOf(pixelUVs[i].y), *this);
      // A second finger that joins while a step is open neither starts another nor widens the line
      // again.
      if (undoEnabled && !drawUndoStep) {
        std::int32_t type = GestureStepType(drawMode);
        if (isLinePaint) {
          type = StepType::LineStroke;
          // Read before WidenLine changes it: with brushSize 10 and lineEdgeSize 3, brushSizeTmp
          // keeps 10 while brushSize becomes 13. When the line is already widened, brushSizeTmp is
          // left alone, or it would take over the widened size.
          const std::int32_t setSize = brushSize;
          if (WidenLine()) brushSizeTmp = setSize;
        }
        Record::StartStep(*this, type);  // takes the widened size
      }
    }

    const bool liftedAfterMove = touch.phase == TouchPhase::Ended && touch.deltaPosition != Vector2{};
    // The raycast refreshes hit, which HitCanvasPosition reads below. On a miss nothing is stamped
    // and the finger keeps its last position on the canvas.
    if ((began || touch.phase == TouchPhase::Moved || liftedAfterMove) && TouchRaycast(touch)) {
      pixelUVOlds[i] = pixelUVs[i];
      pixelUVs[i] = HitCanvasPosition();
      TouchStamp(f, false);
      if (!drawUndoStep && undoEnabled) Record::StartStep(*this, GestureStepType(drawMode));
      if (undoEnabled) {
        RecordPosition(pixelUVs[i]);
        if (isLinePaint) drawUndoStep->AddTouchCoordinate(f);
      }
      // After a move from A to B this holds A, so the next move to C draws its segment with C, B
      // and A.
      pixelUV_olders[i] = pixelUVOlds[i];
    }

    if (began) {
      pixelUVOlds[i] = pixelUVs[i];
      pixelUV_olders[i] = pixelUVOlds[i];
    }

    if (Vector2::Distance(pixelUVs[i], pixelUVOlds[i]) > static_cast<float>(brushSize)) {
      TouchStamp(f, true);
      if (isLinePaint) pixelUV_olders[i] = pixelUVOlds[i];
      // Without this a finger at rest would stay too far from its old position and stamp again
      // every frame.
      pixelUVOlds[i] = pixelUVs[i];
    }

    if (touch.phase == TouchPhase::Ended && undoEnabled && drawUndoStep) Record::HandOver(*this);
  }

  if (pointer.touches.empty()) {
    // Closes a step that no Ended touch has handed over.
    if (undoEnabled && drawUndoStep) Record::HandOver(*this);
    // Runs in every frame without touches, yet RestoreLine changes the size only while the line is
    // widened and brushSize still has the widened value.
    if (isLinePaint) RestoreLine(brushSizeTmp);
  }
}

}  // namespace Tinctor
