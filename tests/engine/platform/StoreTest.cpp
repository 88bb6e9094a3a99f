/*
 * Runs a KeyValueStore against real files in temporary folders and checks what reaches the disk,
 * what a later store reads back and what is logged. The usual path is to prepare or damage
 * prefs.json, open a store on it, and then look through a second store, a folder listing or a
 * LogCapture. Messages about a bad file are logged while the store is being opened, so a capture
 * that has to see them is created before the store.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

TEST(KeyValueStore, ValuesSurviveAReopen) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    // The inner scope ends this store before the second one opens, so the values checked below can
    // only have come from the file.
    KeyValueStore store(file);
    store.SetInt("SoundOn", 0);
    store.SetString("Shades_3", "1101");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore again(file);
  // The fallback of 1 differs from the saved 0, so a lost value cannot pass for a stored one.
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
  // Three kinds of damage: JSON cut off before its closing brace, bytes that are not JSON, and
  // valid JSON whose top level is an array instead of an object.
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
        // Removing the file here lets each pass count only the one it caused itself.
        ++aside;
        std::filesystem::remove(e.path());
      }
    EXPECT_EQ(aside, 1) << damage;
  }
}

TEST(KeyValueStore, KillDuringSaveNeverLeavesAnUnreadableStore) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  // The fixed seed repeats the delays from run to run, though not the exact point at which a save
  // is interrupted.
  std::mt19937 rng(1234);
  for (int round = 0; round < 25; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore store(file);
      // The child never leaves this loop; only the SIGKILL below ends it, so it cannot run on into
      // the rest of the test program.
      for (int i = 0;; ++i) {
        store.SetInt("counter", i);
        // The padding grows from 0 to 3999 characters and starts again, so successive saves differ
        // in length and a half-replaced file would not parse by luck.
        store.SetString("pad", std::string(static_cast<size_t>(i % 4000), 'x'));
        store.Save();
      }
    }
    // Waits between 1000 and 20999 microseconds, which spreads the kills over different stages of
    // a save.
    usleep(1000 + rng() % 20000);
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure that it is gone before the parent opens the same
    // file.
    waitpid(pid, &status, 0);
    LogCapture log;
    KeyValueStore store(file);
    // A child killed before its first save leaves no file at all, and that has to pass as well:
    // only an unreadable file counts.
    EXPECT_EQ(log.Count("unreadable"), 0) << "round " << round << " (seed 1234)";
  }
  // Reopening also clears the temporary files that interrupted saves left behind.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path().filename();
}

namespace {

// The names of the files in dir that were moved aside as damaged.
std::vector<std::string> AsideFiles(const std::filesystem::path& dir) {
  // The names come in directory order, which is unspecified, so callers use the count or sort what
  // they read.
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) names.push_back(e.path().filename());
  return names;
}

std::string ReadAll(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string, which differs from every content these
  // tests expect.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(KeyValueStore, LinksUnderTheDataDirectoryAreNeverFollowed) {
  testing_support::TempDir dir, outside;
  auto file = dir.path() / "prefs.json";
  auto target = outside.path() / "precious.json";
  // The 7 exists only behind the link, so finding SoundOn in the store would prove that the link
  // was followed.
  const std::string precious = R"({"SoundOn": 7})";
  { std::ofstream(target) << precious; }

  // A link as the store itself is neither read nor written through.
  std::filesystem::create_symlink(target, file);
  {
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("SoundOn"));
    EXPECT_EQ(log.Count("prefs.json is a symbolic link, which is never followed; moved aside as prefs.json.corrupt-"), 1);
    store.SetInt("SoundOn", 1);
    ASSERT_TRUE(store.Save());
  }
  // symlink_status looks at the entry itself. Plain status would follow a link to the regular
  // target and pass even if the link were still there.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  EXPECT_EQ(ReadAll(target), precious);
  EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);

  // A link planted under the name of the next save's temporary file is replaced, not written through.
  KeyValueStore store(file);
  auto tmp = file;
  // This has to match the name that Save uses: the store's path, then ".tmp-" and the process id.
  // The link is planted after the store is opened, since opening clears leftover temporary files.
  tmp += ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_symlink(target, tmp);
  store.SetInt("SoundOn", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadAll(target), precious);
  EXPECT_EQ(KeyValueStore(file).GetInt("SoundOn", 5), 0);
}

TEST(KeyValueStore, AFifoOrAFolderAsTheStoreIsSetAsideWithoutBlocking) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  for (const char* kind : {"FIFO", "folder"}) {
    SCOPED_TRACE(kind);
    if (std::string(kind) == "FIFO")
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    else
      std::filesystem::create_directory(file);
    // Opening a FIFO for reading normally blocks until a writer appears, so the store is opened on
    // another thread and the test can give up after a deadline.
    auto opened = std::async(std::launch::async, [&file] {
      LogCapture log;
      KeyValueStore store(file);
      return log.Count("moved aside") == 1 && !store.HasKey("SoundOn");
    });
    // The future of std::async waits for its task when destroyed. Returning through FAIL with the
    // thread still blocked would therefore hang the test, which is why a writer is opened first.
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Unblock the open so that the test can end, then fail.
      int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      FAIL() << "opening the store blocked";
    }
    EXPECT_TRUE(opened.get());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
  }
  // Nothing is removed between the passes, so the folder's name must not collide with the FIFO's.
  EXPECT_EQ(AsideFiles(dir.path()).size(), 2u) << "both kept, under names of their own";
}

TEST(KeyValueStore, AStoreOverOneMebibyteIsSetAsideUnread) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    std::ofstream out(file);
    // The text around the padding is 23 characters before and 2 after, so the file has 1048576 +
    // 25 = 1048601 bytes, the size in the message below.
    out << R"({"SoundOn": 1, "pad": ")" << std::string(kMaxStoreBytes, 'x') << R"("})";
  }
  LogCapture log;
  KeyValueStore store(file);
  EXPECT_FALSE(store.HasKey("SoundOn"));
  EXPECT_EQ(log.Count("prefs.json is too large (1048601 bytes, over the limit of 1048576); moved aside"), 1);
  // A store just under the limit still loads.
  {
    std::ofstream out(file);
    // Here the total is 1048576 - 40 + 25 = 1048561 bytes, 15 under the limit.
    out << R"({"SoundOn": 1, "pad": ")" << std::string(kMaxStoreBytes - 40, 'x') << R"("})";
  }
  EXPECT_EQ(KeyValueStore(file).GetInt("SoundOn"), 1);
}

TEST(KeyValueStore, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  for (int i = 0; i < 3; ++i) {
    { std::ofstream(file) << "{damaged " << i; }
    // Opening the store is enough to move the file aside. A reused name would overwrite an earlier
    // file, which the count and the contents below would show.
    KeyValueStore store(file);
  }
  auto names = AsideFiles(dir.path());
  ASSERT_EQ(names.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& n : names) contents.push_back(ReadAll(dir.path() / n));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"{damaged 0", "{damaged 1", "{damaged 2"}));
}

// A data folder that cannot be written fails every save of a run: one line says why, then one line counts the
// failures when saving works again or when the app quits.
TEST(KeyValueStore, RepeatedSaveFailuresGiveOneLineThenACount) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  // A folder in the temporary file's place makes every save fail, whoever runs the test.
  auto blocker = file;
  blocker += ".tmp-" + std::to_string(::getpid());
  KeyValueStore store(file);
  // The folder is created after the store is opened, so that only the saves meet it.
  std::filesystem::create_directory(blocker);
  LogCapture log;
  for (int i = 0; i < 100; ++i) {
    store.SetInt("counter", i);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(log.Count("Store: save failed"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  std::filesystem::remove(blocker);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Store: saved again after 100 failed saves"));
  // The failed saves kept their values in memory: the last one set, 99, is what the successful
  // save writes.
  EXPECT_EQ(KeyValueStore(file).GetInt("counter"), 99);

  // A second run of failures starts its own count: it logs a new first line, the second in this
  // capture, and reports 2 failures instead of 102.
  std::filesystem::create_directory(blocker);
  store.SetInt("counter", 100);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  store.ReportFailedSaves();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Store: 2 failed saves; the last values were not kept"));
  EXPECT_EQ(log.Count("Store: save failed"), 2);
}
