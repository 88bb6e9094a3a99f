/*
 * Reads and switches SDL's screen saver setting; both functions answer false unless SDL's video
 * subsystem is initialised.
 */
#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace engine {

bool DisableScreenSleep() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_DisableScreenSaver();
  return true;
}

bool ScreenSleepEnabled() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsScreenSaverEnabled() == SDL_TRUE; }

}  // namespace engine
