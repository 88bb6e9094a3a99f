#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/bridge/AdMediation.h"

namespace engine {

// A mediation package for tests: it records every operation (queries are not recorded), answers the
// readiness queries from its fields and keeps the shown ad open until the test closes or finishes it.
class FakeAdMediation : public AdMediation {
public:
  bool interstitialReady = true;
  bool rewardedReady = true;
  // Whether ShowBanner puts a banner on screen.
  bool bannerFills = true;
  bool bannerOnScreen = false;
  bool consent = false;
  bool childDirected = false;
  std::vector<AdNetworkConfig> networks;
  // "Initialize", "SetUserConsent(true)", "SetChildDirected(true)", "ShowInterstitial(AdMob)", "ShowRewardedVideo(Mediation)",
  // "ShowBanner(AdMob,Bottom)", "HideBanner", "CloseAdOnBack".
  std::vector<std::string> calls;

  void Initialize(const std::vector<AdNetworkConfig>& configs) override;
  void SetUserConsent(bool value) override;
  void SetChildDirected(bool value) override;
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial(AdNetwork network, std::function<void()> onClosed) override;
  bool IsRewardedVideoReady() override { return rewardedReady; }
  void ShowRewardedVideo(AdNetwork network, std::function<void(bool)> onCompleted) override;
  bool IsAdOnScreen() override { return interstitialOpen() || rewardedOpen(); }
  // Recorded as "CloseAdOnBack"; closes the open interstitial, or ends the open video without a reward.
  void CloseAdOnBack() override;
  void ShowBanner(AdNetwork network, BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerOnScreen() override { return bannerOnScreen; }

  bool interstitialOpen() const { return static_cast<bool>(onClosed_); }
  bool rewardedOpen() const { return static_cast<bool>(onCompleted_); }
  // Closes the open interstitial: its close notice runs. Returns false when none is open.
  bool CloseInterstitial();
  // Ends the open rewarded video with the given result. Returns false when none is open.
  bool FinishRewardedVideo(bool completed);
  // How many times an operation was recorded.
  int Count(const std::string& call) const;

private:
  std::function<void()> onClosed_;
  std::function<void(bool)> onCompleted_;
};

}  // namespace engine
