#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/platform/Host.h"

namespace engine {

namespace {

constexpr int kMaxSide = 16384;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMinFrameSeconds = 1.0 / 240.0;

// SDL's video subsystem is started once and kept for the whole process: tests and benchmarks create many
// engines, and the display connection must not be opened and closed for each.
bool InitVideoOnce() {
  static const bool ok = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Error(std::string("Platform: SDL video could not start: ") + SDL_GetError());
    return false;
  }();
  return ok;
}

// Returns the name of the video driver SDL fell back to when it found no display: those drivers open
// windows nobody can see. Empty when there is a display, or when SDL_VIDEODRIVER asked for that driver.
std::string InvisibleVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return {};
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && SDL_strcasecmp(asked, driver) == 0) return {};
  return driver;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const EngineOptions& options) {
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Log::Warning("Platform: screen size " + std::to_string(w) + " x " + std::to_string(h) +
                 " is out of range; using 1280 x 720");
    w = 1280;
    h = 720;
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  SDL_Renderer* sdlRenderer = nullptr;
  if (options.headless) {
    // No display is needed: the software renderer draws into a surface of our own.
    p->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (p->surface_) sdlRenderer = SDL_CreateSoftwareRenderer(p->surface_);
  } else {
    if (!InitVideoOnce()) return nullptr;
    if (std::string driver = InvisibleVideoDriver(); !driver.empty()) {
      Log::Error("Platform: there is no display to open a window on (SDL fell back to its invisible \"" + driver +
                 "\" video driver). Run with --headless to draw without a display.");
      return nullptr;
    }
    // A photo dropped on the window becomes a colouring page; text and drops of other kinds are not listened to.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    p->window_ = SDL_CreateWindow("Colour Meadow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (p->window_) {
      sdlRenderer = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                           SDL_RENDERER_TARGETTEXTURE);
      if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
      SDL_RendererInfo info;
      if (sdlRenderer && SDL_GetRendererInfo(sdlRenderer, &info) == 0)
        p->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
  }
  if (!sdlRenderer) {
    Log::Error(std::string(options.headless ? "Platform: cannot create the offscreen renderer: "
                                            : "Platform: cannot open a window: ") +
               SDL_GetError());
    return nullptr;
  }
  p->renderer_ = std::make_unique<Renderer>(sdlRenderer);
  // The offscreen surface keeps each frame, so a frame draws only what changed; a window's back buffer
  // does not, so a changed frame is drawn whole.
  p->renderer_->SetOutputKeepsPixels(options.headless);
  // A headless run that neither counts frames nor follows a script runs until it is stopped: it keeps to
  // real time instead of spinning the processor.
  p->holdHeadlessFrames_ = options.headless && options.frames < 0 && options.scriptFile.empty();
  return p;
}

SdlPlatform::~SdlPlatform() {
  renderer_.reset();  // its textures go before the window or surface
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

ScreenSize SdlPlatform::GetScreenSize(const Engine&) const { return renderer_->OutputSize(); }

Vector2 WindowPointToScreen(Vector2 window, ScreenSize windowSize, ScreenSize outputSize) {
  float sx = static_cast<float>(outputSize.width) / std::max(windowSize.width, 1);
  float sy = static_cast<float>(outputSize.height) / std::max(windowSize.height, 1);
  return {(window.x + 0.5f) * sx, outputSize.height - (window.y + 0.5f) * sy};
}

Vector2 TouchPointToScreen(Vector2 normalised, ScreenSize outputSize) {
  return {normalised.x * outputSize.width, outputSize.height - normalised.y * outputSize.height};
}

Vector2 SdlPlatform::WindowToScreen(float x, float y) const {
  ScreenSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  return WindowPointToScreen({x, y}, window, renderer_->OutputSize());
}

int SdlPlatform::FingerId(std::int64_t sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -2;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

bool SdlPlatform::PumpEvents(Engine& engine) {
  if (!window_) return true;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
            renderer_->Invalidate();
            engine.SetPaused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetPaused(false); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_->Invalidate(); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: engine.SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.SetPaused(false); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_MIDDLE) engine.input.QueueMiddleButton(e.type == SDL_MOUSEBUTTONDOWN);
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          engine.input.QueuePointerDown(WindowToScreen(e.button.x, e.button.y), -1);
        else
          engine.input.QueuePointerUp(WindowToScreen(e.button.x, e.button.y), -1);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        engine.input.QueueScroll({e.wheel.preciseX, e.wheel.preciseY});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        engine.input.QueuePointerMove(WindowToScreen(e.motion.x, e.motion.y), -1);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vector2 at = TouchPointToScreen({e.tfinger.x, e.tfinger.y}, renderer_->OutputSize());
        int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;  // a finger that went down before we listened
        if (e.type == SDL_FINGERDOWN) {
          engine.input.QueuePointerDown(at, id);
        } else if (e.type == SDL_FINGERMOTION) {
          engine.input.QueuePointerMove(at, id);
        } else {
          engine.input.QueuePointerUp(at, id);
          fingers_.erase(e.tfinger.fingerId);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          engine.input.QueueBack();
        if (!e.key.repeat && e.key.keysym.sym == SDLK_SPACE) engine.input.QueueSpace(true);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE) engine.input.QueueSpace(false);
        break;
      case SDL_DROPFILE:
        // SDL hands over the path it allocated; a drop without a file name carries nothing to open.
        if (e.drop.file) {
          engine.input.QueueDrop(e.drop.file);
          SDL_free(e.drop.file);
        }
        break;
      default: break;
    }
  }
  return open;
}

void SdlPlatform::Render(Engine& engine) {
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
    lastFrameChanged_ = false;
    WaitForInputUntil(Now() + kFrameSeconds);  // nothing to show; do not spin
    lastPresent_ = Now();
    return;
  }
  bool drawn = renderer_->DrawFrame(engine);
  frameDrawn_ = frameDrawn_ || drawn;
  lastFrameChanged_ = drawn;
  if (!window_) {
    if (holdHeadlessFrames_) HoldFrame();
    return;  // the surface keeps the frame; nothing to present
  }
  if (!drawn) {
    HoldFrame();  // nothing changed: nothing to present, and no display refresh to wait for
    return;
  }
  double presentStart = Now();
  SDL_RenderPresent(SDL_GetRenderer(window_));
  // Without vertical sync the loop would spin: hold each frame to about 60 per second. A renderer that
  // claims vertical sync but returns at once (no real display behind it) is held the same way; holding
  // never sleeps when the frame already took a 60th of a second.
  bool presentWaited = Now() - presentStart >= 0.001;
  if (vsync_ && presentWaited)
    lastPresent_ = Now();
  else
    HoldFrame();
}

void SdlPlatform::HoldFrame() {
  if (lastPresent_ >= 0 && !HostPacesFrames()) {
    if (window_) {
      // Input ends the wait early, so a touch is answered at once; frames still come at most every
      // kMinFrameSeconds however fast events arrive.
      WaitForInputUntil(lastPresent_ + kFrameSeconds);
      double since = Now() - lastPresent_;
      if (since < kMinFrameSeconds) SDL_Delay(static_cast<Uint32>(std::ceil((kMinFrameSeconds - since) * 1000)));
    } else {
      double left = lastPresent_ + kFrameSeconds - Now();
      if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
  }
  lastPresent_ = Now();
}

bool SdlPlatform::WaitForInput(Engine&, double until) {
  // A frame that changed the screen is followed by another: whatever moved may still be moving.
  if (!window_ || HostPacesFrames() || lastFrameChanged_) return false;
  constexpr double kLongestWait = 3600;  // SDL's time-out is an int of milliseconds
  if (until - Now() > kLongestWait)
    SDL_WaitEvent(nullptr);
  else
    WaitForInputUntil(until);
  return true;
}

void SdlPlatform::WaitForInputUntil(double due) {
  double left = due - Now();
  if (left <= 0 || HostPacesFrames()) return;  // a browser page must never block between its frames
  // With no event to fill in, SDL only waits and leaves the event queued for the next PumpEvents.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
}

std::optional<Image> SdlPlatform::ReadScreenPixels(Engine& engine, Rect rect) {
  // The offscreen surface keeps the latest frame; a window's back buffer is gone after presenting, so the
  // frame is drawn again (the scene has not changed since).
  if (window_ || !frameDrawn_) {
    renderer_->Invalidate();
    renderer_->DrawFrame(engine);
    frameDrawn_ = true;
  }
  return renderer_->ReadPixels(rect);
}

bool SdlPlatform::SaveScreenshot(Engine& engine, const std::string& file) {
  ScreenSize size = GetScreenSize(engine);
  auto image = ReadScreenPixels(engine, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
  if (!image) return false;
  std::string error;
  if (!SavePng(file, *image, error)) {
    Log::Error("Platform: cannot save the screenshot " + file + ": " + error);
    return false;
  }
  return true;
}

bool SdlPlatform::Blit(const Texture2D& source, RenderTexture& target) {
  return renderer_->Blit(source, target);
}

}  // namespace engine
