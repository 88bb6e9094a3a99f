/*
 * Loads the ad configuration and the cross-promotion list in two separate chains, and answers
 * requests for ads from what they leave behind. Start launches both: one fills res, starts the
 * mediation and then asks for the country; the other parses the list and fetches its icons in
 * turn. Update counts down the pause that ResetAdTimer sets, and the network is chosen at the
 * moment of showing. Until a configuration is accepted, res keeps its defaults with ShowAds false,
 * so the show methods refuse. Requests are kept in requests_ so that OnDestroy can cancel them.
 */
#include "ads/Admanager.h"

#include <algorithm>
#include <utility>

#include "ads/JsonHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"

using engine::Log;

namespace {

// Frame times add up in single precision; a pause must end in the frame its seconds have passed.
constexpr float kTimeEpsilon = 1e-3f;

// Slashes, colons and percent signs fail the character test and a leading dot is refused, so the
// name cannot leave the list's folder: "icon_1.png" passes, "../a.png" and "b/a.png" do not.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

// Returns null when the pixel data is refused; the entry's Icon then stays empty, as after a
// failed download.
std::shared_ptr<engine::Sprite> IconSprite(engine::Image image) {
  auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
  if (!texture->LoadRawTextureData(image.rgba)) return nullptr;
  texture->Apply();
  return engine::Sprite::Create(std::move(texture), {}, {0, 0}, 10);
}

}  // namespace

void Admanager::Awake() {
  if (instance && instance != this) {
    Log::Info("Ads: a manager exists already; the new one is discarded");
    // Start and Update test this flag, so a discarded duplicate starts no downloads and runs no
    // timer even if they are still called.
    discarded_ = true;
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  // Services set before Awake are kept; only missing ones are looked up on the object.
  if (!mediation) mediation = gameObject()->GetComponent<engine::AdMediation>();
  if (!bridge) bridge = gameObject()->GetComponent<engine::PlatformBridge>();
  if (bridge)
    bridge->RequestPermission("android.permission.CAMERA");
  else
    Log::Warning("Ads: no platform bridge; permission, toast and installer are unavailable");
}

// The two routines do not wait for each other. With adsEnabled false only the configuration is
// skipped; the cross-promotion list is still fetched.
void Admanager::Start() {
  if (discarded_) return;
  _timeToShowInter = 0;
  StartCoroutine("LoadGameData", LoadGameData());
  StartCoroutine("GetGames", GetGames());
}

void Admanager::Update() {
  if (discarded_) return;
  // The frame time since the last Update, which includes a wait for input between frames (it moves the clock
  // while deltaTime stays one frame).
  const double now = engine().time.time;
  // The first Update has no earlier time to subtract, so it falls back on deltaTime.
  const float passed = lastPaced_ ? static_cast<float>(now - *lastPaced_) : engine().time.deltaTime;
  lastPaced_ = now;
  if (_timeToShowInter > 0) _timeToShowInter -= passed;
  // With 0.0005 s left of a pause, the remainder is below 0.001 and ads open in this frame instead
  // of one frame later.
  if (_timeToShowInter <= kTimeEpsilon)
    AbleToshow = true;
  else
    engine().WakeIn(_timeToShowInter);
}

void Admanager::OnDestroy() {
  for (auto& request : requests_) request->Cancel();
  requests_.clear();
  // A discarded duplicate is destroyed too, and must not clear the pointer to the manager that
  // stays.
  if (instance == this) instance = nullptr;
}

engine::HttpClient& Admanager::Http() { return httpClient ? *httpClient : engine().http(); }

// Finished requests are dropped here, so the list does not grow with every download. The routine
// that started one holds its own pointer and can still read the result.
std::shared_ptr<engine::HttpRequest> Admanager::Track(std::shared_ptr<engine::HttpRequest> request) {
  std::erase_if(requests_, [](const auto& r) { return r->IsDone(); });
  requests_.push_back(request);
  return request;
}

engine::Routine Admanager::LoadGameData() {
  if (!adsEnabled) {
    Log::Info("Ads: switched off in the settings");
    co_return;
  }
  auto request = Track(Http().GetText(_GamedataUrl, engine::UrlOrigin::OwnSettings));
  while (!request->IsDone()) co_await engine::NextFrame{};
  if (!request->Succeeded()) {
    Log::Error("Ads: the configuration could not be loaded (" + request->Error() + "); ads stay off");
    co_return;
  }
  std::optional<GameData> data = ParseGameData(request->Text());
  if (!data) {
    Log::Error("Ads: the configuration is unusable; ads stay off");
    co_return;
  }
  res = std::move(*data);
  // Must be set, with res filled, before initializeData_Update: InitializeMediation returns at
  // once without it.
  configured_ = true;
  Log::Info(std::string("Ads: configuration loaded (ads ") + (res.ShowAds ? "on" : "off") + ", pause " +
            std::to_string(static_cast<int>(res.AdsFrequency)) + " s)");
  initializeData_Update();
}

void Admanager::initializeData_Update() {
  InitializeMediation();
  StartCoroutine("DetectCountry", DetectCountry());
}

// Also called again by the show and hide methods when nothing is ready, so it can run several
// times in one session.
void Admanager::InitializeMediation() {
  if (!configured_) return;
  if (!mediation) {
    Log::Warning("Ads: no mediation package");
    return;
  }
  // This is a children's app: the networks get the children's treatment and no consent to personalised ads,
  // whatever the configuration says, and both before they start.
  mediation->SetChildDirected(true);
  mediation->SetUserConsent(false);
  mediation->Initialize(Networks());
}

// The values are matched by position: name, application key, banner, interstitial, rewarded video.
// They are all strings, so a swapped pair would still compile and send the wrong identifier.
std::vector<engine::AdNetworkConfig> Admanager::Networks() const {
  return {
      {"AdMob", res.Admob_AppID, res.Admob_Banner, res.Admob_Interstitial, res.Admob_RewardVideo},
      {"AppLovin", res.Applovin_SdkKey, res.Applovin_Banner, res.Applovin_Interstitial, res.Applovin_RewardVideo},
      {"UnityAds", res.UnityAdGameID, res.UnityAdBanner, res.UnityAdInterstitial, res.UnityAdReward},
      {"IronSource", res.IronSource_AppKey, res.IronSource_Banner, res.IronSource_Interstitial,
       res.IronSource_RewardVideo},
  };
}

engine::Routine Admanager::DetectCountry() {
  if (geolocationHost.empty()) {
    Log::Info("Ads: no geolocation host set; the country stays unknown");
    co_return;
  }
  auto request = Track(Http().GetText(geolocationHost + kGeolocationQuery, engine::UrlOrigin::OwnSettings));
  while (!request->IsDone()) co_await engine::NextFrame{};
  _Country = "Loading...";
  if (!request->Succeeded()) {
    _Country = "error : " + request->Error();
    co_return;
  }
  Country reply;
  // A body that is no JSON object leaves reply empty. _Country then becomes an empty string, which
  // IsAbleToShowAdmob refuses, so the choice falls on the mediation.
  if (auto object = engine::ParseJsonObject(request->Text(), "Country")) {
    engine::JsonFields fields(*object, "Country");
    ReadCountry(fields, reply);
  }
  _Country = reply.countryCode;
  Log::Info("Ads: country " + (reply.countryCode.empty() ? std::string("unknown") : reply.countryCode));
}

bool Admanager::IsTheUserFromGPS() const {
  if (!bridge) return false;
  const std::string installer = bridge->GetInstallerPackageName();
  return std::find(Validators.begin(), Validators.end(), installer) != Validators.end();
}

bool Admanager::IsAbleToShowAdmob() const {
  // An empty code would be found in every list.
  if (!_Country || _Country->empty()) return false;
  // Countries is one string searched for the code, with case respected: in "US,DE,FR" the code
  // "DE" is found at position 3.
  return res.Countries.find(*_Country) != std::string::npos && IsTheUserFromGPS();
}

engine::AdNetwork Admanager::ChosenNetwork() const {
  return IsAbleToShowAdmob() ? engine::AdNetwork::AdMob : engine::AdNetwork::Mediation;
}

// Interstitials and rewarded videos both come through here, so a rewarded video also delays the
// next interstitial. With a frequency of 0, ads are closed only until the next Update.
void Admanager::ResetAdTimer() {
  AbleToshow = false;
  _timeToShowInter = res.AdsFrequency;
}

// Static, so the callback handed to the mediation holds no pointer to the manager and can run
// after it is destroyed. Calling an empty std::function would throw, hence the test.
void Admanager::InterstitialClosed(const std::function<void()>& callback) {
  if (callback) callback();
}

void Admanager::CompleteMethod(bool completed, const std::function<void(bool)>& callback) {
  if (callback) callback(completed);
}

void Admanager::ShowInterStitial(std::function<void()> callback) {
  if (!AbleToshow || !res.ShowAds) return;
  if (!mediation || !mediation->IsInterstitialReady()) {
    // The timer is left alone because no ad was shown: the next request may try again without
    // waiting.
    InitializeMediation();
    InterstitialClosed(callback);
    return;
  }
  // The pause runs from the moment of showing, so it is set before a close notice can ask for the next ad.
  engine::AdNetwork network = ChosenNetwork();
  ResetAdTimer();
  mediation->ShowInterstitial(network, [callback = std::move(callback)] { InterstitialClosed(callback); });
}

// AbleToshow is not consulted, so the pause never holds back a rewarded video. Unlike a refused
// interstitial, each refusal here answers the callback with false, before this method returns.
void Admanager::ShowRewardVideo(std::function<void(bool)> callback) {
  if (!res.ShowAds) {
    CompleteMethod(false, callback);
    return;
  }
  if (!mediation || !mediation->IsRewardedVideoReady()) {
    InitializeMediation();
    CompleteMethod(false, callback);
    return;
  }
  engine::AdNetwork network = ChosenNetwork();
  ResetAdTimer();
  mediation->ShowRewardedVideo(network,
                               [callback = std::move(callback)](bool completed) { CompleteMethod(completed, callback); });
}

void Admanager::ShowBanner(int BannerPositionIndex) {
  if (!res.ShowAds || !res.isBannerOn) return;
  // One banner routine at a time: a second request replaces the first instead of leaving it unstoppable.
  StopCoroutine(kBannerRoutine);
  BannerCoroutine = kBannerRoutine;
  StartCoroutine(kBannerRoutine, BannerRoutine(BannerPositionIndex));
}

// Asks, waits 5.5 s and looks again until a banner is on screen: a request at 0 s is checked at
// 5.5 s and, if still unfilled, repeated then. The network is chosen anew on each try, so a
// country that arrives meanwhile counts.
engine::Routine Admanager::BannerRoutine(int index) {
  while (mediation) {
    if (mediation->IsBannerOnScreen()) co_return;
    if (index == 0 || index == 1)
      mediation->ShowBanner(ChosenNetwork(), index == 0 ? engine::BannerPosition::Top : engine::BannerPosition::Bottom);
    co_await engine::WaitSeconds{kBannerRetrySeconds};
  }
}

void Admanager::HideBanner() {
  // The routine stops in either case, so a banner that had not filled yet does not appear after the hide.
  if (!BannerCoroutine.empty()) StopCoroutine(BannerCoroutine);
  if (!mediation) return;
  if (!mediation->IsBannerOnScreen()) {
    InitializeMediation();
    return;
  }
  mediation->HideBanner();
}

void Admanager::ShowAndroidToastMessage(const std::string& message) {
  if (!bridge) {
    Log::Warning("Ads: no platform bridge; toast not shown");
    return;
  }
  bridge->ShowToast(message);
}

engine::Routine Admanager::GetGames() {
  auto request = Track(Http().GetText(MoreGamesJsonUrl, engine::UrlOrigin::OwnSettings));
  while (!request->IsDone()) co_await engine::NextFrame{};
  if (!request->Succeeded()) {
    Log::Error("Ads: the cross-promotion list could not be loaded (" + request->Error() + ")");
    // Makes IsListSettled true, so whoever waits for the list stops waiting.
    listFailed = true;
    co_return;
  }
  allGames = JsonHelper::GetArray<Game>(request->Text(), "Game");
  // An empty list takes this path too: the icon loop has nothing to do and DataLoaded is set
  // straight away.
  StartCoroutine("GetGamesIcones", GetGamesIcones());
}

// An icon that fails is logged and passed over, so one bad entry neither stops the others nor
// keeps DataLoaded from being set.
engine::Routine Admanager::GetGamesIcones() {
  for (std::size_t i = 0; i < allGames.size(); ++i) {
    std::optional<IconSource> source = ResolveIconUrl(MoreGamesJsonUrl, allGames[i].IconUrl);
    if (!source) {
      Log::Error("Ads: icon " + std::to_string(i) + " of the list has an unusable URL");
      continue;
    }
    auto request = Track(Http().GetImage(source->url, source->origin));
    while (!request->IsDone()) co_await engine::NextFrame{};
    // The list is not changed while the pass runs, but guard the index all the same.
    if (i >= allGames.size()) break;
    // A failed request and a picture that could not be taken both end as an empty optional and
    // share the error path below.
    std::optional<engine::Image> image = request->Succeeded() ? request->TakeImage() : std::nullopt;
    if (!image) {
      Log::Error("Ads: icon " + std::to_string(i) + " of the list could not be loaded (" + request->Error() + ")");
      continue;
    }
    allGames[i].Icon = IconSprite(std::move(*image));
  }
  DataLoaded = true;
  Log::Info("Ads: cross-promotion list loaded (" + std::to_string(allGames.size()) + " entries)");
}

std::optional<Admanager::IconSource> Admanager::ResolveIconUrl(const std::string& listUrl, const std::string& iconUrl) {
  // An icon that names its own scheme counts as downloaded even when the list itself comes from
  // our settings.
  if (!engine::UrlScheme(iconUrl).empty()) return IconSource{iconUrl, engine::UrlOrigin::Downloaded};
  if (!IsPlainFileName(iconUrl)) return std::nullopt;
  // The query is cut first because it may contain slashes that rfind would take for the folder's
  // end: "promo/list.json?v=a/b" becomes "promo/list.json", and the icon "a.png" resolves to
  // "promo/a.png".
  std::string base = listUrl.substr(0, listUrl.find_first_of("?#"));
  std::size_t slash = base.rfind('/');
  std::size_t schemeEnd = base.find("://");
  // Refuses a list URL without a path, whose last slash belongs to "://". With a five-letter
  // scheme and only a host, "://" starts at 5 and the last slash is at 7, below 8.
  if (slash == std::string::npos || (schemeEnd != std::string::npos && slash < schemeEnd + 3)) return std::nullopt;
  // Only a list that is itself a local file passes the settings' origin on to its icons.
  engine::UrlOrigin origin = engine::UrlScheme(base) == "file" ? engine::UrlOrigin::OwnSettings
                                                               : engine::UrlOrigin::Downloaded;
  return IconSource{base.substr(0, slash + 1) + iconUrl, origin};
}
