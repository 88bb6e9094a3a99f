/*
 * Stands in for an ad package by writing each operation to a call list and holding the caller's
 * callback until the test ends the ad. A stored callback is also the mark that its ad is open, so
 * the Show methods, the open queries and the closing methods share that one state. Interstitials
 * and rewarded videos are tracked apart, so one does not block the other.
 */
#include "engine/bridge/FakeAdMediation.h"

#include <algorithm>
#include <utility>

namespace engine {

void FakeAdMediation::Initialize(const std::vector<AdNetworkConfig>& configs) {
  networks = configs;
  calls.push_back("Initialize");
}

void FakeAdMediation::SetUserConsent(bool value) {
  consent = value;
  calls.push_back(std::string("SetUserConsent(") + (value ? "true" : "false") + ")");
}

void FakeAdMediation::SetChildDirected(bool value) {
  childDirected = value;
  calls.push_back(std::string("SetChildDirected(") + (value ? "true" : "false") + ")");
}

void FakeAdMediation::ShowInterstitial(AdNetwork network, std::function<void()> onClosed) {
  calls.push_back(std::string("ShowInterstitial(") + AdNetworkName(network) + ")");
  // A refused request is answered at once, and the notice of the interstitial already open stays
  // in place.
  if (!interstitialReady || onClosed_) {
    if (onClosed) onClosed();
    return;
  }
  // A callback-less request still opens the ad, so that the test can close it.
  onClosed_ = onClosed ? std::move(onClosed) : [] {};
}

void FakeAdMediation::ShowRewardedVideo(AdNetwork network, std::function<void(bool)> onCompleted) {
  calls.push_back(std::string("ShowRewardedVideo(") + AdNetworkName(network) + ")");
  if (!rewardedReady || onCompleted_) {
    if (onCompleted) onCompleted(false);
    return;
  }
  onCompleted_ = onCompleted ? std::move(onCompleted) : [](bool) {};
}

void FakeAdMediation::CloseAdOnBack() {
  calls.push_back("CloseAdOnBack");
  // One back press ends one ad: the video is tried only when no interstitial was open.
  if (!CloseInterstitial()) FinishRewardedVideo(false);
}

void FakeAdMediation::ShowBanner(AdNetwork network, BannerPosition position) {
  calls.push_back(std::string("ShowBanner(") + AdNetworkName(network) + "," +
                  (position == BannerPosition::Top ? "Top" : "Bottom") + ")");
  if (bannerFills) bannerOnScreen = true;
}

void FakeAdMediation::HideBanner() {
  calls.push_back("HideBanner");
  bannerOnScreen = false;
}

bool FakeAdMediation::CloseInterstitial() {
  if (!onClosed_) return false;
  auto notice = std::exchange(onClosed_, nullptr);  // the notice may show the next ad
  notice();
  return true;
}

bool FakeAdMediation::FinishRewardedVideo(bool completed) {
  if (!onCompleted_) return false;
  // Emptied before the call, so inside the notice the video already counts as closed and another
  // may be shown.
  auto notice = std::exchange(onCompleted_, nullptr);
  notice(completed);
  return true;
}

int FakeAdMediation::Count(const std::string& call) const {
  // Matches the whole recorded text, arguments included: "ShowBanner" alone does not count
  // "ShowBanner(AdMob,Top)".
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace engine
