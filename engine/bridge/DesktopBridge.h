#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/bridge/PlatformBridge.h"

namespace engine {

class GameObject;
class Text;

// The bridge on a desktop: the installer name comes from the settings, permission requests are logged,
// and a toast is logged and shown as a label near the bottom of the screen for toastSeconds.
// Its object should survive scene loads, so that the label is drawn above every scene.
class DesktopBridge : public Component, public PlatformBridge {
public:
  // The settings' installer package name; empty by default (installed from no store).
  std::string installerPackageName;
  float toastSeconds = 2;

  std::string GetInstallerPackageName() override { return installerPackageName; }
  void RequestPermission(const std::string& permission) override;
  void ShowToast(const std::string& message) override;

  // The label of the toast on screen, or nullptr when none is shown.
  GameObject* toastObject() const { return toast_; }

  void Update() override;
  void OnDestroy() override {
    toast_ = nullptr;
    toastText_ = nullptr;
  }

private:
  GameObject* toast_ = nullptr;
  Text* toastText_ = nullptr;
  float toastLeft_ = 0;
};

}  // namespace engine
