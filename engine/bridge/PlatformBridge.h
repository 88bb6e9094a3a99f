#pragma once

#include <string>

namespace engine {

// What the app asks of the phone's operating system: who installed it, permissions and short notices.
class PlatformBridge {
public:
  virtual ~PlatformBridge() = default;
  // Returns the package name of the store that installed the app; empty when unknown.
  virtual std::string GetInstallerPackageName() = 0;
  // Asks the user for a permission such as "android.permission.CAMERA"; the answer is not reported.
  virtual void RequestPermission(const std::string& permission) = 0;
  // Shows a short notice over the app for a moment.
  virtual void ShowToast(const std::string& message) = 0;
};

}  // namespace engine
