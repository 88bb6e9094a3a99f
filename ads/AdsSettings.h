#pragma once

#include <string>

// Where the ads level finds its configuration, list and country, read from the app's settings file.
// The defaults work offline: the configuration and the list are files shipped with the content, and no
// geolocation host is named, so nothing leaves the machine unless the settings say so.
struct AdsSettings {
  // Keys of the settings file.
  static constexpr const char* kGameDataUrlKey = "gameDataUrl";
  static constexpr const char* kMoreGamesJsonUrlKey = "moreGamesJsonUrl";
  static constexpr const char* kGeolocationHostKey = "geolocationHost";
  static constexpr const char* kInstallerPackageNameKey = "installerPackageName";
  static constexpr const char* kAdsEnabledKey = "adsEnabled";

  std::string gameDataUrl;
  std::string moreGamesJsonUrl;
  // Scheme and host (and port) of the IP geolocation service, such as "https://geo.example.net".
  std::string geolocationHost;
  // The store that installed the app, as a phone would report it; empty: none.
  std::string installerPackageName;
  // False keeps every ad off: no configuration is requested.
  bool adsEnabled = true;
};

// The offline defaults: file URLs of the shipped configuration and list in the content folder.
AdsSettings DefaultAdsSettings();
// Reads the keys above from a settings file over the defaults. An empty path gives the defaults; a file that
// cannot be read or parsed, or a key of the wrong type, is logged and leaves the defaults in place.
AdsSettings LoadAdsSettings(const std::string& settingsFile);
