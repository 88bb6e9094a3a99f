#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/net/Url.h"

namespace engine {

namespace net_detail {
struct Job;
struct Finished;
struct Result;
}  // namespace net_detail

// Limits of the client; tests shrink them.
struct HttpClientOptions {
  bool allowHttp = false;                          // Plain http is refused unless set.
  long connectTimeoutMs = 10'000;
  long requestTimeoutMs = 30'000;                  // The whole request, redirects included.
  long lowSpeedBytesPerSecond = 100;               // A transfer slower than this...
  long lowSpeedSeconds = 10;                       // ...for this long is aborted.
  long maxRedirects = 5;
  std::size_t maxTextBytes = 1024 * 1024;
  std::size_t maxImageBytes = 2 * 1024 * 1024;
  int maxImageSide = 1024;                         // Downloaded icons; checked on the PNG header first.
};

// One GET, filled in by HttpClient::Poll on the main thread. Use it from the main thread only.
class HttpRequest {
public:
  enum class Kind { Text, Image };
  using Callback = std::function<void(HttpRequest&)>;

  const std::string& Url() const { return url_; }
  Kind GetKind() const { return kind_; }

  // Returns true once Poll has delivered the result; never changes back.
  bool IsDone() const { return done_; }
  // Returns true when the body (or image) arrived with a status below 400.
  bool Succeeded() const { return done_ && !networkError_ && !httpError_; }
  // Returns true when no usable reply came: refused URL, connection, timeout, cap, decoding, cancel.
  bool IsNetworkError() const { return networkError_; }
  // Returns true when the server answered with a status of 400 or more.
  bool IsHttpError() const { return httpError_; }
  // The failure in one line, empty on success.
  const std::string& Error() const { return error_; }
  // The status of the last response, 0 when there was none (or for a local file).
  long Status() const { return status_; }
  // The body of a text request (also of an HTTP error reply).
  const std::string& Text() const { return text_; }
  // Returns true while a decoded image is held.
  bool HasImage() const { return image_.has_value(); }
  // Hands over the decoded image of a successful image request; nothing afterwards.
  std::optional<Image> TakeImage();

  // Runs callback on the main thread when the result is delivered, or at once when it was already.
  void OnDone(Callback callback);
  // Drops the callback and aborts the transfer; the request is then delivered as failed, silently.
  void Cancel();

private:
  friend class HttpClient;

  HttpRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

  std::string url_;
  Kind kind_;
  bool done_ = false;
  bool networkError_ = false;
  bool httpError_ = false;
  long status_ = 0;
  std::string error_;
  std::string text_;
  std::optional<Image> image_;
  Callback callback_;
  // Shared with the worker, which polls it to abort the transfer.
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

// Downloads on one worker thread (in the browser build local files only, see engine/platform/web); results
// are delivered by Poll on the main thread.
// Every method is for the main thread only.
class HttpClient {
public:
  explicit HttpClient(HttpClientOptions options = {});
  // Aborts transfers in flight and joins the worker; undelivered requests stay not done.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET whose body is kept as text (capped at maxTextBytes).
  std::shared_ptr<HttpRequest> GetText(const std::string& url, UrlOrigin origin);
  // Starts a GET whose body is decoded as a PNG image (capped at maxImageBytes and maxImageSide).
  std::shared_ptr<HttpRequest> GetImage(const std::string& url, UrlOrigin origin);

  // Delivers every finished request: sets its result, logs a failure, runs its callback.
  // Called once per frame by the main loop.
  void Poll();
  // Returns how many requests were started and not yet delivered.
  std::size_t Pending() const { return inFlight_.size(); }

  const HttpClientOptions& Options() const { return options_; }

private:
  std::shared_ptr<HttpRequest> Start(const std::string& url, UrlOrigin origin, HttpRequest::Kind kind);
  // Returns the reason a URL is refused before any transfer, or an empty string.
  std::string CheckUrl(const std::string& url, UrlOrigin origin) const;
  void Finish(net_detail::Result result, std::uint64_t id);
  void WorkerLoop();
  // Tells the worker that jobs were queued.
  void WakeWorker();

  HttpClientOptions options_;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> inFlight_;

  std::mutex mutex_;
  std::vector<net_detail::Job> queued_;          // Guarded by mutex_.
  std::vector<net_detail::Finished> finished_;   // Guarded by mutex_.
  std::atomic<bool> stopping_{false};
  bool workerReady_ = false;
  void* multi_ = nullptr;  // The desktop worker's CURLM; opaque, so that only that worker includes curl.h.
  std::thread worker_;
};

}  // namespace engine
