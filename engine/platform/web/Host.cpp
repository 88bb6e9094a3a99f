#include "engine/platform/Host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// The browser page: the frame loop is the page's animation frames, the data folder is made lasting by the
// page (Module.cmPersist, an IndexedDB sync), and a hidden page pauses the app.

namespace engine {

namespace {

struct FrameLoop {
  std::function<bool()> step;
  std::function<int()> finish;
};

Engine* connected = nullptr;

void RunOneFrame(void* argument) {
  auto* loop = static_cast<FrameLoop*>(argument);
  if (loop->step()) return;
  emscripten_cancel_main_loop();
  const int code = loop->finish();
  delete loop;
  PersistDataDirectory();
  emscripten_force_exit(code);
}

bool InBrowserPage() {
  return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; }) != 0;
}

void SetHidden(bool hidden) {
  if (!connected) return;
  // The autosave runs here, while the page may still be closed: it cannot wait for the next frame, which a
  // hidden page may never get.
  connected->SetPaused(hidden);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SetHidden(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

int RunFrameLoop(std::function<bool()> step, std::function<int()> finish) {
  // Under node (headless runs, tests) nothing else needs the thread: the plain loop is fastest.
  if (!InBrowserPage()) {
    while (step()) {
    }
    return finish();
  }
  auto* loop = new FrameLoop{std::move(step), std::move(finish)};
  // Frames at the display's rate; the call unwinds the caller's stack and never returns.
  emscripten_set_main_loop_arg(RunOneFrame, loop, 0, 1);
  return 0;
}

bool HostPacesFrames() {
  static const bool paced = InBrowserPage();
  return paced;
}

void PersistDataDirectory() {
  // From a worker thread (the autosave writer) too: the page's file system and storage live on the main one.
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module['cmPersist']) Module['cmPersist']();
  });
}

bool OpenUrlOutside(const std::string& url) {
  const int opened = EM_ASM_INT(
      {
        try {
          var w = window.open(UTF8ToString($0), '_blank', 'noopener');
          return 1;
        } catch (e) {
          return 0;
        }
      },
      url.c_str());
  return opened != 0;
}

void ConnectHost(Engine* engine) {
  connected = engine;
  if (!InBrowserPage()) return;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, engine ? OnVisibilityChange : nullptr);
}

}  // namespace engine

// Called by the page (see web/page.js): when it is left (pagehide), shown again, and on the browser's back
// button.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cm_pause() { engine::SetHidden(true); }

EMSCRIPTEN_KEEPALIVE void cm_resume() { engine::SetHidden(false); }

EMSCRIPTEN_KEEPALIVE void cm_back() {
  // The back key as SDL reports Android's, so it takes the same path as Escape on the desktop.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}
}
