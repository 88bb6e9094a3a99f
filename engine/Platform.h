#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// The window, renderer and event source behind the engine. The base class is a silent headless platform.
class Platform {
public:
  virtual ~Platform() = default;
  // Moves pending window events into the input queue; returns false when the user closed the window.
  virtual bool PumpEvents(Engine&) { return true; }
  virtual void Render(Engine&) {}
  // Saves the latest rendered frame as PNG.
  virtual bool SaveScreenshot(Engine&, const std::string&) { return false; }
  // Screen position of an object's centre, through the camera.
  virtual std::optional<Vector2> ScreenCentreOf(Engine&, GameObject&) { return std::nullopt; }
  // Runs the click handlers of a button on the object; false when it carries none.
  virtual bool PressButton(Engine&, GameObject&) { return false; }
  // Seconds since some fixed point, for real frame times.
  virtual double Now() const;
};

}  // namespace engine
