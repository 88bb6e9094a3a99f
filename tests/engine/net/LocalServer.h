#pragma once

// The library must be compiled with the same flags as Debian's build of it, or it crashes at run time.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "test_engine needs the cpp-httplib pkg-config flags (see tests/CMakeLists.txt)"
#endif
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// The library listens with a backlog of 5; tests that open more connections at once would see the
// rest retried a second later. Listening again on the bound socket raises the backlog.
class WideServer : public httplib::Server {
public:
  void WidenBacklog() { ::listen(svr_sock_, 128); }
};

// An HTTP server on 127.0.0.1 at a free port, run on its own thread for the life of the object.
// Handlers that hold a reply back wait through SleepUnlessStopping, so stopping never hangs.
class LocalServer {
public:
  LocalServer() {
    // Without it every small reply waits for the peer's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    // One request per connection, so idle keep-alive connections hold no server thread.
    server_.set_keep_alive_max_count(1);
    // Room for the handlers that hold their reply back while the quick ones are served.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
  }

  ~LocalServer() { Stop(); }

  httplib::Server& Routes() { return server_; }

  // Binds and starts serving; call after the routes are added.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.WidenBacklog();
    // The socket listens once bound, so early connections wait in its backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

  // Sleeps up to `limit`; returns false at once when the server is stopping.
  bool SleepUnlessStopping(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, limit, [this] { return stopping_; });
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  WideServer server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
};

}  // namespace nettest
