#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// "MainScene": the carousel of the three game modes, the sound settings and the rate prompt.
void BuildMainScene(engine::Scene& scene);

}  // namespace scenes
