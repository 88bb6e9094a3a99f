#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <filesystem>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

namespace net_detail {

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

}  // namespace net_detail

namespace {

using net_detail::Job;
using net_detail::Result;

// Long URLs from downloaded data would swamp the log.
constexpr std::size_t kMaxLoggedUrl = 200;
// How often the worker looks at cancel flags while no socket wakes it.
constexpr int kWorkerPollMs = 50;

Result NetworkFailure(std::string error) {
  Result result;
  result.networkError = true;
  result.error = std::move(error);
  return result;
}

std::string CapError(std::size_t cap) {
  return "body larger than the cap of " + std::to_string(cap) + " bytes";
}

Result ImageResult(const std::string& body, const HttpClientOptions& options) {
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  // The header's size is checked first, so a small file cannot make us allocate a huge image.
  auto size = PeekPngSize(bytes);
  if (!size) return NetworkFailure("not a PNG image");
  auto [width, height] = *size;
  int side = options.maxImageSide;
  if (width <= 0 || height <= 0 || width > side || height > side)
    return NetworkFailure("image of " + std::to_string(width) + " x " + std::to_string(height) +
                          " exceeds the limit of " + std::to_string(side) + " x " + std::to_string(side));
  std::string error;
  PngLimits limits;
  limits.maxWidth = limits.maxHeight = side;
  limits.maxDecodedBytes = std::size_t(side) * std::size_t(side) * 4;
  auto image = DecodePng(bytes, error, limits);
  if (!image) return NetworkFailure("cannot decode the PNG image: " + error);
  Result result;
  result.image = std::move(image);
  return result;
}

Result BodyResult(std::string body, const Job& job, const HttpClientOptions& options) {
  if (job.kind == HttpRequest::Kind::Image) return ImageResult(body, options);
  Result result;
  result.text = std::move(body);
  return result;
}

Result ReadLocalFile(const Job& job, const HttpClientOptions& options) {
  auto path = FileUrlPath(job.url);
  if (!path) return NetworkFailure("not a local file URL");
  // Our own settings may name a file through a link; the reader then opens what it points at, never blocking
  // on a FIFO or a device and refusing anything but a regular file.
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(*path, ec);
  if (ec == std::errc::no_such_file_or_directory) return NetworkFailure("no such file: " + *path);
  if (ec) return NetworkFailure("cannot read file: " + *path + " (" + ec.message() + ")");
  FileRead file = ReadRegularFile(target, job.cap);
  switch (file.status) {
    case FileRead::Status::Ok: return BodyResult(std::move(file.bytes), job, options);
    case FileRead::Status::Missing: return NetworkFailure("no such file: " + *path);
    case FileRead::Status::NotRegular: return NetworkFailure("not a regular file (" + file.problem + "): " + *path);
    case FileRead::Status::TooLarge: return NetworkFailure(CapError(job.cap));
    case FileRead::Status::Failed: break;
  }
  return NetworkFailure("cannot read file: " + *path + " (" + file.problem + ")");
}

// One curl transfer, owned by the worker.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::string body;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

// Counts the body against the cap here, so that a reply without Content-Length is cut as well.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (n > transfer->job.cap - transfer->body.size()) {
    transfer->overCap = true;
    return 0;  // Anything but n aborts the transfer.
  }
  transfer->body.append(data, n);
  return n;
}

bool Configure(Transfer& transfer, const HttpClientOptions& options) {
  CURL* e = transfer.easy;
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(e, option, value) == CURLE_OK; };
  set(CURLOPT_URL, transfer.job.url.c_str());
  set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "colour-meadow");
  // Redirects may only lead to the schemes the first request may use.
#if LIBCURL_VERSION_NUM >= 0x075500
  const char* protocols = options.allowHttp ? "http,https" : "https";
  set(CURLOPT_PROTOCOLS_STR, protocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
#else
  long protocols = CURLPROTO_HTTPS | (options.allowHttp ? CURLPROTO_HTTP : 0L);
  set(CURLOPT_PROTOCOLS, protocols);
  set(CURLOPT_REDIR_PROTOCOLS, protocols);
#endif
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, options.maxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  set(CURLOPT_TIMEOUT_MS, options.requestTimeoutMs);
  set(CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
  set(CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
  // A Content-Length over the cap is refused before the body arrives.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.job.cap));
  set(CURLOPT_WRITEFUNCTION, &WriteBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  return ok;
}

Result TransferResult(Transfer& transfer, CURLcode code, const HttpClientOptions& options) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  Result result;
  if ((code == CURLE_WRITE_ERROR && transfer.overCap) || code == CURLE_FILESIZE_EXCEEDED) {
    result = NetworkFailure(CapError(transfer.job.cap));
  } else if (code != CURLE_OK) {
    result = NetworkFailure(transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code));
  } else if (status >= 400) {
    result.httpError = true;
    result.error = "HTTP status " + std::to_string(status);
    result.text = std::move(transfer.body);
  } else {
    result = BodyResult(std::move(transfer.body), transfer.job, options);
  }
  result.status = status;
  return result;
}

std::string ShortUrl(const std::string& url) { return UrlForLog(url, kMaxLoggedUrl); }

}  // namespace

std::optional<Image> HttpRequest::TakeImage() {
  std::optional<Image> image = std::move(image_);
  image_.reset();
  return image;
}

void HttpRequest::OnDone(Callback callback) {
  if (cancelled_->load()) return;
  if (done_) {
    if (callback) callback(*this);
    return;
  }
  callback_ = std::move(callback);
}

void HttpRequest::Cancel() {
  callback_ = nullptr;
  cancelled_->store(true);
}

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  if (multi_)
    worker_ = std::thread([this] { WorkerLoop(); });
  else
    Log::Error("HTTP: cannot create the transfer handle; downloads will fail");
}

HttpClient::~HttpClient() {
  stopping_.store(true);
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

std::shared_ptr<HttpRequest> HttpClient::GetText(const std::string& url, UrlOrigin origin) {
  return Start(url, origin, HttpRequest::Kind::Text);
}

std::shared_ptr<HttpRequest> HttpClient::GetImage(const std::string& url, UrlOrigin origin) {
  return Start(url, origin, HttpRequest::Kind::Image);
}

std::string HttpClient::CheckUrl(const std::string& url, UrlOrigin origin) const {
  return UrlRefusal(url, origin, options_.allowHttp);
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, UrlOrigin origin, HttpRequest::Kind kind) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url, kind));
  std::uint64_t id = nextId_++;
  inFlight_.emplace(id, request);

  // Refusals are delivered by Poll like any other failure, so callers see one path.
  std::string refusal = multi_ ? CheckUrl(url, origin) : "the download worker is not running";
  if (!refusal.empty()) {
    Finish(NetworkFailure(std::move(refusal)), id);
    return request;
  }
  Job job;
  job.id = id;
  job.url = url;
  job.kind = kind;
  job.isFile = UrlScheme(url) == "file";
  job.cap = kind == HttpRequest::Kind::Image ? options_.maxImageBytes : options_.maxTextBytes;
  job.cancelled = request->cancelled_;
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

void HttpClient::Finish(net_detail::Result result, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  finished_.push_back({id, std::move(result)});
}

void HttpClient::Poll() {
  std::vector<net_detail::Finished> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
  }
  for (auto& [id, result] : finished) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) continue;
    std::shared_ptr<HttpRequest> request = std::move(it->second);
    inFlight_.erase(it);

    HttpRequest& r = *request;
    bool cancelled = r.cancelled_->load();
    if (cancelled) result = NetworkFailure("cancelled");
    r.networkError_ = result.networkError;
    r.httpError_ = result.httpError;
    r.status_ = result.status;
    r.error_ = std::move(result.error);
    r.text_ = std::move(result.text);
    r.image_ = std::move(result.image);
    r.done_ = true;
    if (!r.Succeeded() && !cancelled) Log::Warning("HTTP: GET " + ShortUrl(r.url_) + ": " + r.error_);
    // Moved out first, so the callback runs once even if it starts new requests.
    HttpRequest::Callback callback = std::move(r.callback_);
    r.callback_ = nullptr;
    if (callback) callback(r);
  }
}

void HttpClient::WorkerLoop() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

  auto finishTransfer = [&](CURL* easy, Result result) {
    auto it = active.find(easy);
    std::uint64_t id = it->second->job.id;
    curl_multi_remove_handle(multi, easy);
    active.erase(it);
    Finish(std::move(result), id);
  };

  while (!stopping_.load()) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      jobs.swap(queued_);
    }
    for (Job& job : jobs) {
      if (job.isFile) {
        std::uint64_t id = job.id;
        Finish(ReadLocalFile(job, options_), id);
        continue;
      }
      auto transfer = std::make_unique<Transfer>();
      transfer->job = std::move(job);
      transfer->easy = curl_easy_init();
      if (!transfer->easy || !Configure(*transfer, options_) ||
          curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        Finish(NetworkFailure("cannot start the transfer"), transfer->job.id);
        continue;
      }
      CURL* easy = transfer->easy;
      active.emplace(easy, std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      CURLcode code = message->data.result;
      finishTransfer(easy, TransferResult(*active.at(easy), code, options_));
    }

    std::vector<CURL*> cancelled;
    for (auto& [easy, transfer] : active)
      if (transfer->job.cancelled->load()) cancelled.push_back(easy);
    for (CURL* easy : cancelled) finishTransfer(easy, NetworkFailure("cancelled"));

    curl_multi_poll(multi, nullptr, 0, kWorkerPollMs, nullptr);
  }

  for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

}  // namespace engine
