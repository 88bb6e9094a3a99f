#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// The one entry point through which the screens ask for ads. Interstitials go to the remote-configuration
// manager, which paces them; a rewarded video unlocks the shade or sticker recorded in the global state once
// it was watched to the end, stores the unlock and then has the paint screen's menus open the item.
class AdsManager : public engine::Component {
public:
  // Seconds a rewarded request may wait for the mediation's answer before it is given up.
  static constexpr float kRewardTimeoutSeconds = 120;
  static constexpr const char* kRewardTimeoutRoutine = "RewardTimeout";

  // True while a rewarded request runs; the lock overlays ignore touches meanwhile.
  static inline bool unlockingInProgress = false;
  static inline AdsManager* instance = nullptr;

  // The cached manager, or the first one found in the loaded scenes (then cached).
  static AdsManager* Instance(engine::Engine& engine);

  // Names its object "AdsManager" and keeps it across scene changes.
  void Awake() override;
  // Shows an interstitial that waited for a screen change.
  void Update() override;
  void OnDestroy() override;

  // Asks for an interstitial; returns at once. While a finger is down on the canvas or a stroke is being
  // drawn, the request waits for the next screen change. The identifier is accepted and not used.
  void ShowInterstitial(int ID);
  // Starts a rewarded unlock of the item recorded in the global state.
  void ShowVideoReward(int ID);
  // True when the mediation has a rewarded video ready.
  bool isVideoAvaiable() const;
  void IsVideoRewardAvailable(int ID);
  void VideoRewardIsReady();
  // The "Sorry" message; the item stays locked.
  void VideoRewardNotReady();
  void VideoRewardCanceled();
  // Stores the unlock, then opens the item on the paint screen if it is open.
  void VideoRewarded();

  // True while a finger is down on the canvas or a stroke is being recorded.
  bool IsPaintingNow() const;
  bool interstitialWaiting() const { return waitingScene_ != nullptr; }

  // Opens the freshly unlocked item on the paint screen (true: the shade, false: the sticker) and says
  // whether that screen was there to do it. The paint screen hands it over while it is built; once that
  // screen is gone it returns false, and an empty one means no paint screen was ever built.
  std::function<bool(bool shade)> openUnlocked;

private:
  void OnRewardResult(int request, bool completed);
  engine::Routine RewardTimeout(int request);

  // The scene during which an interstitial was asked for while painting; null when none waits.
  const engine::Scene* waitingScene_ = nullptr;
  // The rewarded request whose answer is awaited; 0 when none.
  int pendingRequest_ = 0;
  int lastRequest_ = 0;
  // Callbacks held by the mediation check it, so that a late answer after destruction does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
