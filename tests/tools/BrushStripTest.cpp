// The brush strip of the review sheets paints as the paint screen does: stamps spaced by the
// distance travelled, with the screen's own spacing per family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "contentgen/BrushStrip.h"
#include "contentgen/Brushes.h"
#include "tools/GeneratedContent.h"

namespace contentgen {
namespace {

// A straight pointer path from (0, 0) to (length, 0), seen every `step` pixels.
std::vector<Vec2> Straight(double length, double step) {
  std::vector<Vec2> points;
  for (double x = 0; x < length; x += step) points.push_back({x, 0});
  points.push_back({length, 0});
  return points;
}

TEST(BrushStrip, StampsFollowTheDistanceTravelledAtAnySpeed) {
  struct Case {
    double step, spacing;
  };
  for (const Case c : {Case{3, 10}, Case{90, 10}, Case{7.5, 7.5}, Case{1000, 12.8}, Case{2, 0.2}}) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", spacing " + std::to_string(c.spacing));
    const std::vector<Vec2> stamps = SpacedStamps(Straight(1000, c.step), c.spacing);
    const double spacing = std::max(1.0, c.spacing);
    ASSERT_FALSE(stamps.empty());
    EXPECT_DOUBLE_EQ(stamps.front().x, 0);
    EXPECT_EQ(stamps.size(), static_cast<std::size_t>(std::floor(1000 / spacing + 1e-9)) + 1);
    for (std::size_t i = 1; i < stamps.size(); ++i) EXPECT_NEAR(stamps[i].x - stamps[i - 1].x, spacing, 1e-6);
  }
  EXPECT_TRUE(SpacedStamps({}, 10).empty());
}

// The strip copies the paint screen's spacing table; the two must not drift apart.
TEST(BrushStrip, SpacingMatchesThePaintScreen) {
  std::ifstream in(std::string(CM_SOURCE_DIR) + "/screen/PaintSetUp.cpp");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::size_t from = source.find("kFamilyStyles[] = {");
  ASSERT_NE(from, std::string::npos);
  const std::string table = source.substr(from, source.find("};", from) - from);
  // Each row opens with "{<spacing>f,".
  int family = 0;
  for (std::size_t at = table.find('{', 1); at != std::string::npos; at = table.find('{', at + 1)) {
    const std::size_t digits = table.find_first_not_of("0123456789.", at + 1);
    if (digits == at + 1 || digits == std::string::npos || table.compare(digits, 2, "f,") != 0) continue;
    EXPECT_FLOAT_EQ(FamilySpacing(family), std::stof(table.substr(at + 1, digits - at - 1))) << "family " << family;
    ++family;
  }
  EXPECT_EQ(family, kBrushFamilyCount);
}

TEST(BrushStrip, ReviewSheetsExist) {
  for (const char* sheet : {"brushes.png", "palettes.png", "icons.png", "stickers.png", "pictures_0.png"}) {
    const Image image = testing::ReadPng(testing::ContentFolder() / "review" / sheet);
    EXPECT_GT(image.width, 0) << sheet;
  }
  const Image strip = testing::ReadPng(testing::ContentFolder() / "review" / "brushes.png");
  EXPECT_EQ(strip.width, 1240);
}

}  // namespace
}  // namespace contentgen
