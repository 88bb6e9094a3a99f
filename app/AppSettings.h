#pragma once

#include <string>

// The app's own keys of the settings file (the ads level reads its keys from the same file).
struct AppSettings {
  static constexpr const char* kRateUrlKey = "rateUrl";
  static constexpr const char* kDefaultRateUrl = "market://details?id=org.colourmeadow.app";

  // The store page a star of the rate prompt opens.
  std::string rateUrl = kDefaultRateUrl;
};

// Reads the keys over the defaults. An empty path gives the defaults; an unreadable or malformed file, or a key
// of the wrong type, is logged and leaves the defaults in place.
AppSettings LoadAppSettings(const std::string& settingsFile);
