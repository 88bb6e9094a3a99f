// The per-frame step and the single-pointer stroke drivers of the paint engine.
#include <cmath>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Physics.h"
#include "engine/core/Transform.h"
#include "paint/undo/StrokeRecorder.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"

namespace Tinctor {

namespace {

using engine::Log;
using engine::Vector2;


// Positions closer than 0.00001 count as one.
bool SamePosition(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

void WarnUnknownMode(DrawMode mode) { Log::Warning("TNC: Unknown drawing mode:" + Tinctor::DrawModeName(mode)); }

// A well-mixed 32-bit hash of two numbers: the glitter's places follow from the stroke alone.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f; }

// The hue of c in turns (0 for greys).
float HueOf(engine::Color32 c) {
  const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
  const float hi = std::fmax(r, std::fmax(g, b)), lo = std::fmin(r, std::fmin(g, b));
  const float d = hi - lo;
  if (d <= 0) return 0;
  float h = hi == r ? (g - b) / d : hi == g ? 2 + (b - r) / d : 4 + (r - g) / d;
  h /= 6;
  return h < 0 ? h + 1 : h;
}

// A bright colour of the rainbow at hue turns, with alpha a.
engine::Color32 RainbowAt(float turns, std::uint8_t a) {
  const float h = (turns - std::floor(turns)) * 6;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  constexpr float kS = 0.85f;
  const float p = 1 - kS, q = 1 - kS * f, t = 1 - kS * (1 - f);
  float r = 1, g = p, b = p;
  switch (sector) {
    case 0: r = 1, g = t, b = p; break;
    case 1: r = q, g = 1, b = p; break;
    case 2: r = p, g = 1, b = t; break;
    case 3: r = p, g = q, b = 1; break;
    case 4: r = t, g = p, b = 1; break;
    default: r = 1, g = p, b = q; break;
  }
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return {byte(r), byte(g), byte(b), a};
}

}  // namespace

std::int32_t Tinctor::PixelOf(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::fmax(-2.0e9f, std::fmin(2.0e9f, v)));
}

std::string Tinctor::DrawModeName(DrawMode mode) {
  switch (mode) {
    case DrawMode::Default: return "Default";
    case DrawMode::CustomBrush: return "CustomBrush";
    case DrawMode::FloodFill: return "FloodFill";
    case DrawMode::Pattern: return "Pattern";
    case DrawMode::Stamp: return "Stamp";
  }
  return std::to_string(static_cast<std::int32_t>(mode));
}

void Tinctor::Update() {
  if (!drawEnabled) return;
  // The one place the paint engine reads the input.
  const PointerFrame pointer = PointerFrame::Of(engine().input);
  if (multitouchEnabled)
    TouchPaint(pointer);
  else if (isLinePaint)
    MousePaint2(pointer);
  else
    MousePaint3(pointer);
  UpdateTexture();
}

Tinctor::PointerFrame Tinctor::PointerFrame::Of(const engine::Input& input) {
  PointerFrame p;
  p.touches = input.touches();
  // The input reports a touch screen's first finger as button 0 too.
  p.pressed = input.GetMouseButtonDown(0);
  p.held = input.GetMouseButton(0);
  p.released = input.GetMouseButtonUp(0);
  p.screenPoint = input.mousePosition();
  return p;
}

bool Tinctor::CanvasRaycast(engine::Vector3 screenPoint) {
  const engine::Ray ray = engine::Camera::MainView(engine()).ScreenPointToRay(screenPoint);
  const bool any = engine::Physics::Raycast(engine(), ray, hit, engine::Physics::kInfinity, paintLayerMask);
  return any && hit.collider && hit.collider->gameObject() == gameObject();
}

Vector2 Tinctor::HitCanvasPosition() const {
  return {hit.textureCoord.x * static_cast<float>(texWidth), hit.textureCoord.y * static_cast<float>(texHeight)};
}

void Tinctor::StartStrokeStep() {
  std::int32_t type = StepType::BitmapStroke;  // also for a draw mode without a name
  switch (drawMode) {
    case DrawMode::Default:
    case DrawMode::Pattern: type = StepType::VectorStroke; break;
    case DrawMode::FloodFill: type = StepType::Fill; break;
    case DrawMode::Stamp: type = StepType::StampSeries; break;
    case DrawMode::CustomBrush: break;
  }
  Record::StartStep(*this, type);
}

void Tinctor::RecordPosition(Vector2 position) {
  if (drawUndoStep) drawUndoStep->drawCoordinates.push_back(position);
}

void Tinctor::MousePaint3(const PointerFrame& p) {
  if (drawMode == DrawMode::FloodFill) return;  // fills come from DrawOnPointerUp
  const bool single = p.touchCount() <= 1;
  const bool intended = drawIntended;
  const bool spaced = strokeSpacing > 0 && (drawMode == DrawMode::CustomBrush || drawMode == DrawMode::Stamp);
  if (p.pressed && single) spacedOpen_ = false;
  if (p.pressed) strokeStamped_ = false;

  if (p.pressed && single && useLockArea) {
    if (!CanvasRaycast(p.screenPoint)) return;
    if (!intended) {
      // Stopping here skips the held and press steps, which would have moved both positions to the press;
      // without this the first confirmed frame would connect from the end of the previous stroke.
      pixelUV = pixelUVOld = HitCanvasPosition();
      return;
    }
    const Vector2 at = HitCanvasPosition();
    Record::CreateAreaLockMask(PixelOf(at.x), PixelOf(at.y), *this);
    if (undoEnabled) StartStrokeStep();
  }

  // A move in the frame of the release still paints, up to where the pointer lifted.
  const bool releaseMoved = p.released && single && intended && CanvasRaycast(p.screenPoint) &&
                            !SamePosition(HitCanvasPosition(), pixelUV);
  if ((p.held || releaseMoved) && single) {
    if (!CanvasRaycast(p.screenPoint)) {
      wentOutside = true;
      return;
    }
    pixelUVOld = pixelUV;
    pixelUV = HitCanvasPosition();
    if (wentOutside) {
      pixelUVOld = pixelUV;
      wentOutside = false;
      spacedPress_ = pixelUV;
    }
    if (p.pressed) spacedPress_ = pixelUV;
    if (!intended) return;
    if (!spaced)
      BrushStamp();
    else {
      // The stroke starts where the pointer went down, however long the screen took to confirm it.
      const Vector2 from = spacedOpen_ ? pixelUVOld : spacedPress_;
      if (!spacedOpen_) SpacedStrokeStart(from);
      SpacedStrokeSegment(from, pixelUV);
    }
    if (!drawUndoStep && undoEnabled) StartStrokeStep();
    if (undoEnabled && drawMode != DrawMode::Stamp) RecordPosition(pixelUV);
  }

  if (p.pressed && single) {
    if (!CanvasRaycast(p.screenPoint)) return;
    pixelUVOld = pixelUV;  // no connection from the previous stroke
  }

  // Integer half first, then compared as a float.
  const float threshold = static_cast<float>(brushSize / 2);
  // A spaced stroke has already stamped along the whole way it travelled.
  if (!spaced && connectBrushStokes && Vector2::Distance(pixelUV, pixelUVOld) > threshold && single) {
    if (!intended) return;
    if (p.touchCount() == 1 && !p.firstTouchStationary()) Connect();
    textureNeedsUpdate = true;
    pixelUVOld = pixelUV;
  }

  if (p.released && single && intended) {
    if (spaced && spacedOpen_) SpacedStrokeEnd();
    if (drawEnabled && drawUndoStep && undoEnabled) Record::HandOver(*this);
    drawIntended = false;
    drawEnabled = false;
  }
}

void Tinctor::SpacedStrokeStart(Vector2 at) {
  spacedOpen_ = true;
  spacedWaiting_ = false;
  spacedCarry_ = 0;
  spacedTravel_ = 0;
  spacedStamps_ = 0;
  spacedSeed_ = Mix(static_cast<std::uint32_t>(PixelOf(at.x)), static_cast<std::uint32_t>(PixelOf(at.y)));
  // A stamp does not land on the last one of the stroke before; it waits until the pointer has left it.
  if (drawMode == DrawMode::Stamp && Vector2::Distance(at, pixelUVStamp) <= static_cast<float>(customBrushWidth)) {
    spacedWaiting_ = true;
    return;
  }
  SpacedStamp(at);
}

void Tinctor::SpacedStrokeSegment(Vector2 from, Vector2 to) {
  const float length = Vector2::Distance(from, to);
  if (!(length > 0)) return;
  if (spacedWaiting_) {
    spacedTravel_ += length;
    if (Vector2::Distance(to, pixelUVStamp) <= static_cast<float>(customBrushWidth)) return;
    spacedWaiting_ = false;
    spacedCarry_ = 0;
    SpacedStamp(to);
    return;
  }
  // At least a pixel apart, so a tiny setting cannot stall the frame.
  const float spacing = std::fmax(1.0f, strokeSpacing);
  const Vector2 direction = (to - from) / length;
  const float before = spacedTravel_;
  float next = spacing - spacedCarry_;
  for (; next <= length; next += spacing) {
    spacedTravel_ = before + next;
    SpacedStamp(from + direction * next);
  }
  spacedCarry_ = length - (next - spacing);
  spacedTravel_ = before + length;
}

void Tinctor::SpacedStamp(Vector2 at) {
  const engine::Color32 chosen = paintColor;
  if (rainbowStroke)
    paintColor = RainbowAt(HueOf(chosen) + spacedTravel_ / std::fmax(1.0f, rainbowLength), chosen.a);
  Record::DrawCustomBrush2(PixelOf(at.x), PixelOf(at.y), *this);
  paintColor = chosen;
  pixelUVStamp = at;
  spacedPlaces_[spacedStamps_ % kSparkleLag] = at;
  ++spacedStamps_;
  // The sparkle of a stamp goes down some way behind the brush, where the later stamps no longer cover it.
  if (glitterStroke && spacedStamps_ > SparkleLag()) Sparkle(spacedStamps_ - 1 - SparkleLag());
  if (drawMode == DrawMode::Stamp) StampLanded(at);
  textureNeedsUpdate = true;
}

void Tinctor::StampLanded(Vector2 at) {
  if (!strokeStamped_) {
    strokeStamped_ = true;
    stamped.Invoke();
  }
  if (undoEnabled) {
    if (!drawUndoStep) StartStrokeStep();
    RecordPosition(at);
  }
}

std::uint32_t Tinctor::SparkleLag() const {
  const float spacing = std::fmax(1.0f, strokeSpacing);
  const auto lag = static_cast<std::uint32_t>(std::ceil(0.85f * static_cast<float>(customBrushWidth) / spacing));
  return std::min<std::uint32_t>(lag, kSparkleLag - 1);
}

void Tinctor::Sparkle(std::uint32_t stamp) {
  const std::uint32_t h = Mix(spacedSeed_, stamp);
  if (Unit(h) >= 0.35f) return;
  const Vector2 at = spacedPlaces_[stamp % kSparkleLag];
  const float angle = Unit(Mix(h, 1)) * 6.2831853f;
  const float reach = 0.3f * static_cast<float>(customBrushWidth) * std::sqrt(Unit(Mix(h, 2)));
  Record::DrawSparkle(PixelOf(at.x + reach * std::cos(angle)), PixelOf(at.y + reach * std::sin(angle)), *this);
  textureNeedsUpdate = true;
}

void Tinctor::SpacedStrokeEnd() {
  // The stamps nearest the end have had no sparkle yet: nothing covers them any more.
  if (glitterStroke)
    for (std::uint32_t k = spacedStamps_ > SparkleLag() ? spacedStamps_ - SparkleLag() : 0; k < spacedStamps_; ++k)
      Sparkle(k);
  spacedOpen_ = false;
}

void Tinctor::DefaultModeStamp(std::int32_t x, std::int32_t y) {
  if (brushMode == BrushProperties::Pattern)
    Record::DrawPatternCircle(x, y, *this);
  else if (brushMode == BrushProperties::Default && vectorBrushType == VectorBrush::Rectangular)
    Record::DrawRectangle(x, y, *this);
  else if (brushMode == BrushProperties::Default)
    Record::DrawCircle(x, y, *this);
}

void Tinctor::BrushStamp() {
  const std::int32_t x = PixelOf(pixelUV.x), y = PixelOf(pixelUV.y);
  const bool skipRepeat = !useAdditiveColors && SamePosition(pixelUV, pixelUVOld);
  switch (drawMode) {
    case DrawMode::Default:
      if (skipRepeat) return;
      DefaultModeStamp(x, y);
      textureNeedsUpdate = true;
      return;
    case DrawMode::CustomBrush:
      Record::DrawCustomBrush2(x, y, *this);
      textureNeedsUpdate = true;
      return;
    case DrawMode::Pattern:
      if (skipRepeat) return;
      if (vectorBrushType == VectorBrush::Rectangular)
        Record::DrawPatternRectangle(x, y, *this);
      else
        Record::DrawPatternCircle(x, y, *this);
      textureNeedsUpdate = true;
      return;
    case DrawMode::FloodFill: break;
    case DrawMode::Stamp:
      if (Vector2::Distance(pixelUV, pixelUVStamp) <= static_cast<float>(customBrushWidth)) return;
      Record::DrawCustomBrush2(x, y, *this);
      pixelUVStamp = pixelUV;
      StampLanded(pixelUV);
      textureNeedsUpdate = true;
      return;
  }
  WarnUnknownMode(drawMode);
}

void Tinctor::Connect() {
  switch (drawMode) {
    case DrawMode::Default:
      if (vectorBrushType == VectorBrush::Rectangular)
        Record::DrawLineWithVectorBrush(pixelUVOld, pixelUV, *this);
      else
        Record::DrawLine(pixelUVOld, pixelUV, *this);
      break;
    case DrawMode::CustomBrush: Record::DrawLineWithBrush(pixelUVOld, pixelUV, *this); break;
    case DrawMode::Pattern: Record::DrawLineWithPattern(pixelUVOld, pixelUV, *this); break;
    case DrawMode::Stamp: Record::DrawStampLineWithBrush(pixelUVOld, pixelUV, *this); break;
    case DrawMode::FloodFill: break;
  }
}

void Tinctor::EdgeDisc(Vector2 at) {
  if (isPatternLine)
    Record::DrawPatternCircle(PixelOf(at.x), PixelOf(at.y), customBrushBytes, brushSize + lineEdgeSize, *this);
  else
    Record::DrawCircle(PixelOf(at.x), PixelOf(at.y), *this);
}

void Tinctor::CoreDisc(Vector2 at) {
  if (isPatternLine)
    Record::DrawPatternCircle(PixelOf(at.x), PixelOf(at.y), *this);
  else
    Record::DrawCircle(PixelOf(at.x), PixelOf(at.y), *this);
}

void Tinctor::LineSegment(Vector2 cur, Vector2 old, Vector2 older) {
  if (lineEdgeSize > 0) {
    const std::int32_t edge = (brushSize + lineEdgeSize) * 2;
    EdgeDisc(cur);
    Record::DrawLineBrush(old, cur, edge, isPatternLine, customBrushBytes, *this);
    Record::DrawLineBrush(older, old, edge, isPatternLine, customBrushBytes, *this);
    Record::DrawLineBrush(older, old, brushSize * 2, isPatternLine, patternBrushBytes, *this);
    CoreDisc(older);
  }
  Record::DrawLineBrush(old, cur, brushSize * 2, isPatternLine, patternBrushBytes, *this);
  CoreDisc(cur);
}

bool Tinctor::WidenLine() {
  // A press after a release that could not restore (two fingers, or no release seen) must not widen twice.
  if (lineWidened_ && brushSize == widenedSize_) return false;
  brushSize += lineEdgeSize;
  widenedSize_ = brushSize;
  lineWidened_ = true;
  return true;
}

void Tinctor::RestoreLine(std::int32_t setSize) {
  if (lineWidened_ && brushSize == widenedSize_) brushSize = setSize;
  lineWidened_ = false;
}

void Tinctor::MousePaint2(const PointerFrame& p) {
  const bool single = p.touchCount() <= 1;

  if (p.pressed && single) {
    if (!CanvasRaycast(p.screenPoint)) return;
    pixelUV_older = pixelUVOld = pixelUV;
    pixelUV = HitCanvasPosition();
    if (wentOutside) {
      pixelUVOld = pixelUV_older = pixelUV;
      wentOutside = false;
    }
    WidenLine();
    if (undoEnabled) Record::StartStep(*this, StepType::LineStroke);
    Log::Info("LINE ON MOUSE DOWN");
    if (lineEdgeSize >= 1) EdgeDisc(pixelUV);
    CoreDisc(pixelUV);
    textureNeedsUpdate = true;
    pixelUV_older = pixelUVOld = pixelUV;
    return;
  }

  if (p.held && single) {
    if (!CanvasRaycast(p.screenPoint)) {
      wentOutside = true;
      return;
    }
    pixelUV = HitCanvasPosition();  // pixelUVOld keeps the end of the last segment drawn
    if (wentOutside) {
      pixelUVOld = pixelUV_older = pixelUV;
      wentOutside = false;
    }
    if (Vector2::Distance(pixelUV, pixelUVOld) < static_cast<float>(brushSize)) return;
    Log::Info("LINE ON MOUSE HOLD");
    LineSegment(pixelUV, pixelUVOld, pixelUV_older);
    textureNeedsUpdate = true;
    pixelUV_older = pixelUVOld;
    pixelUVOld = pixelUV;
    if (!drawUndoStep && undoEnabled) Record::StartStep(*this, StepType::LineStroke);
    if (undoEnabled) RecordPosition(pixelUV);
    return;
  }

  if (!(p.released && single && drawEnabled)) return;
  if (!CanvasRaycast(p.screenPoint)) {
    wentOutside = true;
    RestoreLine(brushSize - lineEdgeSize);
    return;  // the step stays open; the next stroke's step takes its paint over
  }
  pixelUV_older = pixelUVOld = pixelUV;
  pixelUV = HitCanvasPosition();
  if (wentOutside) {
    pixelUVOld = pixelUV_older = pixelUV;
    wentOutside = false;
    RestoreLine(brushSize - lineEdgeSize);
    return;
  }
  Log::Info("LINE ON MOUSE UP");
  if (lineEdgeSize >= 1) {
    EdgeDisc(pixelUV);
    Record::DrawLineBrush(pixelUV_older, pixelUVOld, brushSize * 2, isPatternLine, patternBrushBytes, *this);
    CoreDisc(pixelUV_older);
  }
  CoreDisc(pixelUV);
  textureNeedsUpdate = true;
  if (undoEnabled) {
    // A stroke whose press missed the canvas has no step yet; its release disc still gets one.
    if (!drawUndoStep) Record::StartStep(*this, StepType::LineStroke);
    RecordPosition(pixelUV);
    if (drawEnabled && drawUndoStep) Record::HandOver(*this);
  }
  RestoreLine(brushSize - lineEdgeSize);
}

void Tinctor::DrawOnPointerUp(engine::Vector3 screenPoint) {
  if (drawMode != DrawMode::FloodFill || !drawIntended || !drawEnabled) return;
  if (!CanvasRaycast(screenPoint)) {
    wentOutside = true;
    return;
  }
  pixelUVOld = pixelUV;
  pixelUV = HitCanvasPosition();
  const std::int32_t x = PixelOf(pixelUV.x), y = PixelOf(pixelUV.y);
  if (useMaskLayerOnly) {
    const std::int64_t i = 4 * (static_cast<std::int64_t>(y) * texWidth + x) + 3;
    // A tap on a line of the drawing fills nothing; the tap stays armed.
    if (x >= 0 && y >= 0 && x < texWidth && i < static_cast<std::int64_t>(maskPixels.size()) &&
        maskPixels[static_cast<std::size_t>(i)] == 255)
      return;
  }
  if (floodFillDrawn) return;
  floodFillDrawn = true;
  if (useLockArea && undoEnabled) Record::StartStep(*this, StepType::Fill);
  Record::FillDispatch(x, y, *this);
  textureNeedsUpdate = true;
  UpdateTexture();
  if (undoEnabled) {
    if (!drawUndoStep) Record::StartStep(*this, StepType::Fill);
    RecordPosition(pixelUV);
  }
  if (drawEnabled && drawUndoStep && undoEnabled) Record::HandOver(*this);
  drawIntended = false;
  floodFillDrawn = false;
  drawEnabled = false;
  filled.Invoke();
}

bool Tinctor::IsRaycastInsideMask(engine::Vector3 screenPosition) {
  if (!CanvasRaycast(screenPosition)) return false;
  const Vector2 at = HitCanvasPosition();
  const std::int64_t i = 4 * (static_cast<std::int64_t>(PixelOf(at.x)) + static_cast<std::int64_t>(texWidth) * PixelOf(at.y));
  if (i < 0 || i >= static_cast<std::int64_t>(pixels.size())) return false;
  // A lock mask not yet made (or of another size) holds no locked pixel there.
  return i < static_cast<std::int64_t>(lockMaskPixels.size()) && lockMaskPixels[static_cast<std::size_t>(i)] == 1;
}

}  // namespace Tinctor
