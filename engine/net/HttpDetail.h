#pragma once

// What the HTTP client shares with its transfer worker (engine/platform/native or web).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Image.h"
#include "engine/net/HttpClient.h"

namespace engine::net_detail {

struct Result {
  bool networkError = false;
  bool httpError = false;
  long status = 0;
  std::string error;
  std::string text;
  std::optional<Image> image;
};

struct Job {
  std::uint64_t id = 0;
  std::string url;
  HttpRequest::Kind kind = HttpRequest::Kind::Text;
  bool isFile = false;
  std::size_t cap = 0;
  std::shared_ptr<std::atomic<bool>> cancelled;
};

struct Finished {
  std::uint64_t id = 0;
  Result result;
};


Result NetworkFailure(std::string error);
std::string CapError(std::size_t cap);
// The result of a complete body: kept as text, or decoded as a PNG within the options' limits.
Result BodyResult(std::string body, const Job& job, const HttpClientOptions& options);
// Reads a file: URL's regular file, capped like a download.
Result ReadLocalFile(const Job& job, const HttpClientOptions& options);

}  // namespace engine::net_detail
