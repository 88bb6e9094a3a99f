// Saved pictures: names, collisions, atomic writes, the gallery's order, thumbnails and deletion.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::PictureLibrary;

std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

engine::Image Solid(int w, int h, std::uint8_t shade) {
  engine::Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, shade)};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::vector<std::uint8_t> ReadPixels(const fs::path& p) {
  std::string error;
  auto image = engine::LoadPng(p.string(), error);
  return image ? image->rgba : std::vector<std::uint8_t>{};
}

TEST(FileNameByDate, WritesEveryNumberWithoutLeadingZeros) {
  struct Case {
    std::tm when;
    const char* stem;
  } cases[] = {
      {Moment(2026, 3, 5, 9, 7, 4), "202635_974"},
      {Moment(2026, 12, 31, 23, 59, 59), "20261231_235959"},
      {Moment(2026, 1, 1, 0, 0, 0), "202611_000"},
      // 1 November and 11 January give the same stem.
      {Moment(2026, 11, 1, 10, 0, 0), "2026111_1000"},
      {Moment(2026, 1, 11, 10, 0, 0), "2026111_1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::FileNameByDate(c.when), c.stem);
}

class PictureLibraryTest : public ::testing::Test {
protected:
  testing_support::TempDir dir;
  fs::path folder = dir.path() / "pictures";
  PictureLibrary library{folder};
};

TEST_F(PictureLibraryTest, SavesIntoAMissingFolderWithAPrintCopy) {
  std::string error;
  engine::Image screen = Solid(40, 30, 10), full = Solid(64, 64, 20);
  auto path = library.Save("2026111_1000", screen, &full, error);
  ASSERT_TRUE(path) << error;
  EXPECT_EQ(*path, folder / "2026111_1000.png");
  EXPECT_EQ(ReadPixels(*path), screen.rgba);
  EXPECT_EQ(ReadPixels(folder / "full" / "2026111_1000.png"), full.rgba);
}

TEST_F(PictureLibraryTest, CollidingStemsGetASuffixAndNothingIsOverwritten) {
  std::string error;
  for (std::uint8_t shade : {1, 2, 3}) ASSERT_TRUE(library.Save("2026111_1000", Solid(8, 8, shade), nullptr, error));
  EXPECT_EQ(ReadPixels(folder / "2026111_1000.png"), Solid(8, 8, 1).rgba);
  EXPECT_EQ(ReadPixels(folder / "2026111_1000-2.png"), Solid(8, 8, 2).rgba);
  EXPECT_EQ(ReadPixels(folder / "2026111_1000-3.png"), Solid(8, 8, 3).rgba);
}

TEST_F(PictureLibraryTest, ListsNewestFirstAndDeletesWithCopies) {
  std::string error;
  engine::Image full = Solid(16, 16, 5);
  for (const char* stem : {"a", "b", "c"}) {
    ASSERT_TRUE(library.Save(stem, Solid(8, 8, 9), &full, error));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  auto pictures = library.List();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].name, "c");
  EXPECT_EQ(pictures[2].name, "a");
  ASSERT_TRUE(library.LoadThumbnail(pictures[1]));
  EXPECT_TRUE(fs::exists(folder / "thumbs" / "b.png"));
  EXPECT_TRUE(library.Delete("b"));
  EXPECT_FALSE(fs::exists(folder / "b.png"));
  EXPECT_FALSE(fs::exists(folder / "full" / "b.png"));
  EXPECT_FALSE(fs::exists(folder / "thumbs" / "b.png"));
  EXPECT_EQ(library.List().size(), 2u);
  EXPECT_FALSE(library.Delete("b"));
  // The recording goes with its picture.
  std::ofstream(folder / "c.rec") << "strokes";
  EXPECT_TRUE(library.Delete("c"));
  EXPECT_FALSE(fs::exists(folder / "c.rec"));
}

// A link planted in place of any folder of the library is never followed: deleting a picture leaves the file
// of the same name in the folder the link points to, a thumbnail is never read through it, and the link is
// moved aside as saving does.
TEST_F(PictureLibraryTest, DeletingAndThumbnailsNeverGoThroughALinkedFolder) {
  for (const char* sub : {"full", "thumbs"}) {
    SCOPED_TRACE(sub);
    testing_support::TempDir outside;
    std::string error;
    engine::Image full = Solid(16, 16, 5);
    ASSERT_TRUE(library.Save("p", Solid(8, 8, 9), &full, error)) << error;
    ASSERT_TRUE(library.LoadThumbnail(library.List().front()));
    // Outside, a newer file under the picture's name, which a followed link would read as the thumbnail.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    ASSERT_TRUE(engine::SavePng((outside.path() / "p.png").string(), Solid(8, 8, 200), error));
    auto plantLink = [&] {
      fs::remove_all(folder / sub);
      fs::create_directory_symlink(outside.path(), folder / sub);
    };
    plantLink();
    auto thumb = library.LoadThumbnail(library.List().front());
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->rgba, Solid(8, 8, 9).rgba);
    plantLink();
    EXPECT_TRUE(library.Delete("p"));
    EXPECT_FALSE(fs::exists(folder / "p.png"));
    EXPECT_EQ(ReadPixels(outside.path() / "p.png"), Solid(8, 8, 200).rgba);
    EXPECT_FALSE(fs::is_symlink(folder / sub));
    fs::remove_all(folder);
  }
  // The library's own folder as a link: nothing outside is deleted either.
  testing_support::TempDir outside;
  std::ofstream(outside.path() / "q.png") << "x";
  fs::create_directory_symlink(outside.path(), folder);
  EXPECT_FALSE(library.Delete("q"));
  EXPECT_TRUE(fs::exists(outside.path() / "q.png"));
  EXPECT_TRUE(library.List().empty());
}

TEST_F(PictureLibraryTest, ThumbnailIsSmallMadeOnceAndADamagedPictureGivesNothing) {
  std::string error;
  ASSERT_TRUE(library.Save("big", Solid(1024, 512, 77), nullptr, error));
  auto first = library.List().front();
  auto thumb = library.LoadThumbnail(first);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width, PictureLibrary::kThumbnailSide);
  EXPECT_EQ(thumb->height, PictureLibrary::kThumbnailSide / 2);
  auto cachedAt = fs::last_write_time(folder / "thumbs" / "big.png");
  library.LoadThumbnail(first);
  EXPECT_EQ(fs::last_write_time(folder / "thumbs" / "big.png"), cachedAt);

  std::ofstream(folder / "broken.png") << "not a png at all";
  engine::LogCapture log;
  auto pictures = library.List();
  auto broken = std::find_if(pictures.begin(), pictures.end(), [](auto& p) { return p.name == "broken"; });
  ASSERT_NE(broken, pictures.end());
  EXPECT_FALSE(library.LoadThumbnail(*broken));
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(PictureLibraryTest, LinksAndStrangeFilesAreNeverFollowedOrListed) {
  testing_support::TempDir elsewhere;
  std::ofstream(elsewhere.path() / "secret.png") << "x";
  fs::create_directory_symlink(elsewhere.path(), folder);
  std::string error;
  engine::LogCapture log;
  ASSERT_TRUE(library.Save("p", Solid(4, 4, 1), nullptr, error)) << error;
  // The link was moved aside and a real folder made: nothing was written through it.
  EXPECT_FALSE(fs::is_symlink(folder));
  EXPECT_FALSE(fs::exists(elsewhere.path() / "p.png"));
  EXPECT_TRUE(fs::exists(elsewhere.path() / "secret.png"));
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  auto pictures = library.List();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].name, "p");
}

// A write that fails half-way (here: the file size limit, as a full disk would) reports the failure and
// leaves the pictures saved before it as they were.
TEST_F(PictureLibraryTest, AFailingWriteKeepsTheOldPictures) {
  std::string error;
  ASSERT_TRUE(library.Save("old", Solid(32, 32, 3), nullptr, error));
  pid_t child = fork();
  if (child == 0) {
    const testing_support::FileSizeLimit limit(1024);
    std::string childError;
    engine::Image noisy{256, 256, std::vector<std::uint8_t>(256 * 256 * 4)};
    for (std::size_t i = 0; i < noisy.rgba.size(); ++i) noisy.rgba[i] = std::uint8_t(i * 2654435761u >> 13);
    bool saved = library.Save("old", noisy, nullptr, childError).has_value();
    _exit(saved ? 1 : (childError.empty() ? 2 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto pictures = library.List();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(ReadPixels(folder / "old.png"), Solid(32, 32, 3).rgba);
}

// Killed at any moment of a save, the folder holds only whole pictures.
TEST_F(PictureLibraryTest, AKillDuringSavingLeavesOnlyWholePictures) {
  engine::Image picture = Solid(300, 300, 40);
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    if (child == 0) {
      std::string error;
      for (int i = 0;; ++i) library.Save("kill", picture, &picture, error);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(1500 + round * 1300));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (const auto& p : library.List()) EXPECT_EQ(ReadPixels(p.path), picture.rgba) << p.name;
  }
}

}  // namespace
