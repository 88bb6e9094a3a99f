#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// The engine's own example and end-to-end fixture: a camera, a textured quad "Quad" with a mesh collider that
// the pointer paints on, and under "Canvas" an image, a slider turning it, a button "Canvas/Button" and a
// label "Canvas/Label" that counts the button's taps.
void BuildSandboxScene(engine::Scene& scene);

}  // namespace scenes
