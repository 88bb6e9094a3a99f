// The grown-ups' fresh start is all or nothing: a kill at any moment of "Delete all pictures" or "Reset the
// app" leaves, once the next start has run FinishFreshStart, exactly the old state or exactly the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "app/FreshStart.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Kills a child process at random moments while it deletes the pictures or resets the app, then
// runs FinishFreshStart in the parent as the next start would. Each round first rebuilds the same
// old state, so whatever the previous round left has no influence. The parent opens its store only
// after the child has been reaped, so it reads what really reached the disk. What remains is
// compared with the complete old state and the complete new one, and a mixture fails.
constexpr int kPictures = 120;

// Unset gives 16 rounds. Text that is no number becomes 0 in atoi and is raised to 1, so the loops
// run at least once.
int Rounds() {
  const char* rounds = std::getenv("CM_KILL_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : 16;
}

struct Folder {
  testing_support::TempDir dir;
  fs::path root{dir.str()};

  void MakeOldState() {
    // An earlier round may have left some or none of the pictures, so the folder is cleared before
    // it is refilled. The painting and both stored values are simply overwritten.
    fs::remove_all(root / "pictures");
    fs::create_directories(root / "pictures" / "full");
    for (int i = 0; i < kPictures; ++i) {
      std::ofstream(root / "pictures" / ("p" + std::to_string(i) + ".png")) << std::string(2048, 'x');
      std::ofstream(root / "pictures" / "full" / ("p" + std::to_string(i) + ".png")) << std::string(4096, 'y');
    }
    std::ofstream(root / "autosave.bin") << "the painting in progress";
    engine::KeyValueStore store(root / "prefs.json");
    store.SetString("Shades_3", "0000000000");
    store.SetInt("RateCount", 2);
    ASSERT_TRUE(store.Save());
  }
  // Lists paths relative to root, folders included: 120 pictures, 120 under "full" and the folder
  // "full" itself make 241. The error code turns an absent folder into an empty set where the
  // iterator would otherwise throw.
  std::set<std::string> Pictures() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root / "pictures", ec))
      names.insert(fs::relative(e.path(), root).string());
    return names;
  }
};

// Forks a child that runs operation on the folder and kills it after a random moment; then the next start.
template <typename Operation>
void KillDuring(Folder& f, std::mt19937& random, Operation operation) {
  const pid_t child = fork();
  // A failed fork returns -1, and kill with -1 would signal every process this user may signal, so
  // the function has to leave here.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Keeps the child's log lines out of the test's output.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    engine::KeyValueStore store(f.root / "prefs.json");
    operation(store);
    // _exit skips destructors and the test framework's own ending. A normal exit from the test
    // would let the child remove the temporary folder that the parent still uses.
    _exit(0);
  }
  // Waits 0 to 1499 microseconds, so the kill can land before the operation starts, within it or
  // after it. A child that has already finished stays a zombie until waitpid, so its process id
  // cannot belong to another process yet.
  usleep(random() % 1500);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(FreshStart, DeleteAllPicturesKilledAnywhereLeavesAllOrNone) {
  Folder f;
  // The fixed seed repeats the delays, though not the exact point of the kill, which depends on
  // scheduling.
  std::mt19937 random(77);
  int old = 0, deleted = 0;
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed 77");
    f.MakeOldState();
    const std::set<std::string> before = f.Pictures();
    KillDuring(f, random, [&f](engine::KeyValueStore&) {
      std::string error;
      app::DeleteAllPictures(f.root, error);
    });
    engine::KeyValueStore store(f.root / "prefs.json");
    app::FinishFreshStart(f.root, store);
    const std::set<std::string> after = f.Pictures();
    // Comparing whole sets of names catches a partial deletion in either folder, which a bare
    // count could blur.
    EXPECT_TRUE(after == before || after.empty()) << after.size() << " of " << before.size() << " entries left";
    (after.empty() ? deleted : old) += 1;
    EXPECT_FALSE(fs::exists(f.root / app::kDeletedPictures)) << "the next start removes what was moved aside";
    EXPECT_TRUE(fs::exists(f.root / "autosave.bin")) << "deleting pictures keeps the painting";
  }
  // Shows how the kills were spread. Neither outcome is required to occur, since that depends on
  // the machine's speed.
  std::printf("delete all pictures: %d rounds left the old pictures, %d none\n", old, deleted);
}

TEST(FreshStart, ResetKilledAnywhereLeavesTheOldAppOrTheNewOne) {
  Folder f;
  std::mt19937 random(78);
  int old = 0, reset = 0;
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed 78");
    f.MakeOldState();
    KillDuring(f, random, [&f](engine::KeyValueStore& store) {
      std::string error;
      app::ResetApp(f.root, store, error);
    });
    engine::KeyValueStore store(f.root / "prefs.json");
    app::FinishFreshStart(f.root, store);
    // Reads the store from disk again, so a reset that changed only the copy in memory would not
    // pass.
    const engine::KeyValueStore reread(f.root / "prefs.json");
    const bool storeOld = reread.GetString("Shades_3") == "0000000000" && reread.GetInt("RateCount") == 2;
    // Old needs both values and new needs neither, so a store that lost just one of them is
    // neither and is reported as mixed.
    const bool storeNew = !reread.HasKey("Shades_3") && !reread.HasKey("RateCount");
    const bool painting = fs::exists(f.root / "autosave.bin");
    // The painting has to match the store: kept with the old values, gone with the new ones.
    EXPECT_TRUE((storeOld && painting) || (storeNew && !painting))
        << "store " << (storeOld ? "old" : storeNew ? "new" : "mixed") << ", painting " << painting;
    (storeNew ? reset : old) += 1;
    EXPECT_FALSE(fs::exists(f.root / app::kResetMarker));
    // 2 * 120 + 1 = 241 entries: both sets of pictures and the folder "full".
    EXPECT_EQ(f.Pictures().size(), static_cast<std::size_t>(2 * kPictures + 1)) << "a reset keeps the pictures";
  }
  std::printf("reset: %d rounds left the old app, %d the new one\n", old, reset);
}

// A kill right after the marker was written: the next start completes the reset.
TEST(FreshStart, AStartAfterTheDecisionCompletesTheReset) {
  Folder f;
  f.MakeOldState();
  // Writing the marker by hand gives this state every time, where the random kills may miss it.
  // The stream closes with the statement, so the marker is on disk before the next start looks for
  // it.
  std::ofstream(f.root / app::kResetMarker) << "reset\n";
  engine::KeyValueStore store(f.root / "prefs.json");
  app::FinishFreshStart(f.root, store);
  EXPECT_FALSE(store.HasKey("Shades_3"));
  EXPECT_FALSE(fs::exists(f.root / "autosave.bin"));
  EXPECT_FALSE(fs::exists(f.root / app::kResetMarker));
  // Checked in the open store above and again from disk, because the finished reset has to survive
  // another start.
  EXPECT_FALSE(engine::KeyValueStore(f.root / "prefs.json").HasKey("Shades_3"));
}

}  // namespace
