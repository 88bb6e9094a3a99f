#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"

// The remote configuration: ad network identifiers, the pause between ads and the ad switches.
struct GameData {
  std::string Admob_AppID;
  std::string Admob_Banner;
  std::string Admob_Interstitial;
  std::string Admob_RewardVideo;
  std::string Applovin_SdkKey;
  std::string Applovin_Banner;
  std::string Applovin_Interstitial;
  std::string Applovin_RewardVideo;
  std::string UnityAdGameID;
  std::string UnityAdBanner;
  std::string UnityAdInterstitial;
  std::string UnityAdReward;
  std::string IronSource_AppKey;
  std::string IronSource_Banner;
  std::string IronSource_Interstitial;
  std::string IronSource_RewardVideo;
  float AdsFrequency = 0;
  std::string Countries;
  std::string PrivacyLink;
  bool ShowAds = false;
  bool ShowAppAd = false;
  bool isBannerOn = false;
};

// The reply of the IP geolocation service.
struct Country {
  std::string status;
  std::string country;
  std::string countryCode;
};

// Copies the keys of a configuration object into data; returns how many keys had the wrong type.
int ReadGameData(engine::JsonFields& fields, GameData& data);
void ReadCountry(engine::JsonFields& fields, Country& country);

// Parses a configuration body. Nothing (logged) when it is no JSON object or a key has the wrong type:
// a half-read configuration could switch ads on without their pause.
std::optional<GameData> ParseGameData(std::string_view body);
