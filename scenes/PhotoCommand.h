#pragma once

#include "engine/core/Engine.h"

namespace scenes {

// --import-photo: turns the photo into a page of the asked level, keeps it among the data folder's pages
// and returns the exit code: 0 when the page is kept, 2 when the photo is refused (the reason on stderr
// and in the log), 1 when the page could not be written. Opens no window and starts no scene.
int ImportPhoto(const engine::EngineOptions& options);

}  // namespace scenes
