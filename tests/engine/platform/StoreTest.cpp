#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

TEST(KeyValueStore, ValuesSurviveAReopen) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    KeyValueStore store(file);
    store.SetInt("SoundOn", 0);
    store.SetString("Shades_3", "1101");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore again(file);
  EXPECT_EQ(again.GetInt("SoundOn", 1), 0);
  EXPECT_EQ(again.GetString("Shades_3"), "1101");
  EXPECT_FALSE(again.HasKey("gone"));
  // A key of the other type gives the fallback.
  EXPECT_EQ(again.GetInt("Shades_3", 9), 9);
  EXPECT_EQ(again.GetString("SoundOn", "x"), "x");
}

TEST(KeyValueStore, CorruptFileIsKeptAsideAndDefaultsApply) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  for (const char* damage : {"{\"SoundOn\": 1", "\x01\x02garbage", "[1,2,3]"}) {
    { std::ofstream(file) << damage; }
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("SoundOn")) << damage;
    EXPECT_EQ(log.Count("unreadable"), 1) << damage;
    EXPECT_FALSE(std::filesystem::exists(file));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find("prefs.json.corrupt-") == 0) {
        ++aside;
        std::filesystem::remove(e.path());
      }
    EXPECT_EQ(aside, 1) << damage;
  }
}

TEST(KeyValueStore, KillDuringSaveNeverLeavesAnUnreadableStore) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  std::mt19937 rng(1234);
  for (int round = 0; round < 25; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore store(file);
      for (int i = 0;; ++i) {
        store.SetInt("counter", i);
        store.SetString("pad", std::string(static_cast<size_t>(i % 4000), 'x'));
        store.Save();
      }
    }
    usleep(1000 + rng() % 20000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(log.Count("unreadable"), 0) << "round " << round << " (seed 1234)";
  }
  // Reopening also clears the temporary files that interrupted saves left behind.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path().filename();
}
