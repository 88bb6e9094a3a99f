/*
 * Fills the bar from frame time, then asks contentReady each frame until it agrees or the wait
 * runs out, and loads the next scene once.
 */
#include "app/SplashScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

std::string SplashScene::LabelFor(float progress) {
  const float percent = progress * 100;
  // The default rounding mode sends halves to the even neighbour: 12.5 gives 12, 13.5 gives 14.
  return "Loading " + std::to_string(static_cast<long>(std::nearbyint(percent))) + " %";
}

void SplashScene::Start() {
  if (LoadSpeed <= 0) {
    engine::Log::Warning("Splash: a LoadSpeed of " + std::to_string(LoadSpeed) + " would never fill the bar; using " +
                         std::to_string(kDefaultLoadSpeed) + " s");
    LoadSpeed = kDefaultLoadSpeed;
  }
  if (Circle) Circle->SetValue(0);
}

// Without a Circle, prog itself decides when the bar is full, so the splash still ends in a scene
// that has no slider.
float SplashScene::Value() const { return Circle ? Circle->value() : std::fmin(prog, 1.0f); }

bool SplashScene::Ready() {
  if (contentReady) return contentReady();
  if (!readyWarned_) {
    readyWarned_ = true;
    engine::Log::Warning("Splash: contentReady is not wired; not waiting for the cross-promotion list");
  }
  return true;
}

void SplashScene::Update() {
  if (leaving_) return;
  engine().RequestFrame();  // the bar fills, then the wait for the list counts frame time
  if (Value() < 1) {
    prog += engine().time.deltaTime / static_cast<float>(LoadSpeed);
    if (Circle) Circle->SetValue(prog);
    if (LoadingText) LoadingText->text = LabelFor(prog);
    // The frame that fills the bar stops here; readiness is first asked in the next one.
    return;
  }
  const bool ready = Ready();
  // With LoadSpeed 3 and kMaxWait 5, the splash gives up about 8 s after its start.
  if (!ready && waited_ < kMaxWait) {
    waited_ += engine().time.deltaTime;
    return;
  }
  if (!ready) engine::Log::Warning("Splash: the cross-promotion list is still not there; going on without it");
  // Set before the load, so a further Update cannot ask for the scene again.
  leaving_ = true;
  engine().sceneManager.LoadScene(SceneToLoad);
}
