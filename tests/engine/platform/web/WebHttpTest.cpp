#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "support/TempDir.h"

using engine::HttpClient;
using engine::HttpClientOptions;
using engine::HttpRequest;
using engine::UrlOrigin;

namespace {

std::string WriteFile(const testing_support::TempDir& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir.path() / name, std::ios::binary) << text;
  return engine::MakeFileUrl((dir.path() / name).string());
}

}  // namespace

// The browser build sends nothing over the network, yet answers like a desktop without one: every request is
// delivered by a later Poll (never inside the call that started it), network URLs as failed, the settings'
// file URLs read with the same caps and refusals.
TEST(WebHttp, NetworkRequestsFailLaterAndFileUrlsAreReadWithTheDesktopsRules) {
  testing_support::TempDir dir;
  HttpClientOptions options;
  options.maxTextBytes = 16;
  HttpClient client(options);
  const std::string small = WriteFile(dir, "small.json", "[1,2]");
  const std::string big = WriteFile(dir, "big.json", std::string(17, ' '));

  std::shared_ptr<HttpRequest> web = client.GetText("https://example.org/GameData.json", UrlOrigin::OwnSettings);
  std::shared_ptr<HttpRequest> file = client.GetText(small, UrlOrigin::OwnSettings);
  std::shared_ptr<HttpRequest> fromDownload = client.GetText(small, UrlOrigin::Downloaded);
  std::shared_ptr<HttpRequest> overCap = client.GetText(big, UrlOrigin::OwnSettings);
  int called = 0;
  web->OnDone([&called](HttpRequest&) { ++called; });
  EXPECT_FALSE(web->IsDone());
  EXPECT_FALSE(file->IsDone());

  client.Poll();
  EXPECT_EQ(client.Pending(), 0u);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(web->IsNetworkError());
  EXPECT_EQ(web->Error(), "the browser build makes no network requests");
  ASSERT_TRUE(file->Succeeded()) << file->Error();
  EXPECT_EQ(file->Text(), "[1,2]");
  EXPECT_EQ(fromDownload->Error(), "a file URL from downloaded data is not allowed");
  EXPECT_EQ(overCap->Error(), "body larger than the cap of 16 bytes");
}
