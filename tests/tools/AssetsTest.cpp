// The generated brushes, palettes, stickers, sounds and icons as files, and that generating
// again gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <string>

#include "contentgen/Brushes.h"
#include "contentgen/ContentGen.h"
#include "contentgen/Drawings.h"
#include "contentgen/Icons.h"
#include "contentgen/Palettes.h"
#include "contentgen/Stickers.h"
#include "tools/GeneratedContent.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using testing::ContentFolder;
using testing::ListFiles;
using testing::ReadBytes;
using testing::ReadPng;

std::size_t Opaque(const Image& image) {
  std::size_t n = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 0;
  return n;
}

TEST(Brushes, TwelveFamiliesOfFiveSizesLargestFirst) {
  for (int f = 0; f < 12; ++f) {
    int previous = 1 << 20;
    for (int k = 0; k < 5; ++k) {
      const Image brush = ReadPng(ContentFolder() / "brushes" / std::to_string(f) / (std::to_string(k) + ".png"));
      SCOPED_TRACE("brush " + std::to_string(f) + "/" + std::to_string(k));
      EXPECT_EQ(brush.width, brush.height);
      EXPECT_LT(brush.width, previous);
      EXPECT_GE(brush.width, 32);
      previous = brush.width;
      // A shape on transparency: some of the square painted, the corners clear.
      EXPECT_GT(Opaque(brush), static_cast<std::size_t>(brush.width * brush.height) / 20);
      EXPECT_EQ(brush.At(0, 0)[3], 0);
      EXPECT_EQ(brush.At(brush.width - 1, brush.height - 1)[3], 0);
    }
    EXPECT_FALSE(fs::exists(ContentFolder() / "brushes" / std::to_string(f) / "5.png"));
  }
  EXPECT_EQ(ReadPng(ContentFolder() / "brushes/0/0.png").width, 128);
  EXPECT_FALSE(fs::exists(ContentFolder() / "brushes/12"));
}

struct Hsv {
  double h, s, v;
};

Hsv ToHsv(const std::string& hex) {
  const unsigned value = std::stoul(hex.substr(1), nullptr, 16);
  const double r = ((value >> 16) & 255) / 255.0, g = ((value >> 8) & 255) / 255.0, b = (value & 255) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double h = 0;
  if (d > 0) {
    if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (mx == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0, mx};
}

Colour FromHex(const std::string& hex) {
  const unsigned value = std::stoul(hex.substr(1), nullptr, 16);
  return {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, 1};
}

struct Lab {
  double l, a, b;
};

// CIE L*a*b* of an sRGB colour, D65 white.
Lab ToLab(Colour c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = lin(c.r), g = lin(c.g), b = lin(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Colour p, Colour q) {
  const Lab a = ToLab(p), b = ToLab(q);
  return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

TEST(Palettes, TwelveOfTenShadesLightToDarkAroundTheWheel) {
  const std::vector<std::uint8_t> bytes = ReadBytes(ContentFolder() / "palettes.json");
  const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
  const auto& palettes = json.at("palettes");
  ASSERT_EQ(palettes.size(), 12u);
  std::set<std::string> names;
  std::vector<double> hues;
  std::map<std::string, std::vector<std::string>> byName;
  bool greys = false;
  for (const auto& palette : palettes) {
    const std::string name = palette.at("name");
    names.insert(name);
    const auto& shades = palette.at("shades");
    ASSERT_EQ(shades.size(), 10u) << name;
    double previous = 2;
    bool grey = true;
    // Every shade shows on the paper colour, white included; at most two are as dark as to read as black.
    const Colour paper{229 / 255.0f, 226 / 255.0f, 174 / 255.0f, 1};
    const std::vector<std::string> hexes = shades.get<std::vector<std::string>>();
    int dark = 0;
    for (const std::string& hex : hexes) {
      EXPECT_GE(DeltaE(FromHex(hex), paper), 10.0) << name << ": " << hex << " hardly shows on paper";
      dark += ToLab(FromHex(hex)).l < 25;
    }
    EXPECT_LE(dark, 2) << name << ": too many shades near black";
    byName[name] = hexes;
    for (std::size_t k = 1; k < hexes.size(); ++k)
      EXPECT_GE(DeltaE(FromHex(hexes[k - 1]), FromHex(hexes[k])), 6.0)
          << name << ": " << hexes[k - 1] << " and " << hexes[k] << " look the same";
    for (const auto& shade : shades) {
      const std::string hex = shade;
      ASSERT_EQ(hex.size(), 7u) << name;
      ASSERT_EQ(hex[0], '#') << name;
      ASSERT_EQ(hex.find_first_not_of("0123456789ABCDEF", 1), std::string::npos) << name << " " << hex;
      const double l = Luminance(FromHex(hex));
      EXPECT_LT(l, previous) << name << ": " << hex << " is not darker than the shade before it";
      previous = l;
      const Hsv hsv = ToHsv(hex);
      grey = grey && hsv.s < 0.02;
      EXPECT_NE(hex, "#000000") << name << ": pure black would read as line to the fills";
    }
    greys = greys || grey;
    const Hsv middle = ToHsv(shades[5]);
    if (middle.s > 0.45) hues.push_back(middle.h);
  }
  EXPECT_EQ(names.size(), 12u);
  EXPECT_TRUE(greys) << "no grey palette";
  ASSERT_TRUE(names.count("Skin tones")) << "no skin tones";
  ASSERT_TRUE(names.count("Browns")) << "no browns";
  for (std::size_t k = 0; k < 10; ++k)
    EXPECT_GE(DeltaE(FromHex(byName["Browns"][k]), FromHex(byName["Skin tones"][k])), 10.0)
        << "shade " << k << " of Browns and Skin tones look alike";
  // The bright palettes cover the wheel: no gap between neighbouring hues wider than 60 degrees.
  ASSERT_GE(hues.size(), 8u);
  std::sort(hues.begin(), hues.end());
  for (std::size_t i = 0; i < hues.size(); ++i) {
    const double next = i + 1 < hues.size() ? hues[i + 1] : hues[0] + 360;
    EXPECT_LE(next - hues[i], 60) << "gap after hue " << hues[i];
  }
}

// The shades the default lock row leaves free (0, 3, 6 and 9) hold the colours a child asks for first.
TEST(Palettes, FreeShadesHoldWhiteBlackAndTheBrightColours) {
  const std::vector<std::uint8_t> bytes = ReadBytes(ContentFolder() / "palettes.json");
  const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
  std::vector<std::string> free;
  for (const auto& palette : json.at("palettes"))
    for (int k : {0, 3, 6, 9}) free.push_back(palette.at("shades").at(k).get<std::string>());
  auto offered = [&](auto&& is) { return std::any_of(free.begin(), free.end(), is); };
  EXPECT_TRUE(offered([](const std::string& hex) { return hex == "#FFFFFF"; })) << "no white";
  EXPECT_TRUE(offered([](const std::string& hex) { return hex != "#000000" && ToLab(FromHex(hex)).l < 8; }))
      << "no black";
  struct Bright {
    const char* name;
    double hueFrom, hueTo, minValue;
  };
  const Bright colours[] = {{"sunny yellow", 50, 62, 0.95}, {"red", 350, 365, 0.85}, {"orange", 25, 40, 0.9},
                            {"green", 120, 150, 0.6},        {"blue", 210, 225, 0.9}, {"purple", 265, 285, 0.8},
                            {"pink", 320, 340, 0.9}};
  for (const Bright& colour : colours)
    EXPECT_TRUE(offered([&](const std::string& hex) {
      const Hsv hsv = ToHsv(hex);
      const double h = hsv.h < colour.hueFrom ? hsv.h + 360 : hsv.h;
      return hsv.s > 0.6 && hsv.v >= colour.minValue && h >= colour.hueFrom && h <= colour.hueTo;
    })) << "no free " << colour.name;
}

TEST(Stickers, SixtyFiveDistinctColourfulPicturesOnTransparency) {
  std::set<std::vector<std::uint8_t>> seen;
  int colourfulStickers = 0;
  double softness = 0;
  for (int i = 0; i < 65; ++i) {
    const Image sticker = ReadPng(ContentFolder() / "stickers" / (TwoDigits(i) + ".png"));
    SCOPED_TRACE("sticker " + TwoDigits(i));
    ASSERT_EQ(sticker.width, 512);
    ASSERT_EQ(sticker.height, 512);
    EXPECT_EQ(sticker.At(0, 0)[3], 0);
    EXPECT_EQ(sticker.At(511, 511)[3], 0);
    EXPECT_GT(Opaque(sticker), 512u * 512 / 8);
    std::size_t colourful = 0, partly = 0, solid = 0;
    for (std::size_t p = 0; p < sticker.pixels.size(); p += 4) {
      const std::uint8_t* c = &sticker.pixels[p];
      if (c[3] > 128 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 40) ++colourful;
      partly += c[3] > 0 && c[3] < 255;
      solid += c[3] == 255;
    }
    colourfulStickers += colourful > Opaque(sticker) / 8;
    // The button's small copy shows the same picture: same size on every side, the same share covered.
    const Image thumb = ReadPng(ContentFolder() / "stickers/thumbs" / (TwoDigits(i) + ".png"));
    ASSERT_EQ(thumb.width, 128);
    ASSERT_EQ(thumb.height, 128);
    EXPECT_NEAR(Opaque(thumb) / (128.0 * 128), Opaque(sticker) / (512.0 * 512), 0.05);
    softness += static_cast<double>(partly) / std::max<std::size_t>(solid, 1) / 65;
    seen.insert(sticker.pixels);
  }
  EXPECT_EQ(seen.size(), 65u);
  // A few animals are black and white by nature (a panda, a koala); the rest are bright.
  EXPECT_GE(colourfulStickers, 60);
  // Vector art drawn at 512 pixels has edges one pixel wide (about 2 % of the opaque area);
  // a bitmap scaled up to this size blurs them over several (about 16 %).
  EXPECT_LT(softness, 0.05) << "the stickers are soft: was the emoji art in " << CM_EMOJI_ART_DIR
                            << " fetched? (the build log says why not)";
  EXPECT_FALSE(fs::exists(ContentFolder() / "stickers/65.png"));
  EXPECT_FALSE(fs::exists(ContentFolder() / "stickers/thumbs/65.png"));
}

TEST(Stickers, TheAboutTextCreditsTheirArt) {
  const std::vector<std::uint8_t> bytes = ReadBytes(ContentFolder() / "about.txt");
  const std::string about(bytes.begin(), bytes.end());
  EXPECT_NE(about.find("Twemoji"), std::string::npos) << about;
  EXPECT_NE(about.find("CC-BY 4.0"), std::string::npos) << about;
  EXPECT_NE(about.find("@twemoji/svg 15.0.0"), std::string::npos) << about;
  // Without the art the stickers come from the emoji font, and the text says so.
  EXPECT_NE(AboutText("", 0).find("Noto Color Emoji"), std::string::npos);
  EXPECT_EQ(AboutText("", 0).find("Twemoji"), std::string::npos);
}

TEST(Stickers, MissingOrBrokenArtFallsBackToTheEmojiFont) {
  testing::FreshContent art("broken-art");
  fs::create_directories(art.folder);
  {
    std::ofstream(art.folder / "1f436.svg") << "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0 L";
    std::ofstream(art.folder / "1f431.svg") << "not svg at all";
  }
  // One good file of our own, so the test needs no downloaded art: a pure blue disc for the rabbit.
  std::ofstream(art.folder / "1f430.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 36 36'>"
         "<circle cx='18' cy='18' r='17' fill='#0000ff'/></svg>";
  const Stickers stickers = MakeStickers(art.folder.string());
  ASSERT_EQ(stickers.images.size(), 65u);
  EXPECT_EQ(stickers.fromArt, 1);
  const auto& codepoints = StickerCodepoints();
  for (std::size_t i = 0; i < stickers.images.size(); ++i) {
    const Image& sticker = stickers.images[i];
    SCOPED_TRACE("sticker " + TwoDigits(static_cast<int>(i)));
    EXPECT_EQ(sticker.width, 512);
    EXPECT_GT(Opaque(sticker), 512u * 512 / 8);
    const std::uint8_t* centre = sticker.At(256, 256);
    bool fromOurDisc = centre[0] == 0 && centre[1] == 0 && centre[2] == 255 && centre[3] == 255;
    EXPECT_EQ(fromOurDisc, codepoints[i] == 0x1F430);
  }
  EXPECT_EQ(MakeStickers("no-such-folder").fromArt, 0);
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

Wav ReadWav(const fs::path& path) {
  const std::vector<std::uint8_t> b = ReadBytes(path);
  Wav wav;
  auto u32 = [&](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24; };
  auto u16 = [&](std::size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8); };
  EXPECT_GE(b.size(), 44u) << path;
  if (b.size() < 44) return wav;
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0) << path;
  EXPECT_EQ(u32(4), b.size() - 8) << path;
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0) << path;
  EXPECT_EQ(u32(16), 16u) << path;
  EXPECT_EQ(u16(20), 1) << path << ": not PCM";
  wav.channels = u16(22);
  wav.rate = static_cast<int>(u32(24));
  EXPECT_EQ(u32(28), static_cast<std::uint32_t>(wav.rate * wav.channels * 2)) << path;
  wav.bits = u16(34);
  EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0) << path;
  const std::uint32_t size = u32(40);
  EXPECT_EQ(size, b.size() - 44) << path;
  for (std::size_t i = 44; i + 1 < b.size(); i += 2) wav.samples.push_back(static_cast<std::int16_t>(u16(i)));
  return wav;
}

// The decoded music, as the WAV reader gives it (16 bits: what vorbisfile is asked for).
Wav OggAsWav(const fs::path& path) {
  testing::Sound sound = testing::DecodeOgg(ReadBytes(path));
  return {sound.channels, sound.rate, 16, std::move(sound.samples)};
}

struct SoundCase {
  const char* file;
  double minSeconds, maxSeconds;
  double maxPeak;
  bool loops;
};

TEST(Sounds, ShortEffectsAndQuietSeamlessTunes) {
  const SoundCase cases[] = {
      {"click.wav", 0.01, 0.2, 0.9, false},
      {"shutter.wav", 0.1, 1.0, 0.9, false},
      // The paint screen's effects: short, and softer than the click.
      {"fill.wav", 0.05, 0.6, 0.5, false},
      {"stamp.wav", 0.05, 0.6, 0.5, false},
      {"sticker_placed.wav", 0.05, 0.6, 0.5, false},
      {"sticker_deleted.wav", 0.05, 0.6, 0.5, false},
      {"music_menu.ogg", 25, 35, 0.5, true},
      {"music_gameplay.ogg", 25, 35, 0.5, true},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = ContentFolder() / "sounds" / c.file;
    const Wav wav = path.extension() == ".ogg" ? OggAsWav(path) : ReadWav(path);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.bits, 16);
    ASSERT_EQ(wav.rate, 22050);
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0, largestStep = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
      if (i > 0) largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    }
    EXPECT_GT(peak, 1000) << "silent";
    EXPECT_LE(peak, c.maxPeak * 32767) << "too loud or clipping";
    if (c.loops) {
      // Playing on from the last sample into the first is no bigger a jump than the tune's own.
      const int seam = std::abs(wav.samples.front() - wav.samples.back());
      EXPECT_LE(seam, largestStep) << "audible seam at the loop point";
    } else {
      EXPECT_LT(std::abs(wav.samples.back()), 200) << "the effect ends with a click";
    }
  }
}

TEST(Icons, EveryNamedIconIsAWhiteShape) {
  const std::vector<std::string> expected = {"home", "undo", "save", "delete", "fill", "brush", "stickers",
                                             "arrow_left", "arrow_right", "sound_on", "sound_off", "music_on",
                                             "music_off", "star_full", "star_empty", "lock", "scale_up",
                                             "scale_down", "rotate_left", "rotate_right", "done", "gallery", "clear",
                                             "eraser"};
  EXPECT_EQ(IconNames(), expected);
  std::vector<std::vector<bool>> shapes;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const Image icon = ReadPng(ContentFolder() / "icons" / (name + ".png"));
    ASSERT_EQ(icon.width, 128);
    ASSERT_EQ(icon.height, 128);
    EXPECT_GT(Opaque(icon), 128u * 128 / 12);
    EXPECT_EQ(icon.At(0, 0)[3], 0);
    for (std::size_t i = 0; i < icon.pixels.size(); i += 4) {
      if (icon.pixels[i + 3] == 0) continue;
      ASSERT_TRUE(icon.pixels[i] == 255 && icon.pixels[i + 1] == 255 && icon.pixels[i + 2] == 255) << "pixel " << i / 4;
    }
    // The shape as a button shows it, 64 pixels square.
    const Image small = Resize(icon, 64, 64);
    std::vector<bool> shape(64 * 64);
    for (std::size_t i = 0; i < shape.size(); ++i) shape[i] = small.pixels[i * 4 + 3] >= 128;
    shapes.push_back(shape);
  }
  // Any two icons differ in at least a quarter of the pixels that either of them covers; two
  // circle arrows turning the same way, or a shape and its crossed-out twin, would not.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      std::size_t differ = 0, covered = 0;
      for (std::size_t p = 0; p < shapes[i].size(); ++p) {
        differ += shapes[i][p] != shapes[j][p];
        covered += shapes[i][p] || shapes[j][p];
      }
      EXPECT_GE(differ * 4, covered) << expected[i] << " and " << expected[j] << " look alike at 64 pixels ("
                                     << differ << " of " << covered << " pixels differ)";
    }
}

// A home screen masks the icon to a circle or a rounded square and shows it on any background: it is
// opaque, and the flowers (colour away from the sky, the grass and the sun) lie inside the middle 80 %.
TEST(Icons, TheAppIconComesInBothHomeScreenSizesOpaqueAndInsideTheMask) {
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    const Image icon = ReadPng(ContentFolder() / "appicon" / (std::to_string(size) + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(Opaque(icon), static_cast<std::size_t>(size) * size);
    std::size_t flower = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* p = icon.At(x, y);
        EXPECT_EQ(p[3], 255) << x << ", " << y;
        if (!(p[0] > 150 && p[2] > 120 && p[1] < 160)) continue;  // pink, blue and purple petals
        ++flower;
        const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 0.4 * size) << "a petal outside the mask at " << x << ", " << y;
      }
    EXPECT_GT(flower, static_cast<std::size_t>(size) * size / 50);
  }
}

TEST(ContactSheet, ShowsEverything) {
  const Image sheet = ReadPng(ContentFolder() / "contact_sheet.png");
  EXPECT_GT(sheet.width, 1500);
  EXPECT_GT(sheet.height, 1500);
  // For review: a sheet per category with each picture's difficulty, the stickers and the
  // icons at the sizes a child sees them.
  for (int c = 0; c < 5; ++c) EXPECT_GT(ReadPng(ContentFolder() / "review" / ("pictures_" + std::to_string(c) + ".png")).width, 1000);
  EXPECT_GT(ReadPng(ContentFolder() / "review/stickers.png").height, 1000);
  EXPECT_GT(ReadPng(ContentFolder() / "review/icons.png").width, 500);
}

TEST(Files, EachDecodesToExactlyTheRenderedPixels) {
  // The files are written in whatever layout is smallest; the app must still read the very pixels drawn.
  const Image picture = DrawPicture(2, 0).Render();
  const Image preview = MakePreview(picture);
  const Image brush = MakeBrush(3, 0);
  const auto icons = MakeIcons();
  const struct {
    fs::path file;
    const Image& image;
  } cases[] = {
      {"pictures/2/00.png", picture},
      {"previews/2/00.png", preview},
      {"brushes/3/0.png", brush},
      {fs::path("icons") / (icons.front().first + ".png"), icons.front().second},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const Image back = ReadPng(ContentFolder() / c.file);
    ASSERT_EQ(back.width, c.image.width);
    ASSERT_EQ(back.height, c.image.height);
    const auto wrong = std::mismatch(back.pixels.begin(), back.pixels.end(), c.image.pixels.begin());
    if (wrong.first != back.pixels.end()) {
      const std::size_t pixel = static_cast<std::size_t>(wrong.first - back.pixels.begin()) / 4;
      ADD_FAILURE() << "first wrong pixel (" << pixel % back.width << ", " << pixel / back.width << ")";
    }
  }
}

TEST(Determinism, AFreshGenerationEqualsTheBuildsContent) {
  // The build ran the generator in another process; every file must match byte for byte.
  testing::FreshContent fresh("content-again");
  ASSERT_TRUE(GenerateContent(fresh.folder.string(), testing::BuildParts()));
  const std::vector<fs::path> files = ListFiles(fresh.folder);
  ASSERT_EQ(ListFiles(ContentFolder()), files);
  for (const fs::path& file : files)
    EXPECT_TRUE(ReadBytes(ContentFolder() / file) == ReadBytes(fresh.folder / file)) << file << " differs";
}

TEST(Determinism, GeneratingTwiceInOneProcessGivesTheSameBytes) {
  // A part of the content twice: nothing left over from one run may change the next.
  ContentParts parts;
  parts.picturesPerCategory = 1;
  testing::FreshContent first("content-first"), second("content-second");
  ASSERT_TRUE(GenerateContent(first.folder.string(), parts));
  ASSERT_TRUE(GenerateContent(second.folder.string(), parts));
  const std::vector<fs::path> files = ListFiles(first.folder);
  ASSERT_EQ(ListFiles(second.folder), files);
  EXPECT_GT(files.size(), 100u);
  for (const fs::path& file : files)
    EXPECT_TRUE(ReadBytes(first.folder / file) == ReadBytes(second.folder / file)) << file << " differs";
}

}  // namespace
}  // namespace contentgen
