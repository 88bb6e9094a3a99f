#include "scenes/AdServices.h"

#include "ads/Admanager.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "engine/bridge/DesktopAdMediation.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/core/GameObject.h"

namespace scenes {

Admanager* AddAdServices(engine::Engine& engine) {
  if (Admanager::instance) return Admanager::instance;
  const AdsSettings settings = LoadAdsSettings(engine.options().settingsFile);
  engine::GameObject* object = engine.activeScene().CreateObject("Admanager");
  // Filled in before it becomes active, so the manager wakes with its services and URLs.
  object->SetActive(false);
  auto* bridge = object->AddComponent<engine::DesktopBridge>();
  bridge->installerPackageName = settings.installerPackageName;
  object->AddComponent<engine::DesktopAdMediation>();
  auto* manager = object->AddComponent<Admanager>();
  manager->_GamedataUrl = settings.gameDataUrl;
  manager->MoreGamesJsonUrl = settings.moreGamesJsonUrl;
  manager->geolocationHost = settings.geolocationHost;
  manager->adsEnabled = settings.adsEnabled;
  object->SetActive(true);
  // The facade the screens ask for ads; it names itself and survives scene changes.
  engine.activeScene().CreateObject("AdsManager")->AddComponent<AdsManager>();
  return manager;
}

}  // namespace scenes
