#include "app/AppSettings.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/SafeFiles.h"

namespace {
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
}

AppSettings LoadAppSettings(const std::string& settingsFile) {
  AppSettings settings;
  if (settingsFile.empty()) return settings;
  // The file the user named may be a link of theirs, but never a FIFO or a device, and is read only up to the cap.
  engine::FileRead file = engine::ReadRegularFile(settingsFile, kMaxSettingsBytes, engine::FileLinks::Follow);
  if (!file.ok()) {
    engine::Log::Error("Settings: cannot read the settings file " + settingsFile + " (" + file.Describe() +
                       "); using the defaults");
    return settings;
  }
  auto object = engine::ParseJsonObject(file.bytes, "settings", kMaxSettingsBytes);
  if (!object) return settings;
  engine::JsonFields fields(*object, "settings");
  fields.Read(AppSettings::kRateUrlKey, settings.rateUrl);
  return settings;
}
