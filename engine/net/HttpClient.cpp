/*
 * Runs the main-thread side of downloads and turns received bytes into results. Start records a
 * request in inFlight_ under a fresh id and queues a job for the worker; results come back through
 * finished_, and Poll matches them to requests by id. The two queues are shared under mutex_,
 * while inFlight_ and the request fields are used without a lock and so belong to the main thread.
 * The cancel flag is the one part of a request that a job shares.
 */
#include "engine/net/HttpClient.h"

#include <filesystem>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/net/HttpDetail.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

namespace net_detail {

namespace {

// Makes an image result from PNG bytes, or a network failure when they cannot be used.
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
  // The decoder gets the same bounds again, plus a byte budget of four bytes per pixel: a side of
  // 1024 allows 1024 * 1024 * 4 = 4194304 bytes.
  PngLimits limits;
  limits.maxWidth = limits.maxHeight = side;
  limits.maxDecodedBytes = std::size_t(side) * std::size_t(side) * 4;
  auto image = DecodePng(bytes, error, limits);
  if (!image) return NetworkFailure("cannot decode the PNG image: " + error);
  Result result;
  result.image = std::move(image);
  return result;
}

}  // namespace


Result NetworkFailure(std::string error) {
  Result result;
  result.networkError = true;
  result.error = std::move(error);
  return result;
}

std::string CapError(std::size_t cap) {
  return "body larger than the cap of " + std::to_string(cap) + " bytes";
}

// For an image the body is decoded and not kept as text, so a bad image becomes a network failure
// even though its bytes arrived.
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
  // The error_code overload reports failure without throwing. Resolving a path needs its target to
  // exist, so a missing file or a dangling link usually ends here; Missing below covers one that
  // vanishes before the read.
  std::filesystem::path target = std::filesystem::canonical(*path, ec);
  if (ec == std::errc::no_such_file_or_directory) return NetworkFailure("no such file: " + *path);
  if (ec) return NetworkFailure("cannot read file: " + *path + " (" + ec.message() + ")");
  FileRead file = ReadRegularFile(target, job.cap);
  switch (file.status) {
    // File bytes take the same path as any other body, so a local image meets the same size
    // checks.
    case FileRead::Status::Ok: return BodyResult(std::move(file.bytes), job, options);
    case FileRead::Status::Missing: return NetworkFailure("no such file: " + *path);
    case FileRead::Status::NotRegular: return NetworkFailure("not a regular file (" + file.problem + "): " + *path);
    case FileRead::Status::TooLarge: return NetworkFailure(CapError(job.cap));
    case FileRead::Status::Failed: break;
  }
  return NetworkFailure("cannot read file: " + *path + " (" + file.problem + ")");
}

}  // namespace net_detail

namespace {

using net_detail::NetworkFailure;

// Long URLs from downloaded data would swamp the log.
constexpr std::size_t kMaxLoggedUrl = 200;

std::string ShortUrl(const std::string& url) { return UrlForLog(url, kMaxLoggedUrl); }

}  // namespace

std::optional<Image> HttpRequest::TakeImage() {
  std::optional<Image> image = std::move(image_);
  // Moving from an optional leaves it engaged, so without the reset HasImage would stay true and a
  // second call would return a moved-from image.
  image_.reset();
  return image;
}

// A cancelled request ignores the callback, even if its result was delivered earlier. Before
// delivery, a second call replaces the first callback.
void HttpRequest::OnDone(Callback callback) {
  if (cancelled_->load()) return;
  if (done_) {
    if (callback) callback(*this);
    return;
  }
  callback_ = std::move(callback);
}

// Clearing the callback also releases what it captured. The request stays in flight until Poll
// delivers it; if it was delivered already, its result is kept.
void HttpRequest::Cancel() {
  callback_ = nullptr;
  cancelled_->store(true);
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
  // The constructor is private, so make_shared cannot reach it; HttpClient can as a friend.
  std::shared_ptr<HttpRequest> request(new HttpRequest(url, kind));
  std::uint64_t id = nextId_++;
  // Registered before any result can be queued, because Poll drops ids it does not find here.
  inFlight_.emplace(id, request);

  // Refusals are delivered by Poll like any other failure, so callers see one path.
  std::string refusal = workerReady_ ? CheckUrl(url, origin) : "the download worker is not running";
  if (!refusal.empty()) {
    // Queuing the refusal means no callback runs inside Start, and the caller has time to set one
    // with OnDone.
    Finish(NetworkFailure(std::move(refusal)), id);
    return request;
  }
  net_detail::Job job;
  job.id = id;
  job.url = url;
  job.kind = kind;
  job.isFile = UrlScheme(url) == "file";
  job.cap = kind == HttpRequest::Kind::Image ? options_.maxImageBytes : options_.maxTextBytes;
  // The job shares ownership of the flag, so it stays valid even if the request is destroyed
  // first.
  job.cancelled = request->cancelled_;
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
  }
  WakeWorker();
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
    // Swapping the list out lets callbacks run without the lock. A callback may start a request
    // that is refused at once, and Finish would then deadlock on mutex_ if it were held here. Such
    // new results wait for the next Poll.
    finished.swap(finished_);
  }
  for (auto& [id, result] : finished) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) continue;
    // The local pointer keeps the request alive through its callback even if the caller dropped
    // it. Erasing the entry first means Pending no longer counts it and the callback may add
    // requests to the map.
    std::shared_ptr<HttpRequest> request = std::move(it->second);
    inFlight_.erase(it);

    HttpRequest& r = *request;
    // Read for each request in turn, so a callback that cancels a later one in the same batch
    // still takes effect. A download that completed before the cancel is replaced by a failure as
    // well.
    bool cancelled = r.cancelled_->load();
    if (cancelled) result = NetworkFailure("cancelled");
    r.networkError_ = result.networkError;
    r.httpError_ = result.httpError;
    r.status_ = result.status;
    r.error_ = std::move(result.error);
    r.text_ = std::move(result.text);
    r.image_ = std::move(result.image);
    // Set before the Succeeded test below, which is false until done_ is true.
    r.done_ = true;
    if (!r.Succeeded() && !cancelled) Log::Warning("HTTP: GET " + ShortUrl(r.url_) + ": " + r.error_);
    // Moved out first, so the callback runs once even if it starts new requests.
    HttpRequest::Callback callback = std::move(r.callback_);
    r.callback_ = nullptr;
    if (callback) callback(r);
  }
}

}  // namespace engine
