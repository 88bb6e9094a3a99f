#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Which network shows an ad: AdMob itself, or the mediation package's own order of networks.
enum class AdNetwork { Mediation, AdMob };

enum class BannerPosition { Top = 0, Bottom = 1 };

// The identifiers of one ad network, handed over when the package initialises.
struct AdNetworkConfig {
  std::string network;  // "AdMob", "AppLovin", "UnityAds", "IronSource"
  std::string appKey;
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
};

// The ad mediation package: it initialises the networks, records consent and shows interstitials,
// rewarded videos and banners, and tells when an ad closed or a video was watched.
class AdMediation {
public:
  virtual ~AdMediation() = default;
  // Starts the networks (again); each call also asks them to load the next ads.
  virtual void Initialize(const std::vector<AdNetworkConfig>& networks) = 0;
  // Consent to personalised ads; false asks the networks for contextual ads only.
  virtual void SetUserConsent(bool consent) = 0;
  // Marks the app as directed at children, so the networks apply their rules for children's apps.
  virtual void SetChildDirected(bool childDirected) = 0;

  // Returns true when an interstitial can be shown now.
  virtual bool IsInterstitialReady() = 0;
  // Shows an interstitial; onClosed is called once when it closes (at once when none could be shown).
  virtual void ShowInterstitial(AdNetwork network, std::function<void()> onClosed) = 0;

  // Returns true when a rewarded video can be shown now.
  virtual bool IsRewardedVideoReady() = 0;
  // Shows a rewarded video; onCompleted is called once with true when it was watched to the end, with
  // false when it was closed early or could not be shown.
  virtual void ShowRewardedVideo(AdNetwork network, std::function<void(bool completed)> onCompleted) = 0;

  // Returns true while an interstitial or a rewarded video covers the screen.
  virtual bool IsAdOnScreen() = 0;
  // The device's back key while an ad covers the screen: the ad closes as its close button closes it, so a
  // rewarded video closed this way gives no reward. Nothing happens without an ad on screen.
  virtual void CloseAdOnBack() = 0;

  // Shows a standard banner at the top or bottom of the screen.
  virtual void ShowBanner(AdNetwork network, BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  // Returns true while a banner is on screen.
  virtual bool IsBannerOnScreen() = 0;
};

// The name of a network for log lines.
inline const char* AdNetworkName(AdNetwork network) { return network == AdNetwork::AdMob ? "AdMob" : "Mediation"; }

}  // namespace engine
