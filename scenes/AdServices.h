#pragma once

#include "engine/core/Engine.h"

class Admanager;

namespace scenes {

// Creates the long-lived ad services from the settings file of the options: the desktop bridge and
// mediation with the remote-configuration manager on one surviving object, and the ad facade. Returns the
// manager.
Admanager* AddAdServices(engine::Engine& engine);

}  // namespace scenes
