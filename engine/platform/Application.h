#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Returns true when url may be handed to the desktop's URL handler: http, https or market, text that
// UrlTextProblem accepts, at most 2 KiB.
bool IsOpenableUrl(std::string_view url);

// Process-level services: data paths, quitting and opening store pages.
class Application {
public:
  using UrlLauncher = std::function<bool(const std::string& url)>;

  std::string persistentDataPath;
  std::string temporaryCachePath;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens the URL with the desktop's handler (xdg-open, started without a shell). Refused URLs are logged.
  bool OpenURL(const std::string& url);
  // Replaces how URLs are opened (tests record them instead).
  void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

  int exitCode = 0;

private:
  bool quitRequested_ = false;
  UrlLauncher launcher_;
};

// Starts xdg-open with the URL as its only argument; returns false when it could not be started.
bool LaunchXdgOpen(const std::string& url);

}  // namespace engine
