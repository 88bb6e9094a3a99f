#pragma once

#include "engine/graphics/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// The UI is laid out in reference pixels, which are world units: a 1280 x 720 window shows this area. The camera
// scales the world by the screen's height against kReferenceHeight and shows as much width as the screen's shape
// gives, from 4:3 to 21:9, so anchored layouts fill every landscape screen; a screen narrower than 4:3 (portrait)
// shows the 4:3 area with bars above and below, one wider than 21:9 the 21:9 area with bars at the sides.
inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;
inline constexpr float kMinAspect = 4.0f / 3.0f;
inline constexpr float kMaxAspect = 21.0f / 9.0f;

// The mapping between world units and screen pixels of one orthographic view. World y grows upward;
// screen positions have their origin at the bottom-left pixel corner of the rendered frame.
struct CameraView {
  Vector3 position{kReferenceWidth / 2, kReferenceHeight / 2, -1000};  // the view's centre; it looks along +z
  float orthographicSize = kReferenceHeight / 2;                       // half the visible height in world units
  float aspect = kReferenceWidth / kReferenceHeight;                   // visible width / height
  int screenWidth = static_cast<int>(kReferenceWidth);
  int screenHeight = static_cast<int>(kReferenceHeight);

  // The visible width / height for a screen of that size: its own shape, held between kMinAspect and kMaxAspect.
  static float FitAspect(int screenWidth, int screenHeight);
  // The letterboxed area of the screen that shows the view, in screen pixels.
  Rect pixelRect() const;
  // The world area that the view shows.
  Rect worldRect() const;
  // Screen pixels per world unit.
  float scale() const;
  // z of the result is the world distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the input is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // A ray along +z from the camera's plane through the screen point.
  Ray ScreenPointToRay(Vector3 screen) const;
};

// An orthographic camera. Its object's position is the centre of the view (rotation and scale are ignored).
class Camera : public Component {
public:
  float orthographicSize = kReferenceHeight / 2;
  Color backgroundColor = Color::White();

  // The view of this camera on the engine's current screen.
  CameraView View() const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
  Ray ScreenPointToRay(Vector3 screen) const { return View().ScreenPointToRay(screen); }
  Rect pixelRect() const { return View().pixelRect(); }

  // The first active, enabled camera whose object is tagged "MainCamera", else the first active camera;
  // the active scene is searched before the objects that survive scene loads. Nothing when there is none.
  static Camera* Main(Engine& engine);
  // The main camera's view, or without a camera the reference area centred on the screen.
  static CameraView MainView(Engine& engine);
};

}  // namespace engine
