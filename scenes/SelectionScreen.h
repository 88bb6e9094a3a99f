#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// "Selection": the five picture groups, then the pictures of the chosen group.
void BuildSelectionScene(engine::Scene& scene);

}  // namespace scenes
