#pragma once

#include "paint/Tinctor.h"
#include "paint/undo/PaintRecording.h"
#include "paint/undo/ReplayEngineGuard.h"

namespace Tinctor {

// Makes the calls of recording again on engine, each with the state it read when it was recorded.
void PlayRecording(const PaintRecording& recording, Tinctor& engine, ReplayEngineGuard& guard);

}  // namespace Tinctor
