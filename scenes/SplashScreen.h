#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// "Splash": the app's first screen, a circular loading bar that leads to the main screen.
void BuildSplashScene(engine::Scene& scene);

}  // namespace scenes
