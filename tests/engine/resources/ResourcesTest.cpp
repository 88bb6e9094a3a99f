/*
 * Checks how Resources finds and decodes files under a content folder chosen by an environment
 * variable. The fixture points CM_ASSETS_DIR at a temporary folder, each test writes its own
 * pictures and text there, and the static Resources calls then read them by relative path. Bad or
 * missing content has to give an empty result or be skipped, with a log line, so most tests check
 * the captured log as well as the returned value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the content folder at a fresh temporary folder for one test.
struct ResourcesFixture : ::testing::Test {
  testing_support::TempDir dir;
  // Stays empty when the variable was not set, so that TearDown can tell restoring a value from
  // removing the variable.
  std::optional<std::string> previous;

  void SetUp() override {
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv runs.
    if (const char* p = std::getenv("CM_ASSETS_DIR")) previous = p;
    setenv("CM_ASSETS_DIR", dir.str().c_str(), 1);
  }
  void TearDown() override {
    if (previous)
      setenv("CM_ASSETS_DIR", previous->c_str(), 1);
    else
      unsetenv("CM_ASSETS_DIR");
  }
  // A width x 1 picture whose red channel holds the given value in every pixel.
  void WritePng(const std::string& rel, int width, std::uint8_t red) {
    fs::create_directories((dir.path() / rel).parent_path());
    engine::Image image{width, 1, {}};
    // Appends four bytes for each pixel, so rgba ends with width * 4 bytes, as a picture one row
    // high needs.
    for (int x = 0; x < width; ++x) image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(SavePng((dir.path() / rel).string(), image, error)) << error;
  }
  void WriteFile(const std::string& rel, const std::string& text) {
    fs::create_directories((dir.path() / rel).parent_path());
    std::ofstream(dir.path() / rel, std::ios::binary) << text;
  }
};

}  // namespace

TEST_F(ResourcesFixture, LoadAllReturnsTheFolderInFileNameOrderAndSkipsBrokenFiles) {
  // Each good picture has its own width, so the checks below can tell which file a texture came
  // from. Compared as plain text the order would be 01, 10, 2; as numbers it is 01, 2, 10.
  WritePng("pictures/0/10.png", 1, 10);
  WritePng("pictures/0/2.png", 2, 2);
  WritePng("pictures/0/01.png", 3, 1);
  WriteFile("pictures/0/05.png", "not a png at all");
  WriteFile("pictures/0/readme.txt", "ignored");
  WritePng("pictures/1/00.png", 1, 0);  // another folder
  LogCapture log;
  auto textures = Resources::LoadAll("pictures/0");
  std::vector<std::string> names;
  for (const auto& t : textures) names.push_back(t->name);
  EXPECT_EQ(names, (std::vector<std::string>{"01", "2", "10"}));
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_EQ(textures[0]->width(), 3);
  // 2.png is two pixels wide with red 2, so index 1 is its last pixel.
  EXPECT_EQ(textures[1]->GetPixels32()[1], (Color32{2, 0, 0, 255}));
  EXPECT_EQ(log.Count("Resources: skipped pictures/0/05.png"), 1);
  EXPECT_EQ(log.Count("readme"), 0);
}

TEST_F(ResourcesFixture, MissingFolderAndFilesGiveNothingAndALogLine) {
  LogCapture log;
  EXPECT_TRUE(Resources::LoadAll("pictures/9").empty());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: no folder pictures/9"));
  EXPECT_EQ(Resources::LoadTexture("icons/none"), nullptr);
  EXPECT_FALSE(Resources::LoadText("nothing.json"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: cannot read nothing.json (no such file)"));
  // A path that climbs out of the content folder is refused before any file is looked up by it,
  // and the caller gets an empty path.
  EXPECT_EQ(Resources::PathOf("../secret"), "");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: refused the path ../secret"));
}

TEST_F(ResourcesFixture, SingleFilesByRelativePath) {
  WritePng("icons/home.png", 4, 200);
  WriteFile("data/info.json", "{\"a\":1}");
  // Textures are asked for without their extension, while LoadText takes the full file name.
  auto icon = Resources::LoadTexture("icons/home");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->name, "home");
  EXPECT_EQ(icon->width(), 4);
  EXPECT_EQ(Resources::LoadText("data/info.json"), std::optional<std::string>("{\"a\":1}"));
  EXPECT_EQ(Resources::AssetsDir(), dir.str());
}

TEST_F(ResourcesFixture, PalettesFromThePackagedJson) {
  // One sound palette, one with a five-digit shade beside a good one, and one without a shades
  // list. The first two are kept and the third is dropped, hence two palettes below.
  WriteFile("palettes.json",
            R"({"palettes":[{"name":"Warm","shades":["#FF0000","#00ff80"]},
                            {"name":"Odd","shades":["#12345","#0000FF"]},
                            {"name":"NoShades"}]})");
  LogCapture log;
  auto palettes = Resources::LoadPalettes();
  ASSERT_EQ(palettes.size(), 2u);
  EXPECT_EQ(palettes[0].name, "Warm");
  EXPECT_EQ(ToColor32(palettes[0].shades[0]), (Color32{255, 0, 0, 255}));
  // Hex digits are accepted in lower case too: 80 is 128.
  EXPECT_EQ(ToColor32(palettes[0].shades[1]), (Color32{0, 255, 128, 255}));
  // A broken shade keeps its place as white.
  ASSERT_EQ(palettes[1].shades.size(), 2u);
  EXPECT_EQ(palettes[1].shades[0], Color::White());
  EXPECT_EQ(ToColor32(palettes[1].shades[1]), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(log.Count("broken shade"), 1);
  EXPECT_EQ(log.Count("has no shades"), 1);
  // Valid JSON with an array at the top level holds no palettes, and gives an empty list instead
  // of an error.
  EXPECT_TRUE(Resources::ParsePalettes("[1,2]").empty());
}

TEST(ResourcesNames, NaturalOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Runs of digits compare by value, so 2 comes before 10 although the character '1' sorts before
  // '2', and the same holds after a shared prefix such as "brush". A name is not less than itself,
  // as sorting requires. After an equal number the next character decides: '.' sorts before 'a'.
  const Case cases[] = {
      {"2.png", "10.png", true}, {"10.png", "2.png", false}, {"01.png", "2.png", true},
      {"a.png", "b.png", true},  {"09.png", "09.png", false}, {"brush2", "brush10", true},
      {"1.png", "1a.png", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}
