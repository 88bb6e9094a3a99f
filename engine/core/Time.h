#pragma once

namespace engine {

// Frame time. With a fixed frame time every frame lasts exactly fixedDeltaTime seconds.
struct Time {
  float deltaTime = 0;
  double time = 0;  // seconds of frame time since start
  int frameCount = 0;
  float timeScale = 1;
  double realtimeSinceStartup = 0;
};

}  // namespace engine
