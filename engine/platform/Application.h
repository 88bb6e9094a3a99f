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
  // Takes back a quit that was asked for (a test runs its next script segment in the same app).
  void CancelQuit() {
    quitRequested_ = false;
    exitCode = 0;
  }

  // Opens the URL outside the app (OpenUrlOutside: the desktop's handler, or a browser tab), past the gate when there is
  // one. Refused URLs are logged.
  bool OpenURL(const std::string& url);
  // Replaces how URLs are opened (tests record them instead).
  void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }
  // Asked before any URL leaves the app (the grown-ups' gate); it calls open to let the URL through, or
  // never calls it. Without a gate URLs open at once.
  using UrlGate = std::function<void(const std::string& url, std::function<void()> open)>;
  void SetUrlGate(UrlGate gate) { gate_ = std::move(gate); }

  int exitCode = 0;

private:
  bool quitRequested_ = false;
  bool Launch(const std::string& url);

  UrlLauncher launcher_;
  UrlGate gate_;
};

}  // namespace engine
