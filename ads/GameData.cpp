/*
 * Turns downloaded JSON into the configuration and country records. ParseGameData is strict and
 * hands out a complete record or nothing, while ReadCountry fills what it can and reports no
 * errors.
 */
#include "ads/GameData.h"

#include "engine/core/Log.h"

// The key strings are the file format and must match the configuration exactly; a new field needs
// its own line here, or it keeps its default.
int ReadGameData(engine::JsonFields& f, GameData& d) {
  f.Read("Admob_AppID", d.Admob_AppID);
  f.Read("Admob_Banner", d.Admob_Banner);
  f.Read("Admob_Interstitial", d.Admob_Interstitial);
  f.Read("Admob_RewardVideo", d.Admob_RewardVideo);
  f.Read("Applovin_SdkKey", d.Applovin_SdkKey);
  f.Read("Applovin_Banner", d.Applovin_Banner);
  f.Read("Applovin_Interstitial", d.Applovin_Interstitial);
  f.Read("Applovin_RewardVideo", d.Applovin_RewardVideo);
  f.Read("UnityAdGameID", d.UnityAdGameID);
  f.Read("UnityAdBanner", d.UnityAdBanner);
  f.Read("UnityAdInterstitial", d.UnityAdInterstitial);
  f.Read("UnityAdReward", d.UnityAdReward);
  f.Read("IronSource_AppKey", d.IronSource_AppKey);
  f.Read("IronSource_Banner", d.IronSource_Banner);
  f.Read("IronSource_Interstitial", d.IronSource_Interstitial);
  f.Read("IronSource_RewardVideo", d.IronSource_RewardVideo);
  f.Read("AdsFrequency", d.AdsFrequency);
  f.Read("Countries", d.Countries);
  f.Read("PrivacyLink", d.PrivacyLink);
  f.Read("ShowAds", d.ShowAds);
  f.Read("ShowAppAd", d.ShowAppAd);
  f.Read("isBannerOn", d.isBannerOn);
  return f.WrongKeys();
}

// The count of wrong keys is not returned, so the caller sees only whether countryCode was filled.
void ReadCountry(engine::JsonFields& f, Country& c) {
  f.Read("status", c.status);
  f.Read("country", c.country);
  f.Read("countryCode", c.countryCode);
}

std::optional<GameData> ParseGameData(std::string_view body) {
  std::optional<nlohmann::json> object = engine::ParseJsonObject(body, "GameData");
  if (!object) return std::nullopt;
  GameData data;
  engine::JsonFields fields(*object, "GameData");
  // A single wrong key, such as an object given for AdsFrequency, makes wrong 1 and discards the
  // whole record.
  if (int wrong = ReadGameData(fields, data); wrong > 0) {
    engine::Log::Error("Ads: configuration refused, " + std::to_string(wrong) + " key(s) of the wrong type");
    return std::nullopt;
  }
  return data;
}
