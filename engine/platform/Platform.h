#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/graphics/Image.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class RenderTexture;
class Texture2D;

// Size of the rendered frame in pixels.
struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// The window, renderer and event source behind the engine. The base class is a silent headless platform:
// it renders nothing, but geometry (screen positions through the camera, button presses, copies into
// render textures) works without a renderer.
class Platform {
public:
  virtual ~Platform() = default;
  // Moves pending window events into the input queue; returns false when the user closed the window.
  virtual bool PumpEvents(Engine&) { return true; }
  virtual void Render(Engine&) {}
  // Nothing needs a frame before the time `until` (of Now(); infinity: never): waits until then or until input
  // arrives. Returns false when it did not wait (no window to wait on, or the host paces the frames).
  virtual bool WaitForInput(Engine&, double /*until*/) { return false; }
  // Saves the latest rendered frame as PNG.
  virtual bool SaveScreenshot(Engine&, const std::string&) { return false; }
  // Screen position of an object's centre, through the camera.
  virtual std::optional<Vector2> ScreenCentreOf(Engine& engine, GameObject& object);
  // Runs the click handlers of a button on the object; false when it carries none.
  virtual bool PressButton(Engine& engine, GameObject& object);
  // A fresh seed from the operating system's random source, different at every start.
  virtual std::uint64_t RandomSeed();
  // Seconds since some fixed point, for real frame times.
  virtual double Now() const;
  // Pixels of the rendered frame; without a renderer, the size given in the options.
  virtual ScreenSize GetScreenSize(const Engine& engine) const;
  // Reads a rectangle (screen pixels, origin bottom-left) of the latest rendered frame, bottom row first.
  // Nothing when there is no renderer or the rectangle lies outside the frame.
  virtual std::optional<Image> ReadScreenPixels(Engine&, Rect) { return std::nullopt; }
  // Draws the texture over the whole render texture and reads the result back into its pixels.
  // Without a renderer the pixels are copied on the processor with nearest sampling.
  virtual bool Blit(const Texture2D& source, RenderTexture& target);
};

}  // namespace engine
