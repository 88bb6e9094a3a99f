#include "app/AppSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace {
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
}

AppSettings LoadAppSettings(const std::string& settingsFile) {
  AppSettings settings;
  if (settingsFile.empty()) return settings;
  std::ifstream in(settingsFile, std::ios::binary);
  if (!in) {
    engine::Log::Error("Settings: cannot read the settings file " + settingsFile + "; using the defaults");
    return settings;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto object = engine::ParseJsonObject(text.str(), "settings", kMaxSettingsBytes);
  if (!object) return settings;
  engine::JsonFields fields(*object, "settings");
  fields.Read(AppSettings::kRateUrlKey, settings.rateUrl);
  return settings;
}
