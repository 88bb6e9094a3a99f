#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/bridge/AdMediation.h"

namespace engine {

class GameObject;
class Text;

// The mediation package on a desktop, where no ad network exists: it shows panels of its own over the
// whole screen, whatever its shape, which take every tap but those on their close button. An interstitial
// waits for its close button (or the back key); a rewarded "video" counts rewardedSeconds down and completes
// by itself, while closing it early means no reward. Ads are ready once initialised and while no other ad is
// open. Its object should survive scene loads, so that the panels are drawn above every scene. Panels are
// children named "Interstitial" and "RewardedVideo" with a child "CloseButton" in the top-right corner of
// the screen; the banner is "Banner".
class DesktopAdMediation : public Component, public AdMediation {
public:
  float rewardedSeconds = 5;

  void Initialize(const std::vector<AdNetworkConfig>& networks) override;
  void SetUserConsent(bool consent) override;
  void SetChildDirected(bool childDirected) override;
  bool IsInterstitialReady() override { return initialised_ && !panel_; }
  void ShowInterstitial(AdNetwork network, std::function<void()> onClosed) override;
  bool IsRewardedVideoReady() override { return initialised_ && !panel_; }
  void ShowRewardedVideo(AdNetwork network, std::function<void(bool)> onCompleted) override;
  void ShowBanner(AdNetwork network, BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerOnScreen() override { return banner_ != nullptr; }
  bool IsAdOnScreen() override { return panel_ != nullptr; }
  void CloseAdOnBack() override { CloseAd(); }

  // The open ad's panel, or nullptr.
  GameObject* adPanel() const { return panel_; }
  GameObject* banner() const { return banner_; }
  // Seconds the open rewarded video still runs; 0 when none is open.
  float rewardedSecondsLeft() const { return onCompleted_ ? secondsLeft_ : 0; }
  // Closes the open ad, as its close button does.
  void CloseAd();

  // Counts the video down and keeps the open panel over the whole screen (the window may change shape).
  void Update() override;
  // Notices of an ad still open are dropped: their receivers may be gone already.
  void OnDestroy() override;

private:
  // Opens the ad's panel (panel_) with its title and close button over the whole screen.
  void BuildPanel(const std::string& name, const std::string& title);
  // Sizes the open panel to the screen and puts its close button in the corner of the area the camera shows.
  void LayOutPanel();
  void Finish(bool completed);

  bool initialised_ = false;
  GameObject* panel_ = nullptr;
  Text* title_ = nullptr;
  GameObject* banner_ = nullptr;
  std::function<void()> onClosed_;
  std::function<void(bool)> onCompleted_;
  float secondsLeft_ = 0;
};

}  // namespace engine
