#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/graphics/Renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

struct EngineOptions;

// A mouse position in window coordinates (origin top-left, window units, which differ from pixels on high
// density displays) as screen pixels of the renderer's output (origin bottom-left): the middle of the pixel
// under the pointer.
Vector2 WindowPointToScreen(Vector2 window, ScreenSize windowSize, ScreenSize outputSize);
// A touch position as SDL gives it (0..1 across the window, from the top-left) as screen pixels.
Vector2 TouchPointToScreen(Vector2 normalised, ScreenSize outputSize);

// The platform on SDL2: a resizable window with an SDL renderer, or, headless, a software renderer on an
// offscreen surface of the options' size (the same drawing code either way). Screen pixels are the
// renderer's output pixels with the origin at the bottom-left; the camera scales reference pixels by the
// output's height (see Camera). Mouse, touch, the Escape/back key, closing the window and minimising it
// (application pause) come in through PumpEvents. A window frame in which nothing changed is neither drawn
// nor presented: the loop waits for input until the next frame is due, and when the engine has nothing to do
// for longer (WaitForInput), a window sleeps in SDL until an event or that time.
class SdlPlatform : public Platform {
public:
  // Opens the window or the offscreen surface; nullptr (logged) when SDL cannot.
  static std::unique_ptr<SdlPlatform> Create(const EngineOptions& options);
  ~SdlPlatform() override;

  bool PumpEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool WaitForInput(Engine& engine, double until) override;
  bool SaveScreenshot(Engine& engine, const std::string& file) override;
  ScreenSize GetScreenSize(const Engine& engine) const override;
  std::optional<Image> ReadScreenPixels(Engine& engine, Rect rect) override;
  bool Blit(const Texture2D& source, RenderTexture& target) override;

  Renderer& renderer() { return *renderer_; }
  bool headless() const { return window_ == nullptr; }

private:
  SdlPlatform() = default;
  Vector2 WindowToScreen(float x, float y) const;
  // Sleeps until the time (of Now()) or until an event arrives, whichever is first.
  void WaitForInputUntil(double due);
  int FingerId(std::int64_t sdlFinger, bool create);
  // Sleeps what is left of a 60 Hz frame since the last one (a window wakes early for input).
  void HoldFrame();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool vsync_ = false;
  bool frameDrawn_ = false;
  bool lastFrameChanged_ = false;  // the latest Render drew something new
  double lastPresent_ = -1;
  bool holdHeadlessFrames_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL's finger ids to small ids: the first finger down is 0
};

}  // namespace engine
