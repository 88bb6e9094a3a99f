/*
 * Runs HTTP downloads and local file reads on one worker thread, so callers never block on the
 * network. The worker swaps out the queued jobs, starts a curl transfer for each URL, drives them
 * all together, then reports each outcome through Finish under its job id. The job queue is shared
 * under mutex_, while the table of active transfers belongs to the worker alone. Stopping sets a
 * flag and wakes the worker, which must be joined before the multi handle is freed.
 */
#include <curl/curl.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpDetail.h"

// The desktop's transfers: curl's multi interface on one worker thread.

namespace engine {

namespace {

using net_detail::BodyResult;
using net_detail::CapError;
using net_detail::Job;
using net_detail::NetworkFailure;
using net_detail::ReadLocalFile;
using net_detail::Result;

// How often the worker looks at cancel flags while no socket wakes it.
constexpr int kWorkerPollMs = 50;
// With nothing to transfer the worker sleeps until a new job or the stop wakes it (curl_multi_wakeup).
constexpr int kWorkerIdleMs = 60 * 60 * 1000;

// One curl transfer, owned by the worker.
struct Transfer {
  // Curl keeps raw pointers to this object and its error buffer, so it must stay at one address
  // while the transfer runs; hence the unique_ptr in the active table.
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
  // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes
  // held, 10 more fit and 11 abort.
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
  // After the first failure the remaining options are skipped. curl_easy_setopt is variadic, so
  // each value must already have the exact type its option expects.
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
  // A write error counts as too large only when WriteBody set overCap; the other code comes from a
  // declared length over the cap.
  if ((code == CURLE_WRITE_ERROR && transfer.overCap) || code == CURLE_FILESIZE_EXCEEDED) {
    result = NetworkFailure(CapError(transfer.job.cap));
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed message but may be empty, so curl's general text stands
    // in.
    result = NetworkFailure(transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code));
  } else if (status >= 400) {
    result.httpError = true;
    result.error = "HTTP status " + std::to_string(status);
    result.text = std::move(transfer.body);
  } else {
    result = BodyResult(std::move(transfer.body), transfer.job, options);
  }
  // Set last because the branches replace the whole result; it stays 0 when no reply arrived.
  result.status = status;
  return result;
}

}  // namespace

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  if (multi_) {
    // multi_ must be set before the thread starts, since WorkerLoop reads it at once.
    worker_ = std::thread([this] { WorkerLoop(); });
    workerReady_ = true;
  } else {
    Log::Error("HTTP: cannot create the transfer handle; downloads will fail");
  }
}

HttpClient::~HttpClient() {
  stopping_.store(true);
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void HttpClient::WakeWorker() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void HttpClient::WorkerLoop() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

  auto finishTransfer = [&](CURL* easy, Result result) {
    auto it = active.find(easy);
    // The id is copied first because erasing the entry destroys the job. The handle leaves the
    // multi before the erase cleans it up.
    std::uint64_t id = it->second->job.id;
    curl_multi_remove_handle(multi, easy);
    active.erase(it);
    Finish(std::move(result), id);
  };

  while (!stopping_.load()) {
    std::vector<Job> jobs;
    {
      // The lock covers only the swap, so queueing a job never waits for a transfer.
      std::lock_guard lock(mutex_);
      jobs.swap(queued_);
    }
    for (Job& job : jobs) {
      if (job.isFile) {
        std::uint64_t id = job.id;
        // Files are read right here, so running transfers wait until the read ends.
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
      // The code is copied out now because removing the handle invalidates the message.
      CURLcode code = message->data.result;
      finishTransfer(easy, TransferResult(*active.at(easy), code, options_));
    }

    // Collected first, since finishTransfer erases from the table being walked.
    std::vector<CURL*> cancelled;
    for (auto& [easy, transfer] : active)
      if (transfer->job.cancelled->load()) cancelled.push_back(easy);
    for (CURL* easy : cancelled) finishTransfer(easy, NetworkFailure("cancelled"));

    // A wake-up sent before this call makes it return at once, so a job queued after the swap is
    // not left waiting.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? kWorkerIdleMs : kWorkerPollMs, nullptr);
  }

  // Handles must leave the multi before the table's destruction cleans them up.
  for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

}  // namespace engine
