#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// "Selection": the picture groups ("Category0"...), and "CategoryMyPages" once a page was made from a photo,
// then the pictures of the chosen group.
void BuildSelectionScene(engine::Scene& scene);

}  // namespace scenes
