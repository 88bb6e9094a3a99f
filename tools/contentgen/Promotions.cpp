/*
 * Builds the offline promotion data: a settings object and a list of promoted apps as JSON text,
 * and an icon drawn in code for each app. One table supplies the texts, links and background
 * colours, and an entry's position in it ties its list entry to its icon file. Nothing is written
 * to disk here; the caller gets strings and images.
 */
#include "contentgen/Promotions.h"

#include <nlohmann/json.hpp>

#include "contentgen/Canvas.h"
#include "contentgen/Geometry.h"

namespace contentgen {

namespace {

struct Promo {
  const char* name;
  const char* description;
  const char* link;
  Colour background;
};

// The order matters: the index picks the drawing in PromoIcon and the number in the icon's file
// name.
constexpr Promo kPromos[kPromoCount] = {
    {"Meadow Puzzles", "Slide the pieces, find the picture", "https://colourmeadow.example/puzzles",
     {0.96f, 0.55f, 0.20f, 1}},
    {"Meadow Music", "Tap the flowers, hear them sing", "https://colourmeadow.example/music",
     {0.30f, 0.62f, 0.92f, 1}},
    {"Meadow Stars", "Connect the dots under the night sky", "https://colourmeadow.example/stars",
     {0.45f, 0.32f, 0.78f, 1}},
};

constexpr Colour kWhite{1, 1, 1, 1};

// The index must be within kPromos. Shapes are painted in order, so later ones cover earlier ones.
Image PromoIcon(int index) {
  const double s = kPromoIconSize;
  const Vec2 centre{s / 2, s / 2};
  Canvas c(kPromoIconSize, kPromoIconSize);
  c.Fill(RoundRect(4, 4, s - 8, s - 8, 26), kPromos[index].background);
  switch (index) {
    case 0:  // a puzzle piece: a square with a knob
      // The square spans 34 to 90 across and 40 to 96 down; the knobs sit at the middle of its top
      // and right sides, centred 6 pixels outside.
      c.Fill(RoundRect(34, 40, 56, 56, 8), kWhite);
      c.Fill(Circle({62, 34}, 13), kWhite);
      c.Fill(Circle({96, 68}, 13), kWhite);
      break;
    case 1:  // a flower with a note-like stem
      c.Fill(Scallops(centre + Vec2{0, -10}, 30, 9, 6), kWhite);
      // Painted in the background colour, so the flower seems to have a hole in the middle.
      c.Fill(Circle(centre + Vec2{0, -10}, 11), kPromos[index].background);
      c.Stroke({centre + Vec2{0, 20}, centre + Vec2{0, 46}}, false, 8, kWhite);
      break;
    // Every index from 2 up lands here, so a new table entry gets the stars until it has its own
    // case.
    default:  // a star with two small ones
      c.Fill(Star(centre + Vec2{-6, 6}, 36, 16, 5, kUp, 3), kWhite);
      c.Fill(Star({98, 32}, 11, 5, 5, kUp, 1), kWhite);
      c.Fill(Star({30, 98}, 8, 4, 5, kUp, 1), kWhite);
      break;
  }
  return c.ToImage();
}

}  // namespace

std::string PromoConfigJson() {
  // The ordered type keeps the keys as listed here instead of sorting them.
  nlohmann::ordered_json config = {
      {"Admob_AppID", "desktop-admob-app"},
      {"Admob_Banner", "desktop-admob-banner"},
      {"Admob_Interstitial", "desktop-admob-interstitial"},
      {"Admob_RewardVideo", "desktop-admob-rewarded"},
      {"Applovin_SdkKey", "desktop-applovin-key"},
      {"Applovin_Banner", "desktop-applovin-banner"},
      {"Applovin_Interstitial", "desktop-applovin-interstitial"},
      {"Applovin_RewardVideo", "desktop-applovin-rewarded"},
      {"UnityAdGameID", "desktop-unity-game"},
      {"UnityAdBanner", "desktop-unity-banner"},
      {"UnityAdInterstitial", "desktop-unity-interstitial"},
      {"UnityAdReward", "desktop-unity-rewarded"},
      {"IronSource_AppKey", "desktop-ironsource-key"},
      {"IronSource_Banner", "desktop-ironsource-banner"},
      {"IronSource_Interstitial", "desktop-ironsource-interstitial"},
      {"IronSource_RewardVideo", "desktop-ironsource-rewarded"},
      {"AdsFrequency", 30},
      {"Countries", ""},
      {"PrivacyLink", "https://colourmeadow.example/privacy"},
      {"ShowAds", true},
      {"ShowAppAd", true},
      {"isBannerOn", false},
  };
  return config.dump(2) + "\n";
}

std::string PromoListJson() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < kPromoCount; ++i)
    list.push_back({{"Name", kPromos[i].name},
                    {"Description", kPromos[i].description},
                    {"IconUrl", "Icon" + std::to_string(i) + ".png"},
                    {"GameUrl", kPromos[i].link}});
  return list.dump(2) + "\n";
}

std::vector<std::pair<std::string, Image>> MakePromoIcons() {
  std::vector<std::pair<std::string, Image>> icons;
  // This name must be formed just as IconUrl is in PromoListJson, or the list would point to files
  // that don't exist.
  for (int i = 0; i < kPromoCount; ++i) icons.emplace_back("Icon" + std::to_string(i) + ".png", PromoIcon(i));
  return icons;
}

}  // namespace contentgen
