#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

extern char** environ;

namespace engine {

namespace {
constexpr size_t kMaxUrlBytes = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlBytes) return false;
  if (!UrlTextProblem(url).empty()) return false;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8;
  if (StartsWithNoCase(url, "http://")) return url.size() > 7;
  if (StartsWithNoCase(url, "market://")) return url.size() > 9;
  return false;
}

bool LaunchXdgOpen(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) return false;
  // Reap the child in the background so that it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Application: refusing to open a URL that is not http, https or market (or is malformed)");
    return false;
  }
  if (gate_) {
    // The gate may answer in a later frame; the URL was checked already and is copied along.
    gate_(url, [this, url] { Launch(url); });
    return true;
  }
  return Launch(url);
}

bool Application::Launch(const std::string& url) {
  bool ok = launcher_ ? launcher_(url) : LaunchXdgOpen(url);
  if (!ok) Log::Error("Application: could not start the URL handler");
  return ok;
}

}  // namespace engine
