#pragma once

namespace engine {

// Keeps the display from dimming or locking while the app runs (SDL's screen saver switch). Returns true
// when the switch took effect, false when no video system is running (headless tests without a platform).
bool DisableScreenSleep();
// Returns true while the display may dim on its own.
bool ScreenSleepEnabled();

}  // namespace engine
