// The photos offered for a new page: only photo files of the folder itself, newest first, as many as asked.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/PhotoFolder.h"
#include "support/PixelGrid.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The time is set after the write, since writing would make the file new again. The unnamed stream
// closes at the end of its own statement, so no late flush can change the time afterwards.
void Touch(const fs::path& path, int minutesAgo) {
  std::ofstream(path) << "x";
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

TEST(PhotoFolder, PhotoNamesAreJpegAndPngInAnyCaseAndNeverHidden) {
  for (const char* name : {"a.jpg", "B.JPEG", "c.Png", "holiday 2024.jpeg"})
    EXPECT_TRUE(app::IsPhotoName(name)) << name;
  // Only the last extension counts, so "a.jpg.txt" is out, and "png" has no extension at all. A
  // leading dot rules a name out even when it ends in .jpg.
  for (const char* name : {"a.gif", "a.jpg.txt", "png", ".hidden.jpg", "._IMG_1.JPG", ""})
    EXPECT_FALSE(app::IsPhotoName(name)) << name;
}

TEST(PhotoFolder, NewestPhotosFirstAndOnlyTheFoldersOwnFiles) {
  testing_support::TempDir dir;
  const fs::path folder = dir.path() / "Pictures";
  fs::create_directories(folder / "inside.jpg");  // a folder with a photo's name
  Touch(folder / "old.png", 300);
  Touch(folder / "new.JPG", 1);
  Touch(folder / "middle.jpeg", 60);
  Touch(folder / "same-b.png", 120);
  Touch(folder / "same-a.png", 120);
  Touch(folder / "notes.txt", 0);
  // This file and the link's target below are the newest of all, so a search that went into
  // subfolders or followed links would put them at the front of the list.
  Touch(folder / "inside.jpg" / "deep.jpg", 0);
  Touch(dir.path() / "elsewhere.jpg", 0);
  fs::create_symlink(dir.path() / "elsewhere.jpg", folder / "link.jpg");
  // The two files read the clock at different moments, so their times differ slightly. Copying one
  // time to the other makes a real tie, and the expected list then shows that ties go by name.
  last_write_time(folder / "same-b.png", last_write_time(folder / "same-a.png"));

  const std::vector<fs::path> expected = {folder / "new.JPG", folder / "middle.jpeg", folder / "same-a.png",
                                          folder / "same-b.png", folder / "old.png"};
  EXPECT_EQ(app::NewestPhotos(folder, 24), expected);
  EXPECT_EQ(app::NewestPhotos(folder, 2), std::vector<fs::path>(expected.begin(), expected.begin() + 2));
  EXPECT_TRUE(app::NewestPhotos(dir.path() / "missing", 24).empty());
  EXPECT_TRUE(app::NewestPhotos(folder / "old.png", 24).empty()) << "a file is no folder";
}

TEST(PhotoFolder, ThumbnailsAreTheMiddleSquare) {
  // Six across, four up: the middle square is columns 1 to 4.
  const engine::Image wide{6, 4, testing_support::Grid({"RKKKKR", "RKBBKR", "RKBBKR", "RKKKKR"})};
  // The side is the shorter one, 4, and (6 - 4) / 2 = 1 column goes from each edge, which removes
  // every R. Asking for 8 doesn't enlarge the result.
  const engine::Image square = app::SquareThumbnail(wide, 8);
  EXPECT_EQ(square.width, 4);
  EXPECT_EQ(square.height, 4);
  EXPECT_EQ(testing_support::FirstDifference(square.rgba, testing_support::Grid({"KKKK", "KBBK", "KBBK", "KKKK"}), 4),
            "");
  EXPECT_EQ(app::SquareThumbnail(wide, 2).width, 2) << "and no larger than asked";
}

}  // namespace
