#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

// What differs between the desktop and the browser, chosen by the build: engine/platform/native/ or
// engine/platform/web/ provides these.

// Runs step once a frame until it returns false, then finish, and returns finish's result. On the desktop
// (and in a headless run under node) this is a plain loop. In a browser page the page's animation frames
// call step, the call never returns to its caller (whose stack is given up), and finish's result is the
// page's exit code: whatever the two functions use must live on the heap, owned by them.
int RunFrameLoop(std::function<bool()> step, std::function<int()> finish);

// True when the host calls each frame at its own pace (a browser page's animation frames): the platform
// then never holds a frame back itself.
bool HostPacesFrames();

// Asks for the data directory to be made lasting after a file in it was replaced. A no-op on the desktop,
// where the rename itself is; in the browser the page copies the folder into its storage (asynchronously).
void PersistDataDirectory();

// Opens the URL outside the app (the desktop's handler; a new tab in the browser). False when nothing could
// be started. The URL was checked by the caller.
bool OpenUrlOutside(const std::string& url);

// Connects the engine to the host's own events where SDL does not carry them (a browser page being hidden
// pauses the app; the page's back button). The engine must outlive the connection or call it again with
// nullptr before it goes.
void ConnectHost(Engine* engine);

}  // namespace engine
