#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdsSettings.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "support/TempDir.h"

namespace {

std::string Write(const testing_support::TempDir& dir, const std::string& text) {
  std::string path = dir.str() + "/settings.json";
  std::ofstream(path) << text;
  return path;
}

}  // namespace

TEST(AdsSettings, DefaultsNameTheShippedFilesAndNoGeolocationHost) {
  AdsSettings settings = LoadAdsSettings("");
  EXPECT_TRUE(settings.geolocationHost.empty());
  EXPECT_TRUE(settings.adsEnabled);
  EXPECT_TRUE(settings.installerPackageName.empty());
  for (const std::string& url : {settings.gameDataUrl, settings.moreGamesJsonUrl}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(engine::UrlScheme(url), "file");
    auto path = engine::FileUrlPath(url);
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::ifstream(*path).good()) << "shipped with the content";
  }
}

TEST(AdsSettings, FileOverridesTheKeysItNamesAndBadInputKeepsTheDefaults) {
  testing_support::TempDir dir;
  const AdsSettings defaults = DefaultAdsSettings();
  AdsSettings read = LoadAdsSettings(Write(dir, R"({"gameDataUrl":"https://cfg.example/ads.json",
      "geolocationHost":"https://geo.example/","installerPackageName":"com.android.vending","adsEnabled":false,
      "storeUrl":"https://other.key/ignored"})"));
  EXPECT_EQ(read.gameDataUrl, "https://cfg.example/ads.json");
  EXPECT_EQ(read.moreGamesJsonUrl, defaults.moreGamesJsonUrl);
  EXPECT_EQ(read.geolocationHost, "https://geo.example");
  EXPECT_EQ(read.installerPackageName, "com.android.vending");
  EXPECT_FALSE(read.adsEnabled);

  engine::LogCapture log;
  for (const char* bad : {"not json", "[1]", R"({"adsEnabled":"no","gameDataUrl":7})"}) {
    SCOPED_TRACE(bad);
    AdsSettings fallback = LoadAdsSettings(Write(dir, bad));
    EXPECT_EQ(fallback.gameDataUrl, defaults.gameDataUrl);
    EXPECT_TRUE(fallback.adsEnabled);
  }
  EXPECT_EQ(LoadAdsSettings(dir.str() + "/missing.json").gameDataUrl, defaults.gameDataUrl);
  EXPECT_GE(log.Lines().size(), 4u);
}
