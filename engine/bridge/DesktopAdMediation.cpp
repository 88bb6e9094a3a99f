/*
 * Shows test ads on the desktop, built from the engine's own UI objects under this component's
 * game object. A Show call for a full-screen ad stores the caller's callback and builds a panel;
 * panel_ is set while the ad is open, and a set onCompleted_ marks it as a rewarded video. Update
 * keeps the panel fitted to the screen and runs the video's countdown. The close button and the
 * end of the countdown both lead to Finish, which removes the panel and then calls back. The
 * banner is independent of this and reports nothing.
 */
#include "engine/bridge/DesktopAdMediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Big enough for a child's finger, with a margin from the screen's corner.
constexpr Vector2 kCloseButtonSize{220, 110};
constexpr float kCloseButtonMargin = 24;
constexpr Vector2 kBannerSize{728, 90};
// Frame times add up in floating point; 30 frames of 0.1 s must end a 3 s video.
constexpr float kTimeEpsilon = 1e-4f;

Text* AddLabel(GameObject* parent, const std::string& name, Vector2 size, int fontSize) {
  GameObject* label = parent->CreateChild(name);
  label->rectTransform()->sizeDelta = size;
  auto* text = label->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  // Labels take no touches, leaving them to the image underneath, such as the close button's.
  text->raycastTarget = false;
  return text;
}

std::string CountdownText(float secondsLeft) {
  // Rounds up, so the text shows 0 only when the time is out: 2.1 s left reads 3 and 0.4 s reads
  // 1.
  int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
  return "Video ends in " + std::to_string(whole);
}

}  // namespace

// Loads nothing: the networks are counted for the log, and their keys and units are not read.
void DesktopAdMediation::Initialize(const std::vector<AdNetworkConfig>& networks) {
  Log::Info("Ads: desktop mediation initialised (" + std::to_string(networks.size()) + " networks configured)");
  initialised_ = true;
}

// Consent, like the child-directed setting below, is logged and not stored; the panels and the
// banner are built the same either way.
void DesktopAdMediation::SetUserConsent(bool consent) {
  Log::Info(std::string("Ads: user consent ") + (consent ? "given" : "refused"));
}

void DesktopAdMediation::SetChildDirected(bool childDirected) {
  Log::Info(std::string("Ads: child-directed treatment ") + (childDirected ? "on" : "off"));
}

void DesktopAdMediation::BuildPanel(const std::string& name, const std::string& title) {
  GameObject* panel = gameObject()->CreateChild(name);
  // The backdrop takes the touches, so the screen below cannot be used while the ad is open.
  panel->AddComponent<UIImage>()->color = {0.05f, 0.05f, 0.12f, 0.92f};
  title_ = AddLabel(panel, "Title", {kReferenceWidth, 120}, 56);
  title_->text = title;
  AddLabel(panel, "Notice", {kReferenceWidth, 60}, 28)->text = "Colour Meadow test advertisement";
  panel->transform()->Find("Notice")->localPosition = {0, -100, 0};

  // LayOutPanel finds this object by its name, so the two strings must stay equal.
  GameObject* close = panel->CreateChild("CloseButton");
  close->rectTransform()->sizeDelta = kCloseButtonSize;
  close->AddComponent<UIImage>()->color = {0.85f, 0.2f, 0.25f, 1};
  close->AddComponent<Button>()->onClick.AddListener([this] { CloseAd(); });
  AddLabel(close, "Label", kCloseButtonSize, 40)->text = "Close";
  panel_ = panel;
  // Laid out here as well as in Update, so the panel has its place and size before the next
  // Update.
  LayOutPanel();
}

// Works from the current camera view on each Update while an ad is open, so the panel follows a
// resized window.
void DesktopAdMediation::LayOutPanel() {
  if (!panel_) return;
  const CameraView view = Camera::MainView(engine());
  // The whole screen, bars around a letterboxed view included, so no tap gets past the ad.
  const Vector3 low = view.ScreenToWorldPoint({0, 0, 0});
  const Vector3 high =
      view.ScreenToWorldPoint({static_cast<float>(view.screenWidth), static_cast<float>(view.screenHeight), 0});
  const Vector3 scale = gameObject()->transform()->lossyScale();
  // The size is set in local units, so the world size is divided by the parent's scale: 1920 units
  // at scale 2 need 960. A scale of 0 counts as 1 to avoid dividing by zero.
  const float sx = scale.x != 0 ? std::fabs(scale.x) : 1, sy = scale.y != 0 ? std::fabs(scale.y) : 1;
  panel_->transform()->SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
  panel_->rectTransform()->sizeDelta = {std::fabs(high.x - low.x) / sx, std::fabs(high.y - low.y) / sy};
  // The close button sits inside the area the camera shows, where it is drawn.
  const Rect shown = view.worldRect();
  // Placed after the panel, since moving a parent carries its children along. The position is the
  // button's centre: with the view's right edge at 1920, x is 1920 - 24 - 110 = 1786.
  if (Transform* close = panel_->transform()->Find("CloseButton"))
    close->SetPosition({shown.x + shown.width - kCloseButtonMargin - kCloseButtonSize.x / 2,
                        shown.y + shown.height - kCloseButtonMargin - kCloseButtonSize.y / 2, 0});
}

void DesktopAdMediation::ShowInterstitial(AdNetwork network, std::function<void()> onClosed) {
  if (!IsInterstitialReady()) {
    Log::Warning("Ads: no interstitial ready");
    if (onClosed) onClosed();
    return;
  }
  Log::Info(std::string("Ads: interstitial shown (") + AdNetworkName(network) + ")");
  // A missing callback becomes one that does nothing, so Finish still sees an interstitial and
  // logs its closing.
  onClosed_ = onClosed ? std::move(onClosed) : [] {};
  BuildPanel("Interstitial", "Advertisement");
}

void DesktopAdMediation::ShowRewardedVideo(AdNetwork network, std::function<void(bool)> onCompleted) {
  if (!IsRewardedVideoReady()) {
    Log::Warning("Ads: no rewarded video ready");
    if (onCompleted) onCompleted(false);
    return;
  }
  Log::Info(std::string("Ads: rewarded video shown (") + AdNetworkName(network) + ")");
  // This must not stay empty even when the caller passed nothing: Update takes an empty
  // onCompleted_ for an interstitial and would not count down.
  onCompleted_ = onCompleted ? std::move(onCompleted) : [](bool) {};
  secondsLeft_ = rewardedSeconds;
  BuildPanel("RewardedVideo", CountdownText(secondsLeft_));
}

void DesktopAdMediation::CloseAd() {
  if (!panel_) return;
  // A video closed with 1 s left reports false. An interstitial has no onCompleted_, so it passes
  // false whatever secondsLeft_ holds.
  Finish(onCompleted_ && secondsLeft_ <= kTimeEpsilon);
}

void DesktopAdMediation::Finish(bool completed) {
  // Clear everything first: the notice may ask for the next ad at once.
  GameObject* panel = std::exchange(panel_, nullptr);
  title_ = nullptr;
  auto closed = std::exchange(onClosed_, nullptr);
  auto done = std::exchange(onCompleted_, nullptr);
  secondsLeft_ = 0;
  // Hidden first, so the ad's disappearance does not depend on when Destroy removes the object.
  panel->SetActive(false);
  engine().Destroy(panel);
  if (closed) {
    Log::Info("Ads: interstitial closed");
    closed();
  }
  if (done) {
    Log::Info(completed ? "Ads: rewarded video watched to the end" : "Ads: rewarded video closed early");
    done(completed);
  }
}

void DesktopAdMediation::Update() {
  if (!panel_) return;
  LayOutPanel();
  if (!onCompleted_) return;
  secondsLeft_ -= engine().time.deltaTime;
  if (secondsLeft_ <= kTimeEpsilon) {
    Finish(true);
    // Finish cleared title_, and its callback may have opened another ad, so the lines below must
    // not run.
    return;
  }
  engine().RequestFrame();  // the countdown counts frame time
  title_->text = CountdownText(secondsLeft_);
}

void DesktopAdMediation::ShowBanner(AdNetwork network, BannerPosition position) {
  // A banner already on screen is reused, so a second call only moves it.
  if (!banner_) {
    Log::Info(std::string("Ads: banner shown (") + AdNetworkName(network) + ")");
    banner_ = gameObject()->CreateChild("Banner");
    banner_->rectTransform()->sizeDelta = kBannerSize;
    banner_->AddComponent<UIImage>()->color = {0.2f, 0.45f, 0.8f, 1};
    AddLabel(banner_, "Label", kBannerSize, 30)->text = "Banner advertisement";
  }
  // y is the banner's centre, counted up from the bottom: 45 for Bottom, and 45 less than the
  // reference height for Top.
  float y = position == BannerPosition::Top ? kReferenceHeight - kBannerSize.y / 2 : kBannerSize.y / 2;
  banner_->transform()->SetPosition({kReferenceWidth / 2, y, 0});
}

void DesktopAdMediation::HideBanner() {
  if (!banner_) return;
  Log::Info("Ads: banner hidden");
  // Clearing banner_ lets the next ShowBanner build a new one.
  GameObject* banner = std::exchange(banner_, nullptr);
  banner->SetActive(false);
  engine().Destroy(banner);
}

// Pending callbacks are dropped without being called, so an ad still open at this point reports no
// result. The panel and banner are children of this game object, and only the pointers to them are
// cleared here.
void DesktopAdMediation::OnDestroy() {
  onClosed_ = nullptr;
  onCompleted_ = nullptr;
  panel_ = nullptr;
  title_ = nullptr;
  banner_ = nullptr;
}

}  // namespace engine
