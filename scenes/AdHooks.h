#pragma once

#include "engine/core/Scene.h"

namespace scenes {

// Wires the ad hooks of a freshly built scene: the menus' interstitial requests go to the ad facade, and
// every lock overlay of the paint screen's side menus starts a rewarded unlock when touched, and the ad
// facade gets those menus to open the unlocked item for as long as the screen lasts.
void WireAdHooks(engine::Scene& scene);

}  // namespace scenes
