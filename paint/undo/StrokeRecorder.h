#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"

// The recording path of the stroke drivers. Each drawing function paints exactly as the tool of the same name
// (Tools::VectorBrushesTools, Tools::BitmapBrushesTools, Tools::FloodFillTools, Tinctor::CreateAreaLockMask)
// and also appends the call, with the engine state it reads, to the open step `engine.drawUndoStep`. While no
// step is open and undo is on, calls go to the undo manager's pending recording, which the next step takes
// over, so a driver may draw first and start its step afterwards in the same stroke. Undo replay and redo
// repeat the recorded calls, which gives back the very bytes the stroke painted. Every rasteriser call and every
// change of the lock mask during a stroke must go through here for that to hold.
//
// A driver: widens brushSize first where it does (line strokes), then StartStep(engine, type) (or draws first and
// starts the step in the same frame), draws with the functions below, appends positions to drawCoordinates as
// before, and on release HandOver(engine).
namespace Tinctor::Record {

// Starts a step of `type` with the engine's settings and makes it drawUndoStep. The step takes over the calls
// of a step it replaces (one never handed over) and those made while no step was open. Returns the step.
std::shared_ptr<UStep> StartStep(Tinctor& engine, std::int32_t type);
// Hands drawUndoStep to AddStep of the engine's undoController and closes it; does nothing without a step.
void HandOver(Tinctor& engine);

// Vector brushes (Tools::VectorBrushesTools).
// Disc of radius brushSize in paintColor.
void DrawCircle(std::int32_t x, std::int32_t y, Tinctor& engine);
// Disc of radius brushSize filled with patternBrushBytes.
void DrawPatternCircle(std::int32_t x, std::int32_t y, Tinctor& engine);
// customBrushWidth x customBrushHeight rectangle in paintColor.
void DrawRectangle(std::int32_t px, std::int32_t py, Tinctor& engine);
// The same rectangle filled with patternBrushBytes.
void DrawPatternRectangle(std::int32_t px, std::int32_t py, Tinctor& engine);
// Discs along the segment.
void DrawLine(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);
// Pattern discs along the segment.
void DrawLineWithPattern(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);
// Rectangles along the segment.
void DrawLineWithVectorBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);

// Bitmap brushes (Tools::BitmapBrushesTools). A patternSource other than the engine's customBrushBytes or
// patternBrushBytes is copied into the step.
// One stamp of the brush image.
void DrawCustomBrush2(std::int32_t px, std::int32_t py, Tinctor& engine);
// Brush stamps along the segment, densely spaced.
void DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);
// Brush stamps one image width apart along the segment.
void DrawStampLineWithBrush(engine::Vector2 start, engine::Vector2 end, Tinctor& engine);
// Disc of radius size filled with the tile patternSource.
void DrawPatternCircle(std::int32_t x, std::int32_t y, const Bytes& patternSource, std::int32_t size,
                       Tinctor& engine);
// Thick line of paintColor, or of the tile patternSource when isPattern.
void DrawLineBrush(engine::Vector2 start, engine::Vector2 end, std::int32_t size, bool isPattern,
                   const Bytes& patternSource, Tinctor& engine);

// Fills (Tools::FloodFillTools); the dispatches record the variant they actually call.
// The region of the seed's exact colour.
void FloodFill(std::int32_t x, std::int32_t y, Tinctor& engine);
// The region within paintThreshold of the seed, marked in a new lock mask.
void FloodFillWithTreshold(std::int32_t x, std::int32_t y, Tinctor& engine);
// The region of the mask seed's exact colour in maskPixels, marked in a new lock mask.
void FloodFillMaskOnly(std::int32_t x, std::int32_t y, Tinctor& engine);
// The region within paintThreshold of the mask seed in maskPixels, marked in a new lock mask.
void FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y, Tinctor& engine);
// The light pixels connected to the seed.
void FloodFillAutoMaskWithThreshold(std::int32_t x, std::int32_t y, Tinctor& engine);
// The fill chosen by useSmartFloodFill, then useThreshold and useMaskLayerOnly.
void FillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine);
// The fill chosen by useThreshold and useMaskLayerOnly alone (the automatic-mask fill is never used).
void OrdinaryFillDispatch(std::int32_t x, std::int32_t y, Tinctor& engine);

// Marks the lock area around (x, y) as Tinctor::CreateAreaLockMask does.
void CreateAreaLockMask(std::int32_t x, std::int32_t y, Tinctor& engine);

}  // namespace Tinctor::Record
