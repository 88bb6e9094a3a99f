#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpDetail.h"

// The browser build's transfers: no network requests at all (the ads run on their offline defaults, as on a
// desktop without a network); file: URLs, which only the settings file may give, are read from the page's
// file system. There is no worker thread: queued jobs are answered at once and delivered by the next Poll,
// as a desktop transfer would be.

namespace engine {

HttpClient::HttpClient(HttpClientOptions options) : options_(options) { workerReady_ = true; }

HttpClient::~HttpClient() { stopping_.store(true); }

void HttpClient::WakeWorker() { WorkerLoop(); }

void HttpClient::WorkerLoop() {
  std::vector<net_detail::Job> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(queued_);
  }
  for (net_detail::Job& job : jobs) {
    if (job.isFile)
      Finish(net_detail::ReadLocalFile(job, options_), job.id);
    else
      Finish(net_detail::NetworkFailure("the browser build makes no network requests"), job.id);
  }
}

}  // namespace engine
