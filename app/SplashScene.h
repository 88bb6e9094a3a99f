#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The first screen: fills a circular bar in LoadSpeed seconds and shows "Loading N %", then moves on to
// SceneToLoad once the bar is full and the cross-promotion list has settled (loaded or failed), or at the latest
// kMaxWait seconds after the bar filled, so a child offline still gets into the app.
class SplashScene : public engine::Component {
public:
  static constexpr int kDefaultLoadSpeed = 3;
  static constexpr float kMaxWait = 5;

  std::string SceneToLoad;
  // Seconds from an empty to a full bar; 0 or less means kDefaultLoadSpeed (logged).
  int LoadSpeed = kDefaultLoadSpeed;
  engine::Slider* Circle = nullptr;
  engine::Text* LoadingText = nullptr;
  float prog = 0;

  // Returns true once the cross-promotion list has loaded or has failed for good.
  std::function<bool()> contentReady;

  // "Loading " + the percentage of progress rounded half to even + " %".
  static std::string LabelFor(float progress);

  void Start() override;
  void Update() override;

  // Seconds spent with a full bar.
  float waited() const { return waited_; }

private:
  bool Ready();
  float Value() const;

  float waited_ = 0;
  bool leaving_ = false;
  bool readyWarned_ = false;
};
