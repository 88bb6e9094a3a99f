// Pages made from real photos, checked as the app's fill bucket will see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"
#include "engine/platform/SafeFiles.h"
#include "paint/Tinctor.h"
#include "paint/photo/PageRegions.h"
#include "paint/photo/PhotoToPage.h"
#include "paint/tools/FloodFillTools.h"
#include "support/SamplePhotos.h"

namespace {

using paint::PageLevel;
using paint::RegionMap;
using testing_support::SamplePhoto;

std::optional<engine::Image> Decode(const SamplePhoto& photo) {
  const engine::FileRead read = engine::ReadRegularFile(photo.path, 64u << 20);
  if (!read.ok()) return std::nullopt;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
  std::string error;
  return engine::LooksLikeJpeg(bytes) ? engine::DecodeJpeg(bytes, error) : engine::DecodePng(bytes, error);
}

// The sample photos, decoded once for every test of this file.
const std::vector<std::pair<std::string, engine::Image>>& Photos() {
  static const auto photos = [] {
    std::vector<std::pair<std::string, engine::Image>> decoded;
    for (const SamplePhoto& photo : testing_support::SamplePhotos())
      if (auto image = Decode(photo)) decoded.emplace_back(photo.name, std::move(*image));
    return decoded;
  }();
  return photos;
}

#define REQUIRE_SAMPLE_PHOTOS()                                                            \
  do {                                                                                     \
    const std::string missing = testing_support::SamplePhotosMissing();                    \
    ASSERT_TRUE(missing.empty()) << missing;                                               \
    ASSERT_EQ(Photos().size(), testing_support::SamplePhotos().size()) << "a photo did not decode"; \
  } while (false)

// Line pixels that do not lie between two areas: a black blob, or a stroke that ends in the open with the
// same area on both sides. Every line pixel must have pixels of two different areas (an enclosed region or
// the paper outside the frame) within reach.
int LonePixelsOfLine(const RegionMap& map, int reach) {
  const int w = map.width, h = map.height;
  // The smallest and largest area number within reach, through a min and max filter one axis at a time.
  const int kNone = std::numeric_limits<int>::max();
  std::vector<int> lo(map.label.size()), hi(map.label.size());
  for (std::size_t i = 0; i < map.label.size(); ++i) {
    const int area = map.label[i] == RegionMap::kLine ? -1 : (map.label[i] == RegionMap::kOutside ? 1 << 30 : map.label[i]);
    lo[i] = area < 0 ? kNone : area;
    hi[i] = area;
  }
  auto filter = [&](bool rows) {
    std::vector<int> lo2(lo.size()), hi2(hi.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int a = kNone, b = -1;
        for (int d = -reach; d <= reach; ++d) {
          const int xx = rows ? x + d : x, yy = rows ? y : y + d;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          const std::size_t j = std::size_t(yy) * std::size_t(w) + std::size_t(xx);
          a = std::min(a, lo[j]);
          b = std::max(b, hi[j]);
        }
        lo2[std::size_t(y) * std::size_t(w) + std::size_t(x)] = a;
        hi2[std::size_t(y) * std::size_t(w) + std::size_t(x)] = b;
      }
    lo.swap(lo2);
    hi.swap(hi2);
  };
  filter(true);
  filter(false);
  int lone = 0;
  for (std::size_t i = 0; i < map.label.size(); ++i)
    if (map.label[i] == RegionMap::kLine && (hi[i] < 0 || lo[i] == hi[i])) ++lone;
  return lone;
}

class EachLevel : public testing::TestWithParam<PageLevel> {};

// Every photo makes a page the level allows: enclosed regions in number and size, each a closed area the
// bucket fills, lines of black that always lie between two areas, and the photo's area filling the page.
TEST_P(EachLevel, EverySamplePhotoMakesAPageThatHoldsTheLevelsLimits) {
  REQUIRE_SAMPLE_PHOTOS();
  const PageLevel level = GetParam();
  const paint::PageLimits limits = paint::LimitsOf(level);
  for (const auto& [name, photo] : Photos()) {
    SCOPED_TRACE(name + " at " + std::string(paint::NameOf(level)));
    std::string error;
    const auto page = paint::PhotoToPage(photo, level, error);
    ASSERT_TRUE(page) << error;
    ASSERT_EQ(page->lines.width, paint::kPageSide);
    ASSERT_EQ(page->lines.height, paint::kPageSide);
    const RegionMap map = paint::MapRegions(page->lines);
    EXPECT_EQ(page->regions, static_cast<int>(map.regions.size()));
    EXPECT_GE(page->regions, limits.minRegions);
    EXPECT_LE(page->regions, limits.maxRegions);
    std::size_t enclosed = 0;
    for (const paint::PageRegion& region : map.regions) {
      EXPECT_GE(region.Width(), limits.minSide) << "a region at " << region.minX << ", " << region.minY;
      EXPECT_GE(region.Height(), limits.minSide) << "a region at " << region.minX << ", " << region.minY;
      enclosed += std::size_t(region.area);
    }
    // The photo is fitted to the page: its longer side spans all but the margin.
    EXPECT_GT(double(enclosed), 0.4 * paint::kPageSide * paint::kPageSide);
    for (std::size_t i = 0; i < page->lines.rgba.size(); i += 4)
      ASSERT_TRUE(page->lines.rgba[i] == 0 && page->lines.rgba[i + 1] == 0 && page->lines.rgba[i + 2] == 0)
          << "lines are black, pixel " << i / 4;
    // Twice the line's width: across a line, and around the outer side of a tight bend.
    EXPECT_EQ(LonePixelsOfLine(map, 2 * paint::kPageLineWidth), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(PhotoPage, EachLevel, testing::Values(PageLevel::Easy, PageLevel::Medium, PageLevel::Detailed),
                         [](const testing::TestParamInfo<PageLevel>& info) { return std::string(paint::NameOf(info.param)); });

// The same photo gives the same page, byte for byte, on any thread.
TEST(PhotoPage, TheSamePhotoGivesTheSameLines) {
  REQUIRE_SAMPLE_PHOTOS();
  const engine::Image& photo = Photos().front().second;
  std::string error;
  const auto first = paint::PhotoToPage(photo, PageLevel::Medium, error);
  ASSERT_TRUE(first) << error;
  std::optional<paint::PhotoPage> second;
  std::thread other([&] {
    std::string otherError;
    second = paint::PhotoToPage(photo, PageLevel::Medium, otherError);
  });
  other.join();
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->lines.rgba == second->lines.rgba);
  EXPECT_EQ(first->regions, second->regions);
}

// The paint engine's bucket, on the page binarised as the app makes its mask, fills exactly one region
// of the map: no fill leaks into a neighbour or out to the paper.
TEST(PhotoPage, TheBucketFillsExactlyOneRegion) {
  REQUIRE_SAMPLE_PHOTOS();
  std::string error;
  const auto page = paint::PhotoToPage(Photos()[1].second, PageLevel::Detailed, error);
  ASSERT_TRUE(page) << error;
  const RegionMap map = paint::MapRegions(page->lines);
  const std::size_t n = std::size_t(paint::kPageSide) * paint::kPageSide;
  Tinctor::Tinctor t;
  t.texWidth = t.texHeight = paint::kPageSide;
  t.maskPixels.resize(n * 4);
  for (std::size_t i = 0; i < n; ++i) t.maskPixels[i * 4 + 3] = page->lines.rgba[i * 4 + 3] >= paint::kLineAlpha ? 255 : 0;
  t.paintColor = {255, 0, 0, 255};
  engine::LogCapture quiet;
  // Every region, in turn, from the first pixel of its lowest row.
  for (std::size_t r = 0; r < map.regions.size(); ++r) {
    const paint::PageRegion& region = map.regions[r];
    int seedX = region.minX;
    while (map.label[std::size_t(region.minY) * paint::kPageSide + std::size_t(seedX)] != static_cast<int>(r)) ++seedX;
    t.pixels.assign(n * 4, 255);
    t.lockMaskPixels.assign(n * 4, 0);
    Tinctor::Tools::FloodFillTools::FloodFillMaskOnly(seedX, region.minY, t);
    int filled = 0, outside = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const bool painted = t.pixels[i * 4 + 1] == 0;
      filled += painted;
      outside += painted && map.label[i] != static_cast<int>(r);
    }
    ASSERT_EQ(outside, 0) << "the fill of region " << r << " leaked";
    ASSERT_EQ(filled, region.area) << "region " << r;
  }
}

TEST(PhotoPage, PhotosThatCannotMakeAPageAreRefusedWithASentence) {
  engine::LogCapture log;
  const auto solid = [](int w, int h) {
    return engine::Image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 200)};
  };
  struct Case {
    const char* name;
    engine::Image photo;
    const char* sentence;
  };
  const Case cases[] = {
      {"nothing", engine::Image{}, "This photo is too small to make a page. Try a bigger one."},
      {"a thumbnail", solid(40, 400), "This photo is too small to make a page. Try a bigger one."},
      {"one colour", solid(400, 300), "This photo has too little in it to make a page. Try another one."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(paint::PhotoToPage(c.photo, PageLevel::Easy, error));
    EXPECT_EQ(error, c.sentence);
  }
  EXPECT_EQ(log.Count("Photo: "), 3);
}

// Progress rises from 0 to 1; a raised stop flag ends the work at the next step with nothing made.
TEST(PhotoPage, ProgressRisesToOneAndTheStopFlagEndsTheWork) {
  REQUIRE_SAMPLE_PHOTOS();
  const engine::Image& photo = Photos()[2].second;
  std::vector<float> heard;
  std::string error;
  ASSERT_TRUE(paint::PhotoToPage(photo, PageLevel::Easy, error, [&](float f) { heard.push_back(f); }));
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_GT(heard.front(), 0.0f);
  EXPECT_EQ(heard.back(), 1.0f);

  std::atomic<bool> stop{false};
  int reports = 0;
  auto stopAtFirst = [&](float) {
    ++reports;
    stop = true;
  };
  EXPECT_FALSE(paint::PhotoToPage(photo, PageLevel::Easy, error, stopAtFirst, &stop));
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(error.empty());
}

TEST(PhotoPage, LevelsAreNamedAsThePackagedPagesAreTagged) {
  for (PageLevel level : {PageLevel::Easy, PageLevel::Medium, PageLevel::Detailed})
    EXPECT_EQ(paint::ParsePageLevel(paint::NameOf(level)), level);
  EXPECT_FALSE(paint::ParsePageLevel("Easy"));
  EXPECT_FALSE(paint::ParsePageLevel(""));
  // Easier pages have fewer and larger regions.
  EXPECT_LT(paint::LimitsOf(PageLevel::Easy).maxRegions, paint::LimitsOf(PageLevel::Detailed).maxRegions);
  EXPECT_GT(paint::LimitsOf(PageLevel::Easy).minSide, paint::LimitsOf(PageLevel::Detailed).minSide);
}

}  // namespace
