/*
 * Checks the lock tables of GlobalVariables against a real preferences file in a temporary folder.
 * The tests fill the tables through Load or through the component, change them with the Update
 * methods, and then open another store on the same file to see what reached the disk. The tables
 * and the three selectors ending in ToUnlock are static and outlive a test, so the fixture zeroes
 * the selectors and the tables must be filled again before they are relied on. An unlock takes its
 * target from the selectors, which have to be set before the matching Update call.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

using engine::KeyValueStore;

namespace {

// One digit per shade, 1 for locked and 0 for open: shades 0, 3, 6 and 9 are open from the start.
const std::string kDefaultShades = "0110110110";
// 65 digits with the locked stickers at the multiples of three, so 0, 3, 6 and so on up to 63.
const std::string kDefaultStickers = "10010010010010010010010010010010010010010010010010010010010010010";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LocksTest : ::testing::Test {
  testing_support::TempDir dir;
  // Declared after dir because its initialiser reads dir. The name has to match the file the
  // engine keeps in its data folder, since the first test reads the engine's store through Reopen.
  std::filesystem::path file = dir.path() / "prefs.json";

  void SetUp() override {
    GlobalVariables::colorToUnlock = GlobalVariables::shadeToUnlock = GlobalVariables::stickerToUnlock = 0;
  }
  // What a fresh start of the app reads: a store reopened from its file.
  KeyValueStore Reopen() const { return KeyValueStore(file); }
};

}  // namespace

TEST_F(LocksTest, FirstStartWritesAllThirteenKeysThroughTheComponent) {
  {
    engine::Engine eng({.headless = true, .dataDir = dir.str()});
    engine::GameObject* g = eng.activeScene().CreateObject("GlobalVariables", nullptr, false);
    g->AddComponent<GlobalVariables>();
    eng.Frame();
    EXPECT_EQ(eng.persistentScene().Find("GlobalVariables"), g) << "the object survives scene changes";
  }
  // The engine is gone by now, so these values can only come from the file. Twelve palette rows
  // and one sticker row make the thirteen keys.
  KeyValueStore store = Reopen();
  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(store.GetString("Shades_" + std::to_string(p)), kDefaultShades) << "palette " << p;
    EXPECT_EQ(GlobalVariables::shadesLockIndices[p], GlobalVariables::DefaultShadeRow());
  }
  EXPECT_EQ(store.GetString("Stickers"), kDefaultStickers);
  ASSERT_EQ(GlobalVariables::stickersLockIndices.size(), 65u);
  // 63 is a multiple of three and so locked; 64 is the last entry of the 65 and open.
  EXPECT_EQ(GlobalVariables::stickersLockIndices[63], 1);
  EXPECT_EQ(GlobalVariables::stickersLockIndices[64], 0);
}

TEST_F(LocksTest, UnlocksChangeOneDigitAndSurviveARestart) {
  {
    KeyValueStore store = Reopen();
    GlobalVariables::Load(store);
    GlobalVariables::colorToUnlock = 5;
    GlobalVariables::shadeToUnlock = 2;
    // Palette 5 goes from 0110110110 to 0100110110: only the digit at index 2 turns from 1 to 0.
    GlobalVariables::UpdateShadeIndices(store);
    GlobalVariables::stickerToUnlock = 3;
    GlobalVariables::UpdateStickerIndices(store);
  }
  KeyValueStore store = Reopen();
  GlobalVariables::Load(store);
  EXPECT_EQ(store.GetString("Shades_5"), "0100110110");
  // The palettes on both sides of 5 and at both ends of the table must be untouched.
  for (int p : {0, 4, 6, 11}) EXPECT_EQ(store.GetString("Shades_" + std::to_string(p)), kDefaultShades);
  std::string stickers = kDefaultStickers;
  // Sticker 3 is locked by default, so opening it really changes a digit.
  stickers[3] = '0';
  EXPECT_EQ(store.GetString("Stickers"), stickers);
  EXPECT_EQ(GlobalVariables::shadesLockIndices[5][2], 0);
}

TEST_F(LocksTest, StoredLengthsDecideTheRowsAndASecondStartRewritesIdentically) {
  {
    KeyValueStore store = Reopen();
    // Both rows are shorter than their defaults, 40 digits for 65 and 4 for 10; Load must keep
    // those lengths and not pad them.
    store.SetString("Stickers", std::string(40, '1'));
    store.SetString("Shades_7", "0101");
    store.Save();
  }
  {
    KeyValueStore store = Reopen();
    GlobalVariables::Load(store);
  }
  EXPECT_EQ(GlobalVariables::stickersLockIndices.size(), 40u);
  EXPECT_EQ(GlobalVariables::shadesLockIndices[7], (std::vector<int>{0, 1, 0, 1}));
  // Taken after the first Load, which may itself write; the second Load must leave exactly these
  // bytes.
  const std::string first = FileText(file);
  {
    KeyValueStore store = Reopen();
    GlobalVariables::Load(store);
  }
  EXPECT_EQ(FileText(file), first);
}

TEST_F(LocksTest, UnlockOutsideTheRowNeverWritesOutsideTheTable) {
  struct Case {
    const char* name;
    int palette, shade;
    std::string expected;  // stored row of the palette afterwards; empty: the unlock is ignored
  };
  // Shade 12 on a ten-digit row gives thirteen digits: entries 10 and 11 are filled with 1 and
  // entry 12 is opened, which adds 110. Shade 10 adds just its own 0.
  const Case cases[] = {
      {"index beyond the row grows it, new entries locked", 3, 12, "0110110110110"},
      {"index just past the row", 3, 10, "01101101100"},
      {"negative shade", 3, -1, ""},
      {"negative palette", -1, 2, ""},
      {"palette past the table", 12, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore store = Reopen();
    // The cases share one file, so each starts from the defaults again.
    store.DeleteAll();
    GlobalVariables::Load(store);
    // Capturing starts after Load, so the count holds only what the unlock logs.
    engine::LogCapture log;
    GlobalVariables::colorToUnlock = c.palette;
    GlobalVariables::shadeToUnlock = c.shade;
    GlobalVariables::UpdateShadeIndices(store);
    if (c.expected.empty()) {
      EXPECT_EQ(log.Count("Locks: ignoring"), 1);
      for (int p = 0; p < 12; ++p) EXPECT_EQ(Reopen().GetString(GlobalVariables::ShadesKey(p)), kDefaultShades);
    } else {
      EXPECT_EQ(Reopen().GetString(GlobalVariables::ShadesKey(c.palette)), c.expected);
    }
  }

  KeyValueStore store = Reopen();
  // The tables are still those of the last case, with 65 default stickers. Opening number 70 grows
  // the row to 71: entries 65 to 69 are locked and 70 is open, hence 111110.
  GlobalVariables::stickerToUnlock = 70;
  GlobalVariables::UpdateStickerIndices(store);
  EXPECT_EQ(Reopen().GetString("Stickers"), kDefaultStickers + "111110");
  engine::LogCapture log;
  GlobalVariables::stickerToUnlock = -4;
  GlobalVariables::UpdateStickerIndices(store);
  EXPECT_EQ(log.Count("negative index -4"), 1);
  EXPECT_EQ(Reopen().GetString("Stickers"), kDefaultStickers + "111110");
}

TEST_F(LocksTest, AMalformedStoredRowFallsBackToItsDefaultWithOneWarning) {
  {
    KeyValueStore store = Reopen();
    store.SetString("Shades_2", "01x0");
    // All zeros is a valid row with every shade open and must not be taken for a broken one.
    store.SetString("Shades_3", "0000000000");
    store.SetInt("Shades_4", 7);  // a number where a row of digits belongs
    store.SetString("Stickers", "-1");
    store.Save();
  }
  engine::LogCapture log;
  KeyValueStore store = Reopen();
  GlobalVariables::Load(store);
  // Shades_2, Shades_4 and Stickers are refused, one warning each; Shades_3 is not.
  EXPECT_EQ(log.Count("is not a row of digits"), 3);
  EXPECT_EQ(log.Count("'Shades_2'"), 1);
  KeyValueStore after = Reopen();
  EXPECT_EQ(after.GetString("Shades_2"), kDefaultShades);
  EXPECT_EQ(after.GetString("Shades_3"), "0000000000");
  EXPECT_EQ(after.GetString("Shades_4"), kDefaultShades);
  EXPECT_EQ(after.GetString("Stickers"), kDefaultStickers);
}

// A child process unlocks shades in a loop and is killed at a random moment; the store it leaves behind must
// always load as whole rows, and a shade once unlocked on disk stays unlocked.
TEST_F(LocksTest, StoreSurvivesAKillBetweenTheUnlockAndTheFlush) {
  // The fixed seed repeats the delays, though where a kill lands still depends on the scheduler.
  std::mt19937 random(1234);
  std::string lastRow = kDefaultShades;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed 1234");
    const pid_t child = fork();
    // A failed fork gives -1, and kill with -1 would signal every process this one may reach, so
    // the test has to stop here.
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
      KeyValueStore store(file);
      GlobalVariables::Load(store);
      // The loop has no exit: the child must not return into the test runner and ends only by the
      // kill.
      for (int i = 0;; ++i) {
        GlobalVariables::colorToUnlock = 0;
        // Each round starts one shade further on, so round 3 begins with shade 3 and wraps after
        // 9.
        GlobalVariables::shadeToUnlock = (round + i) % 10;
        GlobalVariables::UpdateShadeIndices(store);
      }
    }
    // Waits 200 to 3199 microseconds, so some kills may land during start-up and others in the
    // middle of a write.
    usleep(200 + random() % 3000);
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone, so nothing else writes the file while it is read below.
    waitpid(child, &status, 0);

    engine::LogCapture log;
    KeyValueStore store = Reopen();
    GlobalVariables::Load(store);
    EXPECT_EQ(log.Count("is not a row of digits"), 0);
    const std::string row = store.GetString("Shades_0");
    ASSERT_EQ(row.size(), 10u);
    for (size_t k = 0; k < row.size(); ++k) {
      // The check goes one way: a 1 may have become 0 since the last round, but a 0 must never
      // turn back.
      if (lastRow[k] == '0') {
        EXPECT_EQ(row[k], '0') << "shade " << k << " was locked again";
      }
    }
    lastRow = row;
  }
}
