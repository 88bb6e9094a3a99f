#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/Admanager.h"
#include "engine/bridge/FakeAdMediation.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Png.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LocalServer.h"
#include "support/TempDir.h"

namespace adstest {

using namespace std::chrono_literals;

// A bridge that records what it was asked and reports the installer the test chose.
struct FakeBridge : engine::PlatformBridge {
  std::string installer;
  std::vector<std::string> permissions;
  std::vector<std::string> toasts;
  std::string GetInstallerPackageName() override { return installer; }
  void RequestPermission(const std::string& permission) override { permissions.push_back(permission); }
  void ShowToast(const std::string& message) override { toasts.push_back(message); }
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
};

// A PNG of one colour, as served icons are.
inline std::string PngBody(int width, int height, std::uint8_t shade) {
  engine::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, shade)};
  std::string error;
  auto bytes = engine::EncodePng(image, error);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// An engine with fixed 0.1 s frames, a local server whose replies the test sets per path, the scriptable
// mediation and a recording bridge.
class AdsFixture : public ::testing::Test {
protected:
  AdsFixture() {
    server.Routes().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex);
        std::string key = req.path + (req.has_param("fields") ? "?fields=" + req.get_param_value("fields") : "");
        requested.push_back(key);
        auto it = replies.find(key);
        if (it == replies.end()) {
          res.status = 404;
          return;
        }
        reply = it->second;
      }
      {
        std::lock_guard lock(mutex);
        maxActive = std::max(maxActive, ++active);
      }
      if (reply.delayMs > 0) server.SleepUnlessStopping(std::chrono::milliseconds(reply.delayMs));
      {
        std::lock_guard lock(mutex);
        --active;
      }
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType.c_str());
    });
    server.Start();
  }

  void SetUp() override { Admanager::instance = nullptr; }
  void TearDown() override { eng.reset(); }

  static engine::HttpClientOptions Options() {
    engine::HttpClientOptions options;
    options.allowHttp = true;
    options.connectTimeoutMs = 1000;
    options.requestTimeoutMs = 2000;
    return options;
  }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex);
    replies[path] = std::move(reply);
  }
  std::vector<std::string> Requested() {
    std::lock_guard lock(mutex);
    return requested;
  }

  // A manager wired to the fakes and the local server, configured by the test before it becomes active.
  Admanager* MakeManager(const std::function<void(Admanager&)>& configure = {}) {
    engine::GameObject* object = eng->activeScene().CreateObject("Admanager");
    object->SetActive(false);
    auto* made = object->AddComponent<Admanager>();
    made->mediation = &fake;
    made->bridge = &bridge;
    made->httpClient = &client;
    made->_GamedataUrl = server.Url("/config");
    made->MoreGamesJsonUrl = server.Url("/list");
    made->geolocationHost = server.Url("");
    if (configure) configure(*made);
    object->SetActive(true);
    return made;
  }

  // A manager that asks the network for nothing, with ads switched on by hand.
  Admanager* MakeOfflineManager(float adsFrequency = 30) {
    Admanager* made = MakeManager([](Admanager& m) {
      m.adsEnabled = false;
      m.MoreGamesJsonUrl.clear();
    });
    made->res.ShowAds = true;
    made->res.isBannerOn = true;
    made->res.AdsFrequency = adsFrequency;
    Frame();  // Start has run and reset the pause
    return made;
  }

  void Frame() {
    client.Poll();
    eng->Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until the condition holds; false when the wall-clock limit passes first.
  bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (condition()) return true;
      if (client.Pending() > 0) std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // The server's handlers use these, so they are made before it and go after it.
  std::mutex mutex;
  std::map<std::string, Reply> replies;
  std::vector<std::string> requested;
  int active = 0;
  int maxActive = 0;
  nettest::LocalServer server;
  engine::HttpClient client{Options()};
  engine::FakeAdMediation fake;
  FakeBridge bridge;
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(
      engine::EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()});
};

}  // namespace adstest
