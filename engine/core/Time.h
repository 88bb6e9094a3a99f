#pragma once

namespace engine {

// Frame time. With a fixed frame time every frame lasts exactly fixedDeltaTime seconds. After a window waited
// for input with nothing moving, time and realtimeSinceStartup move on by the whole wait while deltaTime is at
// most one frame: something that counts a wait down reads time, an animation steps by deltaTime.
struct Time {
  float deltaTime = 0;
  double time = 0;  // seconds of frame time since start
  int frameCount = 0;
  float timeScale = 1;
  double realtimeSinceStartup = 0;
};

}  // namespace engine
