#pragma once

#include "engine/core/Engine.h"

namespace scenes {

// Registers every scene of the app with the engine.
void RegisterScenes(engine::Engine& engine);
// Creates the engine for the options, registers the scenes, loads the first scene and runs the loop.
int RunApp(const engine::EngineOptions& options);

}  // namespace scenes
