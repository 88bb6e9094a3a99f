#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// "Gallery": the child's saved pictures ("My pictures"), with a back button to the main screen.
void BuildGalleryScene(engine::Scene& scene);

}  // namespace scenes
