// The line drawings as the app will use them: read back from the generated files and
// binarised the way the mask is, their closed outlines must still hold a fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "contentgen/ContentGen.h"
#include "contentgen/Drawings.h"
#include "tools/GeneratedContent.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using testing::BinarisedLines;
using testing::ContentFolder;
using testing::ReadBytes;
using testing::ReadPng;

struct FillResult {
  int minX, minY, maxX, maxY;
  bool touchesBorder;
  std::size_t size;
};

// Flood fill over background pixels from (x, y). Diagonal steps are allowed, which is the
// stricter test: a line must be thick enough that no fill slips between two of its pixels.
FillResult Fill(const std::vector<bool>& lines, int n, int x, int y, bool diagonal, std::vector<int>& mark, int id) {
  FillResult r{x, y, x, y, false, 0};
  std::vector<int> stack{y * n + x};
  mark[static_cast<std::size_t>(y * n + x)] = id;
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int px = i % n, py = i / n;
    ++r.size;
    r.minX = std::min(r.minX, px);
    r.maxX = std::max(r.maxX, px);
    r.minY = std::min(r.minY, py);
    r.maxY = std::max(r.maxY, py);
    if (px == 0 || py == 0 || px == n - 1 || py == n - 1) r.touchesBorder = true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        const int qx = px + dx, qy = py + dy;
        if (qx < 0 || qy < 0 || qx >= n || qy >= n) continue;
        const auto j = static_cast<std::size_t>(qy * n + qx);
        if (lines[j] || mark[j] == id) continue;
        mark[j] = id;
        stack.push_back(static_cast<int>(j));
      }
  }
  return r;
}

struct PictureId {
  int category;
  int index;
};

std::vector<PictureId> AllPictures() {
  std::vector<PictureId> ids;
  for (int c = 0; c < kCategoryCount; ++c)
    for (int i = 0; i < PictureCount(c); ++i) ids.push_back({c, i});
  return ids;
}

std::string Name(const PictureId& id) { return std::to_string(id.category) + "/" + TwoDigits(id.index); }

nlohmann::json ReadIndex(int category) {
  const std::vector<std::uint8_t> bytes = ReadBytes(ContentFolder() / "pictures" / std::to_string(category) / "index.json");
  return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

TEST(Pictures, EveryCategoryHasTwentyOrMoreEasyOnesFirst) {
  const std::vector<std::string> order = {"easy", "medium", "detailed"};
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    EXPECT_GE(PictureCount(c), 20);
    int files = 0;
    while (fs::exists(ContentFolder() / "pictures" / std::to_string(c) / (TwoDigits(files) + ".png"))) ++files;
    EXPECT_EQ(files, PictureCount(c));
    for (int i = 0; i < files; ++i)
      EXPECT_TRUE(fs::exists(ContentFolder() / "previews" / std::to_string(c) / (TwoDigits(i) + ".png")));
    // The index the selection screen reads: every file once, in order, tagged, easy ones
    // first so "Magic" mode and the first picture a child sees are easy.
    const nlohmann::json index = ReadIndex(c);
    ASSERT_TRUE(index.is_object());
    EXPECT_EQ(index.value("category", -1), c);
    EXPECT_EQ(index.value("name", ""), CategoryName(c));
    const nlohmann::json& pictures = index.at("pictures");
    ASSERT_EQ(static_cast<int>(pictures.size()), files);
    std::size_t rank = 0;
    std::set<std::string> tags;
    for (int i = 0; i < files; ++i) {
      const nlohmann::json& entry = pictures[static_cast<std::size_t>(i)];
      EXPECT_EQ(entry.value("file", ""), TwoDigits(i) + ".png");
      EXPECT_FALSE(entry.value("name", "").empty());
      const std::string tag = entry.value("difficulty", "");
      EXPECT_EQ(tag, DifficultyName(CategoryPictures(c)[static_cast<std::size_t>(i)].difficulty));
      const auto at = std::find(order.begin(), order.end(), tag);
      ASSERT_NE(at, order.end()) << "picture " << i << " has the tag \"" << tag << "\"";
      EXPECT_GE(static_cast<std::size_t>(at - order.begin()), rank) << "picture " << i << " is out of order";
      rank = std::max(rank, static_cast<std::size_t>(at - order.begin()));
      tags.insert(tag);
    }
    EXPECT_EQ(tags.size(), 3u) << "a category lacks a difficulty";
    EXPECT_EQ(pictures[0].value("difficulty", ""), "easy");
  }
  EXPECT_FALSE(fs::exists(ContentFolder() / "pictures" / std::to_string(kCategoryCount)));
}

// Within a category the tags sort the pictures by how many regions they have: a child who
// asks for an easy page never gets more to colour than on a detailed one.
TEST(Pictures, EveryEasyPageHasFewerRegionsThanEveryDetailedOne) {
  for (int c = 0; c < kCategoryCount; ++c) {
    const nlohmann::json index = ReadIndex(c);
    ASSERT_TRUE(index.is_object()) << "category " << c;
    int mostEasy = -1, fewestDetailed = 1 << 30;
    std::string easy, detailed;
    for (const nlohmann::json& entry : index.at("pictures")) {
      const int regions = entry.value("regions", -1);
      const std::string tag = entry.value("difficulty", ""), file = entry.value("file", "");
      if (tag == "easy" && regions > mostEasy) mostEasy = regions, easy = file;
      if (tag == "detailed" && regions < fewestDetailed) fewestDetailed = regions, detailed = file;
    }
    EXPECT_LT(mostEasy, fewestDetailed) << "category " << c << ": the easy " << easy << " has " << mostEasy
                                        << " regions, the detailed " << detailed << " " << fewestDetailed;
  }
}

// The size the paint screen shows a picture at on a small window.
constexpr int kScreenSize = 584;

// The alpha channel shrunk to size x size by exact area averaging: each new pixel is the mean
// of the source area it covers, with partly covered source pixels weighted by their share.
std::vector<float> AreaAveragedAlpha(const Image& image, int size) {
  const int n = image.width;
  const double step = static_cast<double>(n) / size;
  // Per destination column (or row): the source pixels it covers and their weights.
  std::vector<std::vector<std::pair<int, double>>> spans(static_cast<std::size_t>(size));
  for (int d = 0; d < size; ++d) {
    const double a = d * step, b = (d + 1) * step;
    for (int s = static_cast<int>(a); s < n && s < b; ++s)
      spans[static_cast<std::size_t>(d)].push_back({s, (std::min<double>(b, s + 1) - std::max<double>(a, s)) / step});
  }
  std::vector<float> rows(static_cast<std::size_t>(size) * n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < size; ++x) {
      double sum = 0;
      for (const auto& [s, w] : spans[static_cast<std::size_t>(x)]) sum += w * image.At(s, y)[3];
      rows[static_cast<std::size_t>(y) * size + x] = static_cast<float>(sum);
    }
  std::vector<float> out(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum = 0;
      for (const auto& [s, w] : spans[static_cast<std::size_t>(y)]) sum += w * rows[static_cast<std::size_t>(s) * size + x];
      out[static_cast<std::size_t>(y) * size + x] = static_cast<float>(sum);
    }
  return out;
}

// Labels the enclosed regions (four-neighbour, off the edge) of a line mask: 0 for line and for
// background that reaches the edge, 1, 2, ... for the regions.
std::vector<int> LabelRegions(const std::vector<bool>& lines, int n, int& count) {
  std::vector<int> label(lines.size(), 0), mark(lines.size(), -1);
  count = 0;
  int next = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto i = static_cast<std::size_t>(y * n + x);
      if (lines[i] || mark[i] >= 0) continue;
      const int id = next++;
      const FillResult r = Fill(lines, n, x, y, false, mark, id);
      if (r.touchesBorder) continue;
      ++count;
      for (int yy = r.minY; yy <= r.maxY; ++yy)
        for (int xx = r.minX; xx <= r.maxX; ++xx)
          if (mark[static_cast<std::size_t>(yy * n + xx)] == id) label[static_cast<std::size_t>(yy * n + xx)] = count;
    }
  return label;
}

class EachPicture : public ::testing::TestWithParam<PictureId> {};

// Shrunk to its size on a small screen, a picture shows no region that the page itself does
// not have: lines that nearly touch must not close up into specks a child cannot fill.
TEST_P(EachPicture, ShowsNoNewRegionsOnASmallScreen) {
  const PictureId id = GetParam();
  const Image image = ReadPng(ContentFolder() / "pictures" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(image.width, kPictureSize);
  int pageRegions = 0, shownRegions = 0;
  const std::vector<int> page = LabelRegions(BinarisedLines(image), kPictureSize, pageRegions);
  const std::vector<float> alpha = AreaAveragedAlpha(image, kScreenSize);
  std::vector<bool> shownLines(alpha.size());
  for (std::size_t i = 0; i < alpha.size(); ++i) shownLines[i] = alpha[i] >= 77;
  const std::vector<int> shown = LabelRegions(shownLines, kScreenSize, shownRegions);
  // Each region on screen belongs to the page region under most of its pixels; a second one
  // of the same page region, or one over no region at all, is new.
  std::vector<std::vector<int>> votes(static_cast<std::size_t>(shownRegions) + 1);
  std::vector<Vec2> where(static_cast<std::size_t>(shownRegions) + 1);
  for (int y = 0; y < kScreenSize; ++y)
    for (int x = 0; x < kScreenSize; ++x) {
      const int r = shown[static_cast<std::size_t>(y * kScreenSize + x)];
      if (r == 0) continue;
      const int px = (2 * x + 1) * kPictureSize / (2 * kScreenSize), py = (2 * y + 1) * kPictureSize / (2 * kScreenSize);
      votes[static_cast<std::size_t>(r)].push_back(page[static_cast<std::size_t>(py * kPictureSize + px)]);
      where[static_cast<std::size_t>(r)] = {static_cast<double>(px), static_cast<double>(py)};
    }
  std::vector<int> owner(static_cast<std::size_t>(pageRegions) + 1, 0);
  int fresh = 0;
  std::string first;
  for (int r = 1; r <= shownRegions; ++r) {
    std::vector<int> tally(static_cast<std::size_t>(pageRegions) + 1, 0);
    for (int v : votes[static_cast<std::size_t>(r)]) ++tally[static_cast<std::size_t>(v)];
    tally[0] = 0;
    const auto best = static_cast<std::size_t>(std::max_element(tally.begin(), tally.end()) - tally.begin());
    if (tally[best] > 0 && owner[best] == 0) {
      owner[best] = r;
      continue;
    }
    if (fresh++ == 0)
      first = "(" + std::to_string(static_cast<int>(where[static_cast<std::size_t>(r)].x)) + ", " +
              std::to_string(static_cast<int>(where[static_cast<std::size_t>(r)].y)) + ")";
  }
  EXPECT_EQ(fresh, 0) << Name(id) << ": " << pageRegions << " regions on the page, " << shownRegions << " at "
                      << kScreenSize << " px; " << fresh << " new ones, the first near " << first << " of the page";
}


TEST_P(EachPicture, IsBlackLinesOnTransparency) {
  const PictureId id = GetParam();
  const Image image = ReadPng(ContentFolder() / "pictures" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 1024);
  std::size_t inked = 0, solid = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    const std::uint8_t* p = &image.pixels[i];
    ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0)
        << Name(id) << ": pixel " << i / 4 << " is not black (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << ")";
    inked += p[3] > 0;
    solid += p[3] == 255;
  }
  // Lines are solid at their core; only their one-pixel rims are partly transparent.
  EXPECT_GT(solid, inked * 6 / 10) << Name(id);
  EXPECT_GT(inked, 20000u) << Name(id) << " has hardly any lines";
  EXPECT_LT(inked, 1024u * 1024 / 3) << Name(id) << " is mostly ink";
}

TEST_P(EachPicture, ClosedOutlinesHoldAFillAfterBinarisation) {
  const PictureId id = GetParam();
  const Image image = ReadPng(ContentFolder() / "pictures" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(image.width, kPictureSize);
  const std::vector<bool> lines = BinarisedLines(image);
  const std::vector<RegionProbe> probes = DrawPicture(id.category, id.index).Probes();
  std::vector<int> mark(lines.size(), -1);
  int tested = 0;
  for (std::size_t k = 0; k < probes.size(); ++k) {
    const RegionProbe& p = probes[k];
    if (lines[static_cast<std::size_t>(p.y * kPictureSize + p.x)]) continue;
    ++tested;
    const FillResult r = Fill(lines, kPictureSize, p.x, p.y, true, mark, static_cast<int>(k));
    EXPECT_FALSE(r.touchesBorder) << Name(id) << ": a fill from (" << p.x << ", " << p.y << ") reaches the border";
    EXPECT_TRUE(r.minX >= p.allowed.x0 && r.maxX <= p.allowed.x1 && r.minY >= p.allowed.y0 && r.maxY <= p.allowed.y1)
        << Name(id) << ": a fill from (" << p.x << ", " << p.y << ") leaks out of its outline to [" << r.minX << ", "
        << r.minY << "]-[" << r.maxX << ", " << r.maxY << "]";
  }
  EXPECT_GE(tested, 10) << Name(id) << ": too few closed outlines were checked";
}

TEST_P(EachPicture, EnclosedRegionsAreBigEnoughToTap) {
  const PictureId id = GetParam();
  const Image image = ReadPng(ContentFolder() / "pictures" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(image.width, kPictureSize);
  const int n = kPictureSize;
  const std::vector<bool> lines = BinarisedLines(image);
  // Pixels whose 7 x 7 neighbourhood is all background: a region without one is a sliver.
  std::vector<int> across(lines.size(), 0), clear(lines.size(), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0, run = 0; x < n; ++x) {
      run = lines[static_cast<std::size_t>(y * n + x)] ? 0 : run + 1;
      if (run >= 7) across[static_cast<std::size_t>(y * n + x - 3)] = 1;
    }
  for (int x = 0; x < n; ++x)
    for (int y = 0, run = 0; y < n; ++y) {
      run = across[static_cast<std::size_t>(y * n + x)] ? run + 1 : 0;
      if (run >= 7) clear[static_cast<std::size_t>((y - 3) * n + x)] = 1;
    }
  std::vector<int> mark(lines.size(), -1);
  int enclosed = 0, id4 = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto i = static_cast<std::size_t>(y * n + x);
      if (lines[i] || mark[i] >= 0) continue;
      const FillResult r = Fill(lines, n, x, y, false, mark, id4++);
      if (r.touchesBorder) continue;
      ++enclosed;
      bool tappable = false;
      for (int yy = r.minY; yy <= r.maxY && !tappable; ++yy)
        for (int xx = r.minX; xx <= r.maxX && !tappable; ++xx) {
          const auto j = static_cast<std::size_t>(yy * n + xx);
          tappable = mark[j] == id4 - 1 && clear[j];
        }
      EXPECT_TRUE(tappable) << Name(id) << ": the region at (" << x << ", " << y << ") of " << r.size
                            << " pixels is too narrow to colour";
    }
  EXPECT_GE(enclosed, 8) << Name(id) << " has too few regions to colour";
}

// The enclosed regions of a picture (four-neighbour fills of background that stay off the
// picture's edge) measured against its difficulty: easy has at most 30 regions and none under
// 40 x 40 pixels, medium at most 5 % under 32 x 32; detailed only has to be colourable, which
// the tests above check.
TEST_P(EachPicture, RegionsSuitItsDifficulty) {
  const PictureId id = GetParam();
  const Image image = ReadPng(ContentFolder() / "pictures" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(image.width, kPictureSize);
  const std::vector<bool> lines = BinarisedLines(image);
  std::vector<int> mark(lines.size(), -1);
  std::vector<std::size_t> areas;
  std::string smallest;
  int next = 0;
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x) {
      const auto i = static_cast<std::size_t>(y * kPictureSize + x);
      if (lines[i] || mark[i] >= 0) continue;
      const FillResult r = Fill(lines, kPictureSize, x, y, false, mark, next++);
      if (r.touchesBorder) continue;
      if (areas.empty() || r.size < *std::min_element(areas.begin(), areas.end()))
        smallest = std::to_string(r.size) + " pixels at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      areas.push_back(r.size);
    }
  const auto under = [&](std::size_t side) {
    return std::count_if(areas.begin(), areas.end(), [&](std::size_t a) { return a < side * side; });
  };
  const Difficulty difficulty = CategoryPictures(id.category)[static_cast<std::size_t>(id.index)].difficulty;
  const std::string report = Name(id) + " (" + DifficultyName(difficulty) + "): " + std::to_string(areas.size()) +
                             " regions, " + std::to_string(under(32)) + " under 32 x 32, " + std::to_string(under(40)) +
                             " under 40 x 40, the smallest " + smallest;
  switch (difficulty) {
    case Difficulty::Easy:
      EXPECT_LE(areas.size(), 30u) << report;
      EXPECT_EQ(under(40), 0) << report;
      break;
    case Difficulty::Medium:
      EXPECT_LE(under(32) * 20, static_cast<long>(areas.size())) << report;
      break;
    case Difficulty::Detailed: break;
  }
  const nlohmann::json index = ReadIndex(id.category);
  ASSERT_TRUE(index.is_object());
  EXPECT_EQ(index.at("pictures").at(static_cast<std::size_t>(id.index)).value("regions", -1), static_cast<int>(areas.size()))
      << report;
}

TEST_P(EachPicture, PreviewIsSmallLinesOnWhite) {
  const PictureId id = GetParam();
  const Image preview =
      ReadPng(ContentFolder() / "previews" / std::to_string(id.category) / (TwoDigits(id.index) + ".png"));
  ASSERT_EQ(preview.width, kPreviewSize);
  ASSERT_EQ(preview.height, kPreviewSize);
  std::size_t dark = 0;
  for (std::size_t i = 0; i < preview.pixels.size(); i += 4) {
    ASSERT_EQ(preview.pixels[i + 3], 255);
    dark += preview.pixels[i] < 128;
  }
  EXPECT_GT(dark, 1000u);
  EXPECT_EQ(preview.At(0, 0)[0], 255);
}

INSTANTIATE_TEST_SUITE_P(All, EachPicture, ::testing::ValuesIn(AllPictures()),
                         [](const ::testing::TestParamInfo<PictureId>& info) {
                           return "c" + std::to_string(info.param.category) + "_" + TwoDigits(info.param.index);
                         });

}  // namespace
}  // namespace contentgen
