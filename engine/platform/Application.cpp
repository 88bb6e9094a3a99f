/*
 * Checks a URL's length, text and scheme, then passes it through the optional gate to the launcher
 * or the host's handler. Launch checks nothing itself and relies on OpenURL having done so.
 */
#include "engine/platform/Application.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/platform/Host.h"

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

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Application: refusing to open a URL that is not http, https or market (or is malformed)");
    return false;
  }
  if (gate_) {
    // The gate may answer in a later frame; the URL was checked already and is copied along.
    gate_(url, [this, url] { Launch(url); });
    // True here means the gate was asked, not that the URL opened. The callback holds this
    // object's address, so the Application must outlive a pending answer.
    return true;
  }
  return Launch(url);
}

bool Application::Launch(const std::string& url) {
  bool ok = launcher_ ? launcher_(url) : OpenUrlOutside(url);
  if (!ok) Log::Error("Application: could not start the URL handler");
  return ok;
}

}  // namespace engine
