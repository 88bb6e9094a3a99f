#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/Game.h"
#include "ads/GameData.h"
#include "engine/bridge/AdMediation.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"

// The one long-lived manager of the remote configuration: it fetches the configuration, starts the ad
// mediation once it has arrived, finds the user's country, paces the ads and chooses their network, shows
// banners, and downloads the cross-promotion list with its icons.
class Admanager : public engine::Component {
public:
  // The path and query the geolocation service answers.
  static constexpr const char* kGeolocationQuery = "/json/?fields=61439";
  static constexpr const char* kBannerRoutine = "Banner";
  static constexpr float kBannerRetrySeconds = 5.5f;

  static inline Admanager* instance = nullptr;

  std::string _GamedataUrl;
  std::string MoreGamesJsonUrl;
  // The country code, or a status text; nothing until the geolocation service answered.
  std::optional<std::string> _Country;
  GameData res;
  std::vector<Game> allGames;
  // Set when the list and every icon have been tried.
  bool DataLoaded = false;
  bool AbleToshow = true;
  float _timeToShowInter = 0;
  std::vector<std::string> Validators{"com.android.vending", "com.google.android.feedback"};
  // The name of the running banner routine; empty when none was started.
  std::string BannerCoroutine;

  // Set when the cross-promotion list could not be read: it will not arrive in this run.
  bool listFailed = false;
  // Scheme and host of the geolocation service; empty: the country is not asked for.
  std::string geolocationHost;
  // False: no configuration is requested, so ads stay off.
  bool adsEnabled = true;
  // Services; the mediation and the bridge default to components of the same object, the client to the
  // engine's. Set them before the object becomes active.
  engine::AdMediation* mediation = nullptr;
  engine::PlatformBridge* bridge = nullptr;
  engine::HttpClient* httpClient = nullptr;

  void Awake() override;
  void Start() override;
  // Runs the pause after the last ad.
  void Update() override;
  void OnDestroy() override;

  // Shows an interstitial when the pause is over and ads are on; callback runs when it closes, or at once
  // when none is ready. A request refused by the pause or the switch does not call it.
  void ShowInterStitial(std::function<void()> callback);
  // Shows a rewarded video; callback gets true when it was watched to the end, false otherwise.
  void ShowRewardVideo(std::function<void(bool)> callback);
  static void InterstitialClosed(const std::function<void()>& callback);
  static void CompleteMethod(bool completed, const std::function<void(bool)>& callback);

  // True when the user's country is listed for AdMob and the app came from Google Play.
  bool IsAbleToShowAdmob() const;
  bool IsTheUserFromGPS() const;
  void ResetAdTimer();

  // 0 top, 1 bottom; other indices show nothing but keep the routine testing.
  void ShowBanner(int BannerPositionIndex);
  void HideBanner();
  void ShowAndroidToastMessage(const std::string& message);

  // The start-up chain: configuration, then the mediation, then the country.
  engine::Routine LoadGameData();
  void initializeData_Update();
  engine::Routine DetectCountry();
  // The cross-promotion list, then its icons one at a time.
  engine::Routine GetGames();
  engine::Routine GetGamesIcones();

  // Returns true once the list has arrived with every icon tried, or has failed: nothing more will come.
  bool IsListSettled() const { return DataLoaded || listFailed; }

  // The URL an icon is fetched from and whether it may be a local file: names without a scheme are taken
  // as plain file names beside the list (so a list of ours can ship its icons), anything else as downloaded.
  struct IconSource {
    std::string url;
    engine::UrlOrigin origin;
  };
  static std::optional<IconSource> ResolveIconUrl(const std::string& listUrl, const std::string& iconUrl);

private:
  // The frame time of the last Update, for the pause between ads.
  std::optional<double> lastPaced_;
  engine::HttpClient& Http();
  std::shared_ptr<engine::HttpRequest> Track(std::shared_ptr<engine::HttpRequest> request);
  // Starts the networks, always as a children's app with personalised ads refused. Nothing happens before
  // a configuration arrived: the networks would have no identifiers.
  void InitializeMediation();
  std::vector<engine::AdNetworkConfig> Networks() const;
  engine::AdNetwork ChosenNetwork() const;
  engine::Routine BannerRoutine(int index);

  bool discarded_ = false;
  bool configured_ = false;
  std::vector<std::shared_ptr<engine::HttpRequest>> requests_;
};
