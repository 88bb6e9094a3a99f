// The film as an animated WebP: at most 640 px and 15 frames a second, as long as the film plays, within its bound.
#include <gtest/gtest.h>

#include <cstring>

#include "app/FilmExport.h"
#include "app/FilmPlayer.h"
#include "paint/undo/SnapshotCodec.h"

namespace {

using app::FilmAction;
using Tinctor::Bytes;

// A film of a wide page that gets a little darker with each of its actions.
app::PaintingFilm Darkening(int width, int height, int actions) {
  app::PaintingFilm film;
  film.width = width, film.height = height;
  Bytes canvas(std::size_t(width) * height * 4, 255);
  film.startCanvas = std::make_shared<const Bytes>(canvas);
  for (int a = 0; a < actions; ++a) {
    // A band across the page, lower each time.
    for (int y = a * height / actions; y < (a + 1) * height / actions; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = &canvas[(std::size_t(y) * width + x) * 4];
        p[0] = std::uint8_t(200 - a), p[1] = std::uint8_t(x * 255 / width), p[2] = 40;
      }
    FilmAction& key = film.actions.emplace_back();
    key.kind = FilmAction::Kind::Key;
    key.packedCanvas = std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(canvas));
  }
  return film;
}

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(b[at + std::size_t(i)])) << (8 * i);
  return v;
}

// What the file's chunks say: the canvas, and each frame's duration.
struct Animation {
  int width = 0, height = 0;
  std::vector<int> durations;
};

Animation Read(const std::string& b) {
  Animation a;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(b.substr(8, 4), "WEBP");
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string type = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    if (type == "VP8X") a.width = int(Le(b, at + 12, 3)) + 1, a.height = int(Le(b, at + 15, 3)) + 1;
    if (type == "ANMF") a.durations.push_back(int(Le(b, at + 20, 3)));
    at += 8 + size + (size & 1);
  }
  return a;
}

TEST(FilmExport, AnAnimationOfAtMost640PixelsAnd15FramesASecondAsLongAsTheFilm) {
  const app::PaintingFilm film = Darkening(1200, 800, 30);
  std::string error;
  auto webp = app::FilmExport::Encode(film, error);
  ASSERT_TRUE(webp) << error;
  EXPECT_LE(webp->size(), app::FilmExport::kMaxBytes);
  const Animation a = Read(*webp);
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 426);
  ASSERT_FALSE(a.durations.empty());
  EXPECT_LE(a.durations.size(), film.actions.size() + 1);
  int total = 0;
  for (int d : a.durations) {
    EXPECT_GE(d, 1000 / 15) << "never more than 15 frames a second";
    total += d;
  }
  const double seconds = app::FilmPlayer(std::make_shared<const app::PaintingFilm>(film)).Duration();
  EXPECT_EQ(total, int(seconds * 1000) + 2000) << "the film, then the picture for two seconds";
}

TEST(FilmExport, AFilmThatCannotFitItsBoundIsRefused) {
  std::string error;
  EXPECT_FALSE(app::FilmExport::Encode(Darkening(300, 200, 10), error, 200));
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
  EXPECT_FALSE(app::FilmExport::Encode(app::PaintingFilm{}, error));
}

}  // namespace
