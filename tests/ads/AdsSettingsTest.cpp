/*
 * Checks how the ad settings come together from built-in defaults and an optional JSON file. Keys
 * the file names replace the defaults one by one, while input that cannot be used leaves them
 * standing and is logged. The last test runs the app's reader and the ads' reader on the same path
 * in a forked child, and learns the outcome from its exit status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsSettings.h"
#include "app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "support/TempDir.h"

namespace {

// The name is fixed, so a second call in the same folder replaces the first file. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is returned.
std::string Write(const testing_support::TempDir& dir, const std::string& text) {
  std::string path = dir.str() + "/settings.json";
  std::ofstream(path) << text;
  return path;
}

}  // namespace

TEST(AdsSettings, DefaultsNameTheShippedFilesAndNoGeolocationHost) {
  AdsSettings settings = LoadAdsSettings("");
  EXPECT_TRUE(settings.geolocationHost.empty());
  EXPECT_TRUE(settings.adsEnabled);
  EXPECT_TRUE(settings.installerPackageName.empty());
  for (const std::string& url : {settings.gameDataUrl, settings.moreGamesJsonUrl}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(engine::UrlScheme(url), "file");
    auto path = engine::FileUrlPath(url);
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::ifstream(*path).good()) << "shipped with the content";
  }
}

TEST(AdsSettings, FileOverridesTheKeysItNamesAndBadInputKeepsTheDefaults) {
  testing_support::TempDir dir;
  const AdsSettings defaults = DefaultAdsSettings();
  AdsSettings read = LoadAdsSettings(Write(dir, R"({"gameDataUrl":"https://cfg.example/ads.json",
      "geolocationHost":"https://geo.example/","installerPackageName":"com.android.vending","adsEnabled":false,
      "storeUrl":"https://other.key/ignored"})"));
  EXPECT_EQ(read.gameDataUrl, "https://cfg.example/ads.json");
  EXPECT_EQ(read.moreGamesJsonUrl, defaults.moreGamesJsonUrl);
  // The trailing slash in the file is dropped on reading.
  EXPECT_EQ(read.geolocationHost, "https://geo.example");
  EXPECT_EQ(read.installerPackageName, "com.android.vending");
  EXPECT_FALSE(read.adsEnabled);

  engine::LogCapture log;
  // Text that does not parse, a top level that is no object, and known keys with values of the
  // wrong type. The string "no" must not be taken for false.
  for (const char* bad : {"not json", "[1]", R"({"adsEnabled":"no","gameDataUrl":7})"}) {
    SCOPED_TRACE(bad);
    AdsSettings fallback = LoadAdsSettings(Write(dir, bad));
    EXPECT_EQ(fallback.gameDataUrl, defaults.gameDataUrl);
    EXPECT_TRUE(fallback.adsEnabled);
  }
  EXPECT_EQ(LoadAdsSettings(dir.str() + "/missing.json").gameDataUrl, defaults.gameDataUrl);
  // One line at least for each of the three bad texts and the missing file; the capture starts
  // after the good read.
  EXPECT_GE(log.Lines().size(), 4u);
}

// The settings file is read whole by both levels; a FIFO, a device, a folder or a huge file in its place must
// neither block the start nor be read whole. Each case runs in a child with an alarm and a memory limit, so a
// reader that blocks or reads everything fails the case instead of hanging or filling the machine.
TEST(AdsSettings, ASettingsFileThatIsNoSmallRegularFileIsRefusedUnread) {
  testing_support::TempDir dir;
  const std::string fifo = dir.str() + "/fifo.json", huge = dir.str() + "/huge.json";
  // Opening a FIFO to read blocks until someone writes, and nobody does here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  { std::ofstream(huge) << "{}"; }
  // 300 << 20 is 314572800, the byte count expected in the message below.
  std::filesystem::resize_file(huge, 300u << 20);  // sparse: costs no disk
  // One key for each reader, so a single file shows that both have read it.
  const std::string good = Write(dir, R"({"rateUrl":"https://rate.example/","adsEnabled":false})");
  const std::string link = dir.str() + "/link.json";
  // A link is judged by what it points to, so this one has to be accepted.
  std::filesystem::create_symlink(good, link);
  struct Case {
    std::string path;
    std::string problem;  // empty: the file is read
  } cases[] = {
      {fifo, "(it is a FIFO)"},
      {"/dev/zero", "(it is a device)"},
      {dir.str(), "(it is a folder)"},
      {huge, "(too large: 314572800 bytes, over the limit of 65536)"},
      {link, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Assertions failing in the child would not reach the parent, so the child reports by exit
    // code: 0 as expected, 1 the good file was not read, 3 a bad one was not refused properly, 4
    // an exception. It leaves through _exit, which skips destructors; otherwise its copy of the
    // TempDir could clean up the folder the parent still uses.
    pid_t child = fork();
    if (child == 0) {
      ::alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
      // 1 GiB: reading /dev/zero to its end runs into this limit, and the failed allocation ends
      // as exit code 4.
      rlimit memory{std::size_t(1) << 30, std::size_t(1) << 30};
      ::setrlimit(RLIMIT_DATA, &memory);
#endif
      try {
        engine::LogCapture log;
        AppSettings app = LoadAppSettings(c.path);
        AdsSettings ads = LoadAdsSettings(c.path);
        if (c.problem.empty()) _exit(app.rateUrl == "https://rate.example/" && !ads.adsEnabled ? 0 : 1);
        // Both readers must log the same text after their own prefix.
        const std::string tail = " cannot read the settings file " + c.path + " " + c.problem + "; using the defaults";
        const bool logged =
            log.Has(engine::LogLevel::Error, "Settings:" + tail) && log.Has(engine::LogLevel::Error, "Ads:" + tail);
        _exit(app.rateUrl == AppSettings::kDefaultRateUrl && ads.adsEnabled && logged ? 0 : 3);
      } catch (...) {
        _exit(4);
      }
    }
    int status = 0;
    // This wait has no limit of its own; the child's alarm ends a blocked reader after ten
    // seconds.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The exit code means something only when the child ended by itself and not by a signal.
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}
