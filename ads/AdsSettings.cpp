#include "ads/AdsSettings.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/Url.h"
#include "engine/platform/SafeFiles.h"
#include "engine/resources/Resources.h"

namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::string ShippedFileUrl(const std::string& relativePath) {
  std::string path = engine::Resources::PathOf(relativePath);
  return path.empty() ? std::string() : engine::MakeFileUrl(path);
}

}  // namespace

AdsSettings DefaultAdsSettings() {
  AdsSettings settings;
  settings.gameDataUrl = ShippedFileUrl("promo/GameData.json");
  settings.moreGamesJsonUrl = ShippedFileUrl("promo/MoreGames.json");
  return settings;
}

AdsSettings LoadAdsSettings(const std::string& settingsFile) {
  AdsSettings settings = DefaultAdsSettings();
  if (settingsFile.empty()) return settings;
  // The file the user named may be a link of theirs, but never a FIFO or a device, and is read only up to the cap.
  engine::FileRead file = engine::ReadRegularFile(settingsFile, kMaxSettingsBytes, engine::FileLinks::Follow);
  if (!file.ok()) {
    engine::Log::Error("Ads: cannot read the settings file " + settingsFile + " (" + file.Describe() +
                       "); using the defaults");
    return settings;
  }
  auto object = engine::ParseJsonObject(file.bytes, "settings", kMaxSettingsBytes);
  if (!object) {
    engine::Log::Error("Ads: the settings file " + settingsFile + " is no JSON object; using the defaults");
    return settings;
  }
  engine::JsonFields fields(*object, "settings");
  AdsSettings read = settings;
  fields.Read(AdsSettings::kGameDataUrlKey, read.gameDataUrl);
  fields.Read(AdsSettings::kMoreGamesJsonUrlKey, read.moreGamesJsonUrl);
  fields.Read(AdsSettings::kGeolocationHostKey, read.geolocationHost);
  fields.Read(AdsSettings::kInstallerPackageNameKey, read.installerPackageName);
  fields.Read(AdsSettings::kAdsEnabledKey, read.adsEnabled);
  // A host given with a trailing slash would double it before the service's path.
  while (!read.geolocationHost.empty() && read.geolocationHost.back() == '/') read.geolocationHost.pop_back();
  return read;
}
