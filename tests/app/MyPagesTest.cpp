#include <gtest/gtest.h>

#include <fstream>

#include "app/MyPages.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::MyPage;
using app::MyPages;

// A small page: a frame and a cross, black with alpha on transparent.
paint::PhotoPage Page(int regions, int side = 64) {
  paint::PhotoPage page;
  page.lines = engine::Image{side, side, std::vector<std::uint8_t>(std::size_t(side) * std::size_t(side) * 4, 0)};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (x < 2 || y < 2 || x >= side - 2 || y >= side - 2 || x == side / 2 + regions || y == side / 2)
        page.lines.rgba[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4 + 3] = 255;
  page.regions = regions;
  return page;
}

std::vector<std::string> Files(const std::vector<MyPage>& pages) {
  std::vector<std::string> files;
  for (const MyPage& page : pages) files.push_back(page.file);
  return files;
}

bool AnyTemporary(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

TEST(MyPages, PagesAreKeptListedReadAndDeletedLikeAPackagedGroup) {
  testing_support::TempDir dir;
  engine::LogCapture quiet;
  MyPages pages(dir.path());
  EXPECT_TRUE(pages.List().empty());
  std::string error;
  const auto first = pages.Add(Page(4), paint::PageLevel::Easy, error);
  ASSERT_TRUE(first) << error;
  const auto second = pages.Add(Page(9), paint::PageLevel::Detailed, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(first->file, "00.png");
  EXPECT_EQ(second->file, "01.png");
  EXPECT_EQ(second->level, "detailed");
  EXPECT_EQ(second->regions, 9);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "pages/previews/01.png"));
  EXPECT_FALSE(AnyTemporary(dir.path()));

  // Another store over the same folder reads the same list from the index.
  const std::vector<MyPage> listed = MyPages(dir.path()).List();
  ASSERT_EQ(Files(listed), (std::vector<std::string>{"00.png", "01.png"}));
  EXPECT_EQ(listed[0].level, "easy");
  EXPECT_EQ(listed[0].regions, 4);
  const auto drawing = pages.LoadDrawing(listed[1]);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->rgba, Page(9).lines.rgba);
  const auto preview = pages.LoadPreview(listed[1]);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->width, 64);
  EXPECT_EQ(preview->rgba[3], 255) << "previews are opaque, lines on white";

  EXPECT_TRUE(pages.Delete("00.png"));
  EXPECT_FALSE(pages.Delete("00.png"));
  EXPECT_FALSE(pages.Delete("../prefs.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "pages/00.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "pages/previews/00.png"));
  EXPECT_EQ(Files(pages.List()), std::vector<std::string>{"01.png"});
  // Numbers are never given twice while a later page holds one.
  EXPECT_EQ(pages.Add(Page(5), paint::PageLevel::Medium, error)->file, "02.png");
}

// A listed page whose drawing went is not listed; a drawing the index lacks (a write killed before the
// index) is not listed either, and its number is not given again.
TEST(MyPages, OnlyPagesWithTheirDrawingAreListedAndNoFileIsOverwritten) {
  testing_support::TempDir dir;
  engine::LogCapture quiet;
  MyPages pages(dir.path());
  std::string error;
  ASSERT_TRUE(pages.Add(Page(3), paint::PageLevel::Easy, error));
  ASSERT_TRUE(pages.Add(Page(4), paint::PageLevel::Easy, error));
  fs::remove(dir.path() / "pages/00.png");
  std::ofstream(dir.path() / "pages/07.png") << "left by a killed write";
  EXPECT_EQ(Files(pages.List()), std::vector<std::string>{"01.png"});
  EXPECT_EQ(pages.Add(Page(5), paint::PageLevel::Easy, error)->file, "08.png");
  std::ifstream kept(dir.path() / "pages/07.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "left by a killed write");
}

// A damaged index loses no page: it is kept aside, and the drawings there are listed from their files.
TEST(MyPages, ADamagedIndexIsKeptAsideAndThePagesStayListed) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  MyPages pages(dir.path());
  std::string error;
  ASSERT_TRUE(pages.Add(Page(3), paint::PageLevel::Easy, error));
  ASSERT_TRUE(pages.Add(Page(4), paint::PageLevel::Easy, error));
  std::ofstream(dir.path() / "pages/index.json", std::ios::trunc) << "{\"pictures\": [ {\"fi";
  EXPECT_EQ(Files(pages.List()), (std::vector<std::string>{"00.png", "01.png"}));
  EXPECT_GE(log.Count("Pages: the index cannot be read"), 1);
  ASSERT_TRUE(pages.Add(Page(5), paint::PageLevel::Detailed, error));
  EXPECT_EQ(Files(pages.List()), (std::vector<std::string>{"00.png", "01.png", "02.png"}));
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() / "pages"))
    aside += entry.path().filename().string().rfind("index.json.damaged-", 0) == 0;
  EXPECT_EQ(aside, 1);
}

// A link planted in place of the pages folder is never written through: it is moved aside and the page
// goes into a real folder.
TEST(MyPages, ALinkInPlaceOfTheFolderIsNeverFollowed) {
  testing_support::TempDir dir, elsewhere;
  engine::LogCapture quiet;
  fs::create_symlink(elsewhere.path(), dir.path() / "pages");
  std::string error;
  ASSERT_TRUE(MyPages(dir.path()).Add(Page(3), paint::PageLevel::Easy, error)) << error;
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_FALSE(fs::is_symlink(dir.path() / "pages"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "pages/00.png"));
}

}  // namespace
