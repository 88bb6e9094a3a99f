#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// The engine demo screen "Demo": the paint canvas "Canvas/PaintPanel" (Tinctor with undo, 512 x 512 in the
// middle of the screen) between two columns of buttons "Canvas/DemoButtons/<operation>", one for each
// operation of PaintDemoController (on the root "PaintDemoController"), a status line "Canvas/Status" and the
// display of the rotated texture "Canvas/RotatedTexture" under the canvas.
void BuildDemoScene(engine::Scene& scene);

}  // namespace scenes
