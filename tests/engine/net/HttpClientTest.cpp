/*
 * Exercises HttpClient against a local server that misbehaves on purpose, against files in a
 * temporary folder, and against URLs that must be refused. A request is started with GetText or
 * GetImage and is worked on in the background, but its outcome becomes visible only when the test
 * thread calls Poll. Most tests therefore start requests, run PollUntilDone and then inspect
 * status, error, body and log. The origin passed with a URL decides whether a file URL may be read
 * at all. The last tests call the URL functions directly, without a transfer.
 */
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/json/JsonReader.h"
#include "engine/net/LocalServer.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpClientOptions;
using engine::HttpRequest;
using engine::UrlOrigin;
using Clock = std::chrono::steady_clock;
using RequestList = std::vector<std::shared_ptr<HttpRequest>>;

// Shrunken limits, so that every fault ends within a second or two.
HttpClientOptions FastOptions() {
  HttpClientOptions options;
  // The local server speaks plain http, which the client refuses unless this is set.
  options.allowHttp = true;
  options.connectTimeoutMs = 1000;
  options.requestTimeoutMs = 2000;
  // A transfer slower than 100 bytes a second for one second is given up. That comes before the
  // 2000 ms request timeout, so a stalled transfer normally ends with the low-speed error.
  options.lowSpeedBytesPerSecond = 100;
  options.lowSpeedSeconds = 1;
  // Sized against the test bodies: /big and /big-chunked send 2000 bytes, and the file test writes
  // 1001.
  options.maxTextBytes = 1000;
  return options;
}

// Polls as the main loop does until every request is delivered; false when the limit passes first.
bool PollUntilDone(HttpClient& client, const RequestList& requests, std::chrono::milliseconds limit = 5000ms) {
  auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    client.Poll();
    // Checked after Poll, since only Poll can turn a request done. An empty list counts as
    // finished after the first round.
    if (std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); })) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Gives neighbouring pixels different colours, so that swapped channels or shifted rows show up in
// a comparison. Pixel 1, for example, is 7, 13, 254, 255. The casts wrap values above 255 in
// larger images.
engine::Image TestImage(int width, int height) {
  engine::Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 7), std::uint8_t(i * 13), std::uint8_t(255 - i), 255});
  return image;
}

std::string PngBytes(const engine::Image& image) {
  std::string error;
  auto png = engine::EncodePng(image, error);
  EXPECT_TRUE(png) << error;
  // Falls back to an empty string after a failed encode, because the EXPECT above does not stop
  // the function.
  return png ? std::string(png->begin(), png->end()) : std::string();
}

// Computes the checksum PNG uses, one bit at a time. The range from + count must lie within bytes.
std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t count) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = from; i < from + count; ++i) {
    // The cast keeps bytes above 127 from being sign-extended into the upper bits of the checksum.
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    // 0 minus the lowest bit is a mask of all ones or all zeros, so the constant is mixed in only
    // when the bit shifted out is 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Rewrites the size in a PNG's header (keeping its checksum valid); the pixel data stays small.
std::string WithHeaderSize(std::string png, std::uint32_t width, std::uint32_t height) {
  // PNG stores numbers with the highest byte first, so the shifts run 24, 16, 8, 0. A width of
  // 9000 becomes the bytes 00 00 23 28 in hex.
  auto put = [&png](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  // The header chunk follows the 8-byte signature: its length is at 8, its type at 12, the width
  // at 16 and the height at 20. The checksum at 29 is 12 + 17 and has to be written last, as it
  // covers both sizes.
  put(16, width);
  put(20, height);
  put(29, Crc32(png, 12, 17));  // The checksum covers the chunk type and its 13 data bytes.
  return png;
}

// Gives each test a fresh local server with one route per behaviour or fault. The handlers use the
// fixture's members while the test thread runs, so what they share with the tests must bear access
// from several threads.
class HttpClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto& routes = server_.Routes();
    using Req = httplib::Request;
    using Res = httplib::Response;
    // Counts its hits so that a test can prove a refused URL caused no traffic.
    routes.Get("/text", [this](const Req&, Res& res) {
      ++textHits_;
      res.set_content("hello", "text/plain");
    });
    // Answers with whatever status the path names, so /status/404 gives a 404 with a body.
    routes.Get(R"(/status/(\d+))", [](const Req& req, Res& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("no such page", "text/plain");
    });
    routes.Get("/moved", [](const Req&, Res& res) { res.set_redirect("/text"); });
    // Redirects to itself, so only the client's own redirect limit can end it.
    routes.Get("/loop", [](const Req&, Res& res) { res.set_redirect("/loop"); });
    // This and the next route try to lead the client from http to another protocol by a redirect,
    // where the check of the original URL no longer helps.
    routes.Get("/to-file", [](const Req&, Res& res) { res.set_redirect("file:///etc/hostname"); });
    routes.Get("/to-ftp", [](const Req&, Res& res) { res.set_redirect("ftp://127.0.0.1/list.json"); });
    routes.Get("/drip", [this](const Req&, Res& res) {
      // 5 bytes every 100 ms: 50 bytes a second, half the client's low-speed limit.
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        // The wait returns false once the server is stopping, which ends the body instead of
        // dripping on and holding up the shutdown.
        return server_.SleepUnlessStopping(100ms) && sink.write("drip.", 5);
      });
    });
    routes.Get("/stall", [this](const Req&, Res& res) {
      // Far longer than the client limits used in these tests, so no request here ever sees the
      // late answer.
      server_.SleepUnlessStopping(10s);
      res.set_content("too late", "text/plain");
    });
    routes.Get("/truncated", [](const Req&, Res& res) {
      // Announces 100 bytes, sends 50 and hangs up.
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(std::string(50, 't').data(), 50);
        return false;
      });
    });
    routes.Get("/big", [](const Req&, Res& res) { res.set_content(std::string(2000, 'b'), "text/plain"); });
    routes.Get("/big-chunked", [](const Req&, Res& res) {
      // No Content-Length: the cap must be counted while the body arrives.
      res.set_chunked_content_provider("text/plain", [sent = 0](std::size_t, httplib::DataSink& sink) mutable {
        // The first four calls send 500 bytes each and the fifth ends the body, 2000 bytes in all.
        // The client's cap of 1000 is passed with the third piece.
        if (sent++ == 4) {
          sink.done();
          return true;
        }
        return sink.write(std::string(500, 'c').data(), 500);
      });
    });
    // Sent with a success status: for the client this is a good transfer, and only the JSON reader
    // can object to it.
    routes.Get("/garbage", [](const Req&, Res& res) { res.set_content("{not json", "application/json"); });
    std::string png = PngBytes(TestImage(8, 2));
    routes.Get("/image", [png](const Req&, Res& res) { res.set_content(png, "image/png"); });
    // The altered copy is made once, when the route is set up. It claims 9000 x 1 pixels but
    // carries the data of an 8 x 2 image.
    routes.Get("/huge-image", [huge = WithHeaderSize(png, 9000, 1)](const Req&, Res& res) {
      res.set_content(huge, "image/png");
    });
    // Comes after the last route, so that the route table is complete before requests arrive.
    server_.Start();
  }

  nettest::LocalServer server_;
  // Atomic because the handler raises it while the test thread may read it.
  std::atomic<int> textHits_{0};
};

TEST_F(HttpClientTest, DeliversTextOnlyThroughPollOnTheCallingThreadOnce) {
  HttpClient client(FastOptions());
  int calls = 0;
  std::thread::id callbackThread;
  auto request = client.GetText(server_.Url("/text"), UrlOrigin::OwnSettings);
  // Adding the callback after the request has started loses nothing, since delivery waits for a
  // Poll on this same thread. For that reason calls needs no lock either.
  request->OnDone([&](const HttpRequest&) {
    ++calls;
    callbackThread = std::this_thread::get_id();
  });
  // The transfer finishes on the worker meanwhile; without Poll nothing is delivered.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(request->IsDone());

  ASSERT_TRUE(PollUntilDone(client, {request}));
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Text(), "hello");
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // A further Poll must not deliver the finished request again.
  client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.Pending(), 0u);

  int lateCalls = 0;
  request->OnDone([&](const HttpRequest&) { ++lateCalls; });
  EXPECT_EQ(lateCalls, 1) << "a callback added after delivery runs at once";
}

TEST_F(HttpClientTest, FollowsRedirectsAndAcceptsRequestsStartedFromACallback) {
  HttpClient client(FastOptions());
  auto first = client.GetText(server_.Url("/moved"), UrlOrigin::OwnSettings);
  std::shared_ptr<HttpRequest> second;
  // Starts a request while Poll is still running callbacks, so the client must allow its set of
  // requests to grow during delivery. The variable second is filled by the time the first wait
  // returns.
  first->OnDone([&](const HttpRequest&) { second = client.GetText(server_.Url("/text"), UrlOrigin::Downloaded); });
  ASSERT_TRUE(PollUntilDone(client, {first}));
  ASSERT_TRUE(second);
  ASSERT_TRUE(PollUntilDone(client, {second}));
  EXPECT_EQ(first->Text(), "hello");
  // The status is that of the final answer, not of the redirect before it.
  EXPECT_EQ(first->Status(), 200);
  EXPECT_EQ(second->Text(), "hello");
}

TEST_F(HttpClientTest, FaultsEndWithinTheLimitsWithTheirErrorDeliveredOnce) {
  struct Case {
    const char* path;
    bool httpError;
    long status;
    const char* error;  // A fragment of Error().
  };
  // Status 0 means that no response had arrived when the request ended; otherwise it is the last
  // status received, even when the transfer failed later. So an oversized body reports 200 and a
  // refused redirect 302, and both are network errors. Only a finished answer with a failing
  // status is an HTTP error. The truncated body lacks 100 - 50 = 50 bytes.
  const Case cases[] = {
      {"/status/404", true, 404, "HTTP status 404"},
      {"/status/500", true, 500, "HTTP status 500"},
      {"/drip", false, 200, "Operation too slow"},
      {"/stall", false, 0, "Operation too slow"},
      {"/truncated", false, 200, "transfer closed with 50 bytes remaining"},
      {"/big", false, 200, "body larger than the cap of 1000 bytes"},
      {"/big-chunked", false, 200, "body larger than the cap of 1000 bytes"},
      {"/loop", false, 302, "Maximum (5) redirects followed"},
      {"/to-file", false, 302, "Protocol \"file\" not supported"},
      {"/to-ftp", false, 302, "Protocol \"ftp\" not supported"},
  };
  engine::LogCapture log;
  HttpClient client(FastOptions());
  // All at once: the single worker must keep every transfer apart.
  RequestList requests;
  // Keyed by address, which stays unique because the requests list keeps each object alive.
  std::map<const HttpRequest*, int> calls;
  for (const Case& c : cases) {
    requests.push_back(client.GetText(server_.Url(c.path), UrlOrigin::Downloaded));
    requests.back()->OnDone([&calls](const HttpRequest& r) { ++calls[&r]; });
  }
  auto start = Clock::now();
  ASSERT_TRUE(PollUntilDone(client, requests));
  // Above the 2000 ms timeout of a single request but well below the sum of such timeouts, so slow
  // transfers cannot be waiting for each other.
  EXPECT_LT(Clock::now() - start, 3500ms);
  // Extra rounds give a wrongly repeated delivery the chance to show up in the counts below.
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(10ms);
    client.Poll();
  }

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const HttpRequest& r = *requests[i];
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.IsHttpError(), c.httpError);
    EXPECT_EQ(r.IsNetworkError(), !c.httpError);
    EXPECT_EQ(r.Status(), c.status);
    EXPECT_NE(r.Error().find(c.error), std::string::npos) << r.Error();
    EXPECT_EQ(calls[&r], 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "HTTP: GET " + r.Url() + ": " + r.Error()));
    // The ": " after the URL matters: without it the line for /big-chunked would also be counted
    // for /big.
    EXPECT_EQ(log.Count(r.Url() + ": "), 1);
  }
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, StallEndsAtTheRequestTimeout) {
  HttpClientOptions options = FastOptions();
  options.requestTimeoutMs = 800;
  // Moves the low-speed limit out of reach, so that the total timeout of 800 ms is what ends the
  // stall.
  options.lowSpeedSeconds = 30;
  HttpClient client(options);
  auto start = Clock::now();
  auto request = client.GetText(server_.Url("/stall"), UrlOrigin::OwnSettings);
  ASSERT_TRUE(PollUntilDone(client, {request}, 3000ms));
  // The lower bound shows that the request really waited for the timeout and did not fail early
  // for another reason.
  EXPECT_GT(Clock::now() - start, 700ms);
  EXPECT_TRUE(request->IsNetworkError());
  // Compares only the start of the message, as rfind with position 0 can match nowhere else; the
  // rest may vary from run to run.
  EXPECT_EQ(request->Error().rfind("Operation timed out after", 0), 0u) << request->Error();
}

TEST_F(HttpClientTest, RefusesUrlsBeforeAnyTransfer) {
  struct Case {
    std::string url;
    UrlOrigin origin;
    bool allowHttp;
    std::string error;
  };
  // The first case shows that even our own settings cannot use plain http while allowHttp is off.
  // The two file URLs fail for different reasons: one for its origin, the other because it names
  // another host.
  const Case cases[] = {
      {server_.Url("/text"), UrlOrigin::OwnSettings, false, "plain http is not allowed, only https"},
      {"ftp://127.0.0.1/list.json", UrlOrigin::OwnSettings, true, "URL scheme \"ftp\" is not allowed"},
      {"javascript:alert(1)", UrlOrigin::Downloaded, true, "URL scheme \"javascript\" is not allowed"},
      {"127.0.0.1/text", UrlOrigin::OwnSettings, true, "URL without a scheme"},
      {"", UrlOrigin::OwnSettings, true, "empty URL"},
      {"file:///etc/hostname", UrlOrigin::Downloaded, true, "a file URL from downloaded data is not allowed"},
      {"file://otherhost/etc/hostname", UrlOrigin::OwnSettings, true, "not a local file URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::LogCapture log;
    HttpClientOptions options = FastOptions();
    options.allowHttp = c.allowHttp;
    HttpClient client(options);
    auto request = client.GetText(c.url, c.origin);
    EXPECT_FALSE(request->IsDone()) << "refusals are delivered by Poll too";
    // A single Poll is enough, because a refusal has no transfer to wait for.
    client.Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "HTTP: GET " + c.url + ": " + c.error));
  }
  EXPECT_EQ(textHits_, 0) << "a refused http URL must not reach the server";
}

TEST_F(HttpClientTest, DecodesImagesAndChecksTheHeaderSizeFirst) {
  HttpClient client(FastOptions());
  auto good = client.GetImage(server_.Url("/image"), UrlOrigin::Downloaded);
  // The width of 9000 breaks the 1024 limit although height and data are small. The error must
  // name the claimed size, not a fault in the pixel data that does not match it.
  auto huge = client.GetImage(server_.Url("/huge-image"), UrlOrigin::Downloaded);
  auto notPng = client.GetImage(server_.Url("/text"), UrlOrigin::Downloaded);
  auto missing = client.GetImage(server_.Url("/status/404"), UrlOrigin::Downloaded);
  ASSERT_TRUE(PollUntilDone(client, {good, huge, notPng, missing}));

  ASSERT_TRUE(good->Succeeded()) << good->Error();
  // Hands the pixels over and leaves the request without an image, which is why the second call
  // below returns nothing.
  auto image = good->TakeImage();
  ASSERT_TRUE(image);
  engine::Image expected = TestImage(8, 2);
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, expected.rgba);
  EXPECT_FALSE(good->TakeImage()) << "the image is handed over once";

  EXPECT_EQ(huge->Error(), "image of 9000 x 1 exceeds the limit of 1024 x 1024");
  EXPECT_EQ(notPng->Error(), "not a PNG image");
  EXPECT_TRUE(missing->IsHttpError());
  // A failed request must not offer a partial or leftover image, whichever step refused it.
  for (const auto& r : {huge, notPng, missing}) EXPECT_FALSE(r->HasImage());
}

TEST_F(HttpClientTest, GarbageJsonArrivesAsTextAndIsRefusedByTheReader) {
  engine::LogCapture log;
  HttpClient client(FastOptions());
  auto request = client.GetText(server_.Url("/garbage"), UrlOrigin::Downloaded);
  ASSERT_TRUE(PollUntilDone(client, {request}));
  ASSERT_TRUE(request->Succeeded());
  // The client passes the body on unjudged, so the one log line expected below comes from the
  // parser.
  EXPECT_FALSE(engine::ParseJsonObject(request->Text(), "GameData"));
  EXPECT_EQ(log.Count("JSON: GameData: not valid JSON"), 1);
}

TEST_F(HttpClientTest, CancelEndsTheTransferPromptlyAndSilently) {
  engine::LogCapture log;
  HttpClient client(FastOptions());
  auto request = client.GetText(server_.Url("/stall"), UrlOrigin::OwnSettings);
  int calls = 0;
  request->OnDone([&](const HttpRequest&) { ++calls; });
  // Gives the transfer time to get under way, so that the cancel hits a running request.
  std::this_thread::sleep_for(50ms);
  request->Cancel();
  // The limit of 500 ms is shorter than the one-second low-speed limit, so only the cancel can
  // finish the request in time. It still becomes done, with an error text, but neither runs its
  // callback nor logs.
  ASSERT_TRUE(PollUntilDone(client, {request}, 500ms));
  EXPECT_EQ(request->Error(), "cancelled");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count("HTTP: "), 0);
}

TEST_F(HttpClientTest, DestructionAbortsTransfersInFlight) {
  RequestList requests;
  // The clock also covers the 100 ms sleep. The bound of 600 ms leaves about 500 ms for the
  // client's destructor, less than either transfer would need to fail by itself.
  auto start = Clock::now();
  {
    HttpClient client(FastOptions());
    requests.push_back(client.GetText(server_.Url("/stall"), UrlOrigin::OwnSettings));
    requests.push_back(client.GetText(server_.Url("/drip"), UrlOrigin::OwnSettings));
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LT(Clock::now() - start, 600ms);
  // The handles outlive the client and stay usable. Nothing was polled, so they never become done.
  for (const auto& r : requests) EXPECT_FALSE(r->IsDone());
}

class FileUrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("cm-file-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion too, so no files stay behind for the next test.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = dir_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its URL is returned. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return engine::MakeFileUrl(path.string());
  }

  std::filesystem::path dir_;
};

TEST_F(FileUrlTest, ReadsFilesNamedByOurSettingsOnlyWithinTheCaps) {
  HttpClient client(FastOptions());
  // The space in the name makes the file reachable only if MakeFileUrl encodes it and the client
  // decodes it again.
  std::string text = Write("offline defaults.json", R"({"ShowAds":false})");
  std::string png = Write("icon.png", PngBytes(TestImage(3, 4)));
  // One byte over the text cap of 1000.
  std::string big = Write("big.json", std::string(1001, ' '));

  auto fromSettings = client.GetText(text, UrlOrigin::OwnSettings);
  // Same URL as the line before: only the origin differs, and it alone turns success into a
  // refusal.
  auto fromDownload = client.GetText(text, UrlOrigin::Downloaded);
  auto image = client.GetImage(png, UrlOrigin::OwnSettings);
  auto overCap = client.GetText(big, UrlOrigin::OwnSettings);
  auto missing = client.GetText(engine::MakeFileUrl((dir_ / "none.json").string()), UrlOrigin::OwnSettings);
  ASSERT_TRUE(PollUntilDone(client, {fromSettings, fromDownload, image, overCap, missing}));

  ASSERT_TRUE(fromSettings->Succeeded()) << fromSettings->Error();
  EXPECT_EQ(fromSettings->Text(), R"({"ShowAds":false})");
  EXPECT_EQ(fromDownload->Error(), "a file URL from downloaded data is not allowed");
  ASSERT_TRUE(image->Succeeded()) << image->Error();
  // Dereferences the result unchecked, which relies on the ASSERT above having confirmed success.
  EXPECT_EQ(image->TakeImage()->rgba, TestImage(3, 4).rgba);
  EXPECT_EQ(overCap->Error(), "body larger than the cap of 1000 bytes");
  EXPECT_EQ(missing->Error().rfind("no such file: ", 0), 0u) << missing->Error();
}

TEST_F(FileUrlTest, WhatIsNoRegularFileIsNamedAndNeverWaitedFor) {
  std::string target = Write("target.json", "[1]");
  std::filesystem::create_symlink(dir_ / "target.json", dir_ / "link.json");
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. A client that simply opened it would hang.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::string url;
    std::string error;  // empty: read
  };
  const std::string path = dir_.string();
  // A link is judged by what it points to, so link.json is read like its target. The device would
  // deliver bytes without end, so it must be refused by its kind and not by reaching the cap.
  const Case cases[] = {
      {"a link our settings name", engine::MakeFileUrl(path + "/link.json"), ""},
      {"a FIFO", engine::MakeFileUrl(path + "/pipe"), "not a regular file (a FIFO): " + path + "/pipe"},
      {"a folder", engine::MakeFileUrl(path + "/folder"), "not a regular file (a folder): " + path + "/folder"},
      {"a device", "file:///dev/zero", "not a regular file (a device): /dev/zero"},
      {"nothing", engine::MakeFileUrl(path + "/none"), "no such file: " + path + "/none"},
  };
  HttpClient client(FastOptions());
  engine::LogCapture log;
  RequestList requests;
  for (const Case& c : cases) requests.push_back(client.GetText(c.url, UrlOrigin::OwnSettings));
  ASSERT_TRUE(PollUntilDone(client, requests));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The whole text is compared, path included; for the link this means an empty error.
    EXPECT_EQ(requests[i]->Error(), cases[i].error);
    if (cases[i].error.empty()) EXPECT_EQ(requests[i]->Text(), "[1]");
    else EXPECT_EQ(log.Count(cases[i].error), 1);
  }
}

TEST(UrlTest, FileUrlPaths) {
  EXPECT_EQ(engine::FileUrlPath("file:///a/b%20c.json"), "/a/b c.json");
  EXPECT_EQ(engine::FileUrlPath("FILE://localhost/a"), "/a");
  EXPECT_EQ(engine::FileUrlPath("file:/a"), "/a");
  // Only absolute paths are accepted, and below only an empty host or localhost.
  EXPECT_EQ(engine::FileUrlPath("file:relative/a"), std::nullopt);
  EXPECT_EQ(engine::FileUrlPath("file://host/a"), std::nullopt);
  // An encoded NUL is refused, since system calls would take it as the end of the path and open a
  // different file.
  EXPECT_EQ(engine::FileUrlPath("file:///a%00b"), std::nullopt);
  // The length is given because a plain literal would be cut at its NUL after 14 of the 19 bytes,
  // and the test would miss the case.
  EXPECT_EQ(engine::FileUrlPath(std::string_view("file:///etc/pa\0sswd", 19)), std::nullopt);
  EXPECT_EQ(engine::FileUrlPath("file:///a%4"), std::nullopt);
  EXPECT_EQ(engine::FileUrlPath("https://x/a"), std::nullopt);
  // A round trip: # and ? would otherwise start a fragment or a query, and % an escape, so
  // MakeFileUrl has to encode them.
  EXPECT_EQ(engine::FileUrlPath(engine::MakeFileUrl("/tmp/a b#?%.png")), "/tmp/a b#?%.png");
  EXPECT_EQ(engine::UrlScheme("HTTPS://x"), "https");
  // A scheme must begin with a letter, so this counts as having none.
  EXPECT_EQ(engine::UrlScheme("1http://x"), "");
}

TEST(UrlTest, HiddenAndMalformedCharactersAreRefusedEverywhere) {
  struct Case {
    const char* name;
    std::string url;
    std::string refusal;  // empty: allowed
  };
  // Most texts are raw UTF-8 bytes. Some literals are split before a letter, as in "\xa0" "b",
  // because a hex escape takes in all hex digits that follow. The NUL case gives its length, 22,
  // to keep the bytes after the NUL. The last two rows are allowed neighbours of refused ranges
  // and guard against ranges drawn too wide.
  const Case cases[] = {
      {"plain", "https://example.com/a/b-c_d.json", ""},
      {"non-ASCII letters", "https://example.com/caf\xc3\xa9/\xe6\x97\xa5", ""},
      {"percent-encoded space", "https://example.com/a%20b", ""},
      {"space", "https://example.com/a b", "URL contains a space"},
      {"no-break space", "https://example.com/a\xc2\xa0" "b", "URL contains a space"},
      {"ideographic space", "https://example.com/\xe3\x80\x80", "URL contains a space"},
      {"tab", "https://example.com/\t", "URL contains a control character"},
      {"escape", "https://example.com/\x1b[31m", "URL contains a control character"},
      {"delete", "https://example.com/\x7f", "URL contains a control character"},
      {"C1 next line", "https://example.com/\xc2\x85", "URL contains a control character"},
      {"C1 as a raw byte", "https://example.com/\x85", "URL is not valid UTF-8"},
      {"raw NUL", std::string("https://example.com/\0x", 22), "URL contains a control character"},
      {"truncated sequence", "https://example.com/\xe6\x97", "URL is not valid UTF-8"},
      {"overlong slash", "https://example.com/\xc0\xaf", "URL is not valid UTF-8"},
      {"surrogate", "https://example.com/\xed\xa0\x80", "URL is not valid UTF-8"},
      {"past U+10FFFF", "https://example.com/\xf4\x90\x80\x80", "URL is not valid UTF-8"},
      {"right-to-left override", "https://example.com/\xe2\x80\xaegnp.exe", "URL contains a bidirectional control character"},
      {"right-to-left isolate", "https://example.com/\xe2\x81\xa7", "URL contains a bidirectional control character"},
      {"left-to-right mark", "https://example.com/\xe2\x80\x8e", "URL contains a bidirectional control character"},
      {"zero-width space", "https://exam\xe2\x80\x8bple.com/", "URL contains an invisible character"},
      {"byte order mark", "https://example.com/\xef\xbb\xbf" "a", "URL contains an invisible character"},
      {"zero-width joiner", "https://example.com/a\xe2\x80\x8d" "b", "URL contains an invisible character"},
      {"word joiner", "https://example.com/\xe2\x81\xa0", "URL contains an invisible character"},
      {"soft hyphen", "https://pay\xc2\xadpal.example/", "URL contains an invisible character"},
      {"Arabic number sign", "https://example.com/\xd8\x80", "URL contains an invisible character"},
      {"variation selector", "https://example.com/\xef\xb8\x8f", "URL contains an invisible character"},
      {"Hangul filler", "https://example.com/\xe3\x85\xa4", "URL contains an invisible character"},
      {"tag space", "https://example.com/\xf3\xa0\x80\xa0", "URL contains an invisible character"},
      {"hyphen, just past the zero-width range", "https://example.com/a\xe2\x80\x90" "b", ""},
      {"object replacement sign, just past the specials", "https://example.com/\xef\xbf\xbc", ""},
  };
  engine::Application app;
  app.SetUrlLauncher([](const std::string&) { return true; });
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::UrlRefusal(c.url, UrlOrigin::Downloaded, false), c.refusal);
    // This and the next check hold the other entry points to the same verdict as UrlRefusal, so
    // that none of them accepts what another refuses.
    EXPECT_EQ(engine::IsOpenableUrl(c.url), c.refusal.empty());
    EXPECT_EQ(app.OpenURL(c.url), c.refusal.empty());
    std::string file = "file:///data/" + c.url.substr(8);
    EXPECT_EQ(engine::UrlRefusal(file, UrlOrigin::OwnSettings, false).empty(), c.refusal.empty()) << file;
  }
  // Refused URLs still get logged, so the bytes that could disturb a terminal are written as
  // percent codes: the escape byte becomes %1B and the space %20, while the visible bracket stays.
  EXPECT_EQ(engine::UrlForLog("https://x/\x1b[2J\xc2\x85 a"), "https://x/%1B[2J%C2%85%20a");
}

}  // namespace
