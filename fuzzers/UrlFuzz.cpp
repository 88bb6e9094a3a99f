// Checks the URL allow-list on arbitrary bytes: what it lets through holds no hidden characters, a file
// URL's path holds no NUL, and file URLs we make read back as the path they were made from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "fuzzers/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  bool cleanText = engine::UrlTextProblem(url).empty();
  for (auto origin : {engine::UrlOrigin::OwnSettings, engine::UrlOrigin::Downloaded}) {
    for (bool allowHttp : {false, true}) {
      if (!engine::UrlRefusal(url, origin, allowHttp).empty()) continue;
      FUZZ_CHECK(cleanText);
      for (unsigned char c : url) FUZZ_CHECK(c > 0x20 && c != 0x7f);
      std::string scheme = engine::UrlScheme(url);
      FUZZ_CHECK(scheme == "https" || (allowHttp && scheme == "http") ||
                 (origin == engine::UrlOrigin::OwnSettings && scheme == "file"));
    }
  }
  if (engine::IsOpenableUrl(url)) FUZZ_CHECK(cleanText && url.size() <= 2048);
  if (auto path = engine::FileUrlPath(url)) {
    FUZZ_CHECK(!path->empty() && (*path)[0] == '/');
    FUZZ_CHECK(path->find('\0') == std::string::npos);
  }
  std::string shown = engine::UrlForLog(url);
  for (unsigned char c : shown) FUZZ_CHECK(c > 0x20 && c < 0x7f);
  // Any absolute path without NUL makes a file URL that reads back as itself.
  std::string path = "/" + std::string(url);
  if (path.find('\0') == std::string::npos) {
    auto back = engine::FileUrlPath(engine::MakeFileUrl(path));
    FUZZ_CHECK(back && *back == path);
  }
  return 0;
}
