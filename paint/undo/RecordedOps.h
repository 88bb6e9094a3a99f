#pragma once

// What the recorder and the player of the recorded operations (paint/undo/RecordedOps.def) call.

#include <cstdint>

#include "paint/Tinctor.h"
#include "paint/tools/BitmapBrushesTools.h"
#include "paint/tools/FloodFillTools.h"
#include "paint/tools/VectorBrushesTools.h"

namespace Tinctor {

// Tinctor::CreateAreaLockMask as a tool of the same shape as the fills.
inline void AreaLockMask(std::int32_t x, std::int32_t y, Tinctor& engine) { engine.CreateAreaLockMask(x, y); }

}  // namespace Tinctor
