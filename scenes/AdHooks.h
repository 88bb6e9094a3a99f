#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// Wires the ad hooks of a freshly built scene: the menus' interstitial requests go to the ad facade, and
// every lock overlay of the paint screen's side menus starts a rewarded unlock when touched.
void WireAdHooks(engine::Scene& scene);

}  // namespace scenes
