// The film of a painting: its file form, playing it to any moment, thinning it to its bound, damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "app/FilmPlayer.h"
#include "app/PaintingFilm.h"
#include "engine/core/Log.h"
#include "engine/resources/Compression.h"
#include "paint/undo/SnapshotCodec.h"
#include "paint/undo/StrokeRecorder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::FilmAction;
using app::FilmPlayer;
using app::PaintingFilm;
using Tinctor::Bytes;

// A film painted on a bare canvas through the recording path, with the canvas after each of its actions.
struct Painted {
  // Has one action fewer than `after` has canvases, because after[0] is the canvas before any
  // action.
  std::shared_ptr<const PaintingFilm> film;
  std::vector<Bytes> after;  // after[k]: the canvas after k actions
};

// Each stroke uses the next of four tools in turn, and a key picture closes the film. With the
// default six strokes that gives seven actions and eight canvases. `dots` adds that many dabs to
// each stroke.
Painted PaintSome(int side = 48, int strokes = 6, int dots = 0) {
  Tinctor::Tinctor e;
  e.texWidth = e.texHeight = side;
  e.pixels.assign(std::size_t(side) * side * 4, 255);
  // A ring of dark lines, so the fills have a region to stop at.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (std::abs(std::max(std::abs(x - side / 2), std::abs(y - side / 2)) - side / 4) == 0)
        std::fill_n(&e.pixels[(std::size_t(y) * side + x) * 4], 3, 0);
  PaintingFilm film;
  film.width = film.height = side;
  // Copied after the ring is drawn: the ring is no recorded action, so playback has to find it in
  // the start canvas.
  film.startCanvas = std::make_shared<const Bytes>(e.pixels);
  Painted p;
  p.after.push_back(e.pixels);
  e.customBrushWidth = e.customBrushHeight = 3;
  e.customBrushBytes.assign(3 * 3 * 4, 200);
  // A fixed start value, so each run paints the same film.
  std::uint64_t random = 12345;
  for (int i = 0; i < strokes; ++i) {
    // The casts wrap in long films: stroke 7 has 280 as red, which becomes 24.
    e.paintColor = {std::uint8_t(40 * i), std::uint8_t(255 - 30 * i), 90, 255};
    e.brushSize = 2 + i % 3;
    auto step = Tinctor::Record::StartStep(e, Tinctor::StepType::VectorStroke);
    switch (i % 4) {
      case 0: Tinctor::Record::DrawLine({3.f + i, 4}, {float(side - 5), float(side - 6 - i)}, e); break;
      case 1: Tinctor::Record::FloodFill(side / 2, side / 2, e); break;
      case 2: Tinctor::Record::DrawCustomBrush2(5 + i, side - 8, e); break;
      default:
        e.paintThreshold = 30;
        Tinctor::Record::FloodFillWithTreshold(2, 2, e);
        break;
    }
    // Dabs at random in one corner: a stroke of many calls that leaves most of the page as it was.
    for (int d = 0; d < dots; ++d) {
      // The unsigned product wraps by definition. Shifting by 33 leaves 31 bits, which fit an int
      // without a sign, so both coordinates fall in 0 to 23.
      random = random * 6364136223846793005ull + 1442695040888963407ull;
      Tinctor::Record::DrawCircle(int(random >> 33) % 24, int(random >> 45) % 24, e);
    }
    // Detaches the engine from the step; the local `step` still holds the recording, which goes
    // into the film below.
    e.drawUndoStep = nullptr;
    FilmAction& a = film.actions.emplace_back();
    a.paint = step->recording;
    p.after.push_back(e.pixels);
  }
  FilmAction& key = film.actions.emplace_back();
  key.kind = FilmAction::Kind::Key;
  key.packedCanvas = std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(e.pixels));
  // A key picture shows the canvas as it already is, so this entry equals the one before it.
  p.after.push_back(e.pixels);
  p.film = std::make_shared<const PaintingFilm>(std::move(film));
  return p;
}

// The default bound leaves the film whole. A failed decode is reported here and gives null, so
// callers assert on the result before using it.
std::shared_ptr<const PaintingFilm> RoundTrip(const PaintingFilm& film, std::size_t maxBytes = SIZE_MAX) {
  std::string error;
  auto decoded = app::DecodeFilm(app::EncodeFilmWithin(film, maxBytes), error);
  EXPECT_TRUE(decoded) << error;
  return decoded ? std::make_shared<const PaintingFilm>(std::move(*decoded)) : nullptr;
}

TEST(PaintingFilm, ReadBackItPlaysEveryActionExactlyForwardAndBackward) {
  const Painted p = PaintSome();
  auto film = RoundTrip(*p.film);
  ASSERT_TRUE(film);
  ASSERT_EQ(film->actions.size() + 1, p.after.size());
  FilmPlayer player(film);
  for (std::size_t k = 0; k < p.after.size(); ++k) {
    player.SeekTo(k);
    EXPECT_TRUE(player.Canvas() == p.after[k]) << "forward to " << k;
  }
  // The decrement sits in the condition because k is unsigned: with eight canvases it runs from 7
  // down to 0 and stops.
  for (std::size_t k = p.after.size(); k-- > 0;) {
    player.SeekTo(k);
    EXPECT_TRUE(player.Canvas() == p.after[k]) << "back to " << k;
  }
  player.SeekToFraction(0.5);
  // Half of seven actions is 3.5, which rounds up: 7 / 2 + 7 % 2 = 4.
  EXPECT_EQ(player.position(), film->actions.size() / 2 + film->actions.size() % 2);
  EXPECT_TRUE(player.Canvas() == p.after[player.position()]);
}

TEST(PaintingFilm, PlaysLongPaintingsWithinThirtySecondsAndShortOnesOverTen) {
  struct Case {
    std::size_t actions;
    double seconds;
  };
  // 80 actions in 20 seconds are four a second. At that pace 4 actions would last one second and
  // 1000 would last 250, so these two are held at 10 and 30.
  for (const Case c : {Case{4, 10}, Case{80, 20}, Case{1000, 30}}) {
    auto film = std::make_shared<PaintingFilm>();
    film->width = film->height = 4;
    film->actions.resize(c.actions);
    // Only the number of actions matters for the timing, so they carry no content and the canvas
    // is never asked for.
    for (FilmAction& a : film->actions) a.kind = FilmAction::Kind::Sticker;
    FilmPlayer player(film);
    EXPECT_DOUBLE_EQ(player.Duration(), c.seconds) << c.actions;
    EXPECT_EQ(player.ActionsAt(0), 0u);
    EXPECT_EQ(player.ActionsAt(c.seconds / 2), c.actions / 2);
    // A time past the end gives all actions and no more.
    EXPECT_EQ(player.ActionsAt(c.seconds + 5), c.actions);
  }
}

TEST(PaintingFilm, BeyondItsBoundKeyPicturesStandInForStretchesAndItStillEndsOnThePicture) {
  // 40 strokes with 400 dabs each record 16,000 dabs, all in one small corner, so the strokes are
  // costly to store while the canvas changes little.
  const Painted p = PaintSome(128, 40, 400);
  const std::string whole = app::EncodeFilm(*p.film);
  auto thin = RoundTrip(*p.film, whole.size() / 2);
  ASSERT_TRUE(thin);
  EXPECT_LE(app::EncodeFilm(*thin).size(), whole.size() / 2);
  EXPECT_LT(thin->CanvasActions(), p.film->CanvasActions());
  FilmPlayer player(thin);
  // Every frame is a moment of the painting, evenly spread, and the last is the painting itself.
  std::size_t at = 0;
  // `at` only moves forward, so each frame must match a moment at or after the previous match; a
  // frame out of order runs to the end and fails like an unknown one.
  for (std::size_t k = 1; k <= thin->actions.size(); ++k) {
    player.SeekTo(k);
    while (at < p.after.size() && !(p.after[at] == player.Canvas())) ++at;
    ASSERT_LT(at, p.after.size()) << "frame " << k << " is no moment of the painting";
  }
  EXPECT_TRUE(player.Canvas() == p.after.back());
}

TEST(PaintingFilm, MissingTruncatedDamagedForeignAndNewerFilesAreRefusedInOneLine) {
  testing_support::TempDir dir;
  const std::string good = app::EncodeFilm(*PaintSome().film);
  std::string damaged = good;
  // Changes one byte in the middle and keeps the length, so the damage can't be noticed by size.
  damaged[good.size() / 2] ^= 0x5a;
  std::string newer = good;
  // Byte 4 is where the reader looks for the version; a 2 there is refused as newer.
  newer[4] = 2;
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
    const char* says;
  };
  const Case cases[] = {
      {"missing", "", "missing"},
      {"truncated", good.substr(0, good.size() - 9), "truncated"},
      {"damaged", damaged, "damaged"},
      {"foreign", "\x89PNG\r\n\x1a\n and the rest of a picture", "not a recording"},
      {"newer", newer, "newer version"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.path() / (std::string(c.name) + ".rec");
    if (!c.bytes.empty()) std::ofstream(file, std::ios::binary) << c.bytes;
    engine::LogCapture log;
    EXPECT_FALSE(app::LoadFilm(file)) << c.name;
    // One refusal must give exactly one log line, and the next check reads its reason from that
    // line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << c.name << ": " << log.Lines()[0].text;
  }
  std::ofstream(dir.path() / "good.rec", std::ios::binary) << good;
  // The unchanged bytes load, so the refusals above come from what was done to each file.
  EXPECT_TRUE(app::LoadFilm(dir.path() / "good.rec"));
}

}  // namespace
