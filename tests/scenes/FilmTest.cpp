// The film of a saved picture, made on the paint screen: it plays back to the saved picture byte for byte, its
// middle is the painting after half of its actions, and a painting continued after a kill plays through the kill.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/FilmPlayer.h"
#include "app/PaintingFilm.h"
#include "app/PaintingResume.h"
#include "app/PictureLibrary.h"
#include "engine/graphics/Png.h"
#include "engine/platform/Script.h"
#include "engine/resources/Compression.h"
#include "scenes/GameplayFixture.h"
#include "screen/PaintingAutosave.h"

namespace {

using namespace gameplay_test;
namespace fs = std::filesystem;

// Plays a script on the running scene without a screenshot.
void Play(GameplayRun& run, const std::string& script) {
  // The end of a script requests quit, so the request left by the previous Play must be cancelled
  // first; otherwise the loop below would stop before running a single frame.
  run.eng->application.CancelQuit();
  std::string error;
  // The added line follows the script directly, so every script passed in must end with a newline.
  auto commands = engine::ParseScript(script + "frames 1\n", error);
  ASSERT_TRUE(commands) << error;
  run.eng->SetScript(*commands);
  // The cap of 4000 frames turns a script that never finishes into a failure instead of a hang.
  // The assertion after it returns from Play only, so the calling test carries on.
  for (int i = 0; i < 4000 && !run.eng->application.quitRequested(); ++i) run.eng->Frame();
  ASSERT_TRUE(run.eng->application.quitRequested()) << script;
}

// A checksum stands for a whole canvas, so the tests can remember one state per history length
// without keeping its pixels.
std::uint32_t Crc(const Tinctor::Bytes& bytes) { return engine::Compression::Crc32(bytes); }

// Either member stays empty when its file could not be read, so check them before use.
struct Saved {
  std::shared_ptr<const app::PaintingFilm> film;
  std::optional<engine::Image> print;
};

// Saves through the dialog and reads the newest picture's film and print copy back.
Saved SaveAndRead(GameplayRun& run) {
  Play(run, "tapobj Canvas/UI/AnimationHolder/Save\nframes 3\n"
            "press Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store\nframes 2\n"
            "press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.3\n");
  app::PictureLibrary library(fs::path(run.dir.path()) / "pictures");
  auto pictures = library.List();
  Saved saved;
  // ADD_FAILURE records the failure without returning, hence the explicit return of an empty
  // result; the callers stop at their own check of the film.
  if (pictures.empty()) {
    ADD_FAILURE() << "no picture saved";
    return saved;
  }
  // A film that fails to load is not reported here: the pointer stays null for the caller to
  // assert on.
  if (auto film = app::LoadFilm(app::FilmPathFor(pictures[0].path)))
    saved.film = std::make_shared<const app::PaintingFilm>(std::move(*film));
  std::string error;
  saved.print = engine::LoadPng((library.folder() / "full" / (pictures[0].name + ".png")).string(), error);
  EXPECT_TRUE(saved.print) << error;
  return saved;
}

void ExpectEndsOnThePrintCopy(const Saved& saved) {
  ASSERT_TRUE(saved.film && saved.print);
  app::FilmPlayer player(saved.film);
  player.SeekTo(player.ActionCount());
  const engine::Image last = player.Frame();
  // Equal sizes are asserted before the loop because it indexes both buffers by the length of one.
  ASSERT_EQ(last.width, saved.print->width);
  ASSERT_EQ(last.height, saved.print->height);
  // Counts differing bytes, not pixels, and keeps the pixel index of the first. With a width of
  // 1000, byte 4102 is pixel 1025, reported as (25, 1).
  std::size_t wrong = 0, first = SIZE_MAX;
  for (std::size_t i = 0; i < last.rgba.size(); ++i)
    if (last.rgba[i] != saved.print->rgba[i] && wrong++ == 0) first = i / 4;
  EXPECT_EQ(wrong, 0u) << "first wrong pixel (" << first % std::size_t(last.width) << ", "
                       << first / std::size_t(last.width) << ")";
}

// 200 random actions of a child: fills, strokes of every brush family, stickers placed, scaled and turned, undo
// and redo in between.
TEST(Film, ARandomPaintingPlaysBackToTheSavedPictureAndItsMiddleIsHalfTheActions) {
  GameplayRun run("film-random", "Mandala");
  ASSERT_TRUE(run.Ready());
  // The seed repeats the run with one toolchain, but the standard does not fix how
  // uniform_int_distribution maps its draws, so another library may produce a different painting.
  const unsigned seed = 31;
  std::mt19937 random(seed);
  std::map<std::size_t, std::uint32_t> canvasAt;  // history length -> canvas, the last time it was that long
  // Length 0 is the untouched page, compared with the start of the film at the end.
  canvasAt[0] = Crc(run.paint->pixels);
  int family = 0;
  // These mirror the tool chosen on screen. Picking stickers leaves fillTool set, which is why the
  // fill branch tests both flags before it skips the tap on the tool.
  bool stickerMode = false, fillTool = false;
  const auto at = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int action = 0; action < 200; ++action) {
    // Out of 100: 30 fills, 35 strokes, 13 stickers, 10 scalings or turns, 7 undos and 5 redos.
    const int kind = at(0, 99);
    std::string script;
    if (kind < 30) {
      if (!fillTool || stickerMode) script += Tap(kTools + "Fill") + "frames 4\n";
      fillTool = true, stickerMode = false;
      script += Tap(kPalettes + "Palette" + std::to_string(at(0, 11))) + Tap(kShades + "Shade" + std::to_string(at(0, 9)));
      script += "tap " + run.At(float(at(20, 1000)), float(at(20, 1000))) + "\nframes 2\n";
    } else if (kind < 65) {
      script += Tap(kTools + "Brush") + "frames 4\n" + Tap(kBrushes + "BrushFamily" + std::to_string(family++ % 10));
      fillTool = false, stickerMode = false;
      script += run.Drag(float(at(20, 1000)), float(at(20, 1000)), float(at(20, 1000)), float(at(20, 1000)), 0.2f);
    } else if (kind < 78) {
      if (!stickerMode) script += Tap(kTools + "Stickers") + "frames 15\n";
      stickerMode = true;
      script += Tap(kStickerButtons + "Sticker" + std::to_string(at(0, 3))) + "frames 2\n";
    } else if (kind < 88) {
      // Without a selected sticker there is nothing to scale or turn; the round still counts
      // towards the 200 but plays and records nothing.
      if (!stickerMode || !StickersController::currentSticker) continue;
      const std::string tool = kStickerTools + (kind % 2 ? "ScaleUp" : "RotateLeft");
      const std::string where = GameplayRun::Xy(run.CentreOf(tool));
      script += "down " + where + "\nwait 0.1\nup " + where + "\nframes 2\n";
    } else if (kind < 95) {
      script += Tap(kUi + "Undo") + "wait 1.1\n";
    } else {
      // Redo calls the manager directly, so the script stays empty and no frame is played for it.
      run.undo->RedoLastStep();
    }
    if (!script.empty()) Play(run, script);
    // Recorded after undo and redo too. If a history of 5 is undone to 4 and a new stroke follows,
    // entry 5 is overwritten with the new canvas, so entries up to the final length describe the
    // history that was kept.
    canvasAt[run.undo->StepCount()] = Crc(run.paint->pixels);
  }
  const std::size_t steps = run.undo->StepCount();
  // Guards against undos leaving too short a history for its middle to mean much.
  ASSERT_GT(steps, 60u) << "seed " << seed;

  const Saved saved = SaveAndRead(run);
  ASSERT_TRUE(saved.film);
  // Every kept action, and the saved picture after them.
  EXPECT_EQ(saved.film->actions.size(), steps + 1);
  ExpectEndsOnThePrintCopy(saved);

  app::FilmPlayer player(saved.film);
  // Going to the end first makes the next seek run backwards, so the middle is checked as reached
  // from later actions.
  player.SeekTo(player.ActionCount());
  player.SeekToFraction(0.5);
  const std::size_t half = player.position();
  // The film has steps + 1 actions, and half of that is rounded up: 100 steps give 101 actions,
  // 50.5, so position 51.
  EXPECT_EQ(half, (steps + 2) / 2);
  // Checked first because operator[] would silently insert a zero checksum for a missing length.
  ASSERT_TRUE(canvasAt.contains(half));
  EXPECT_EQ(Crc(player.Canvas()), canvasAt[half]) << "the frame at half the film, seed " << seed;
  player.SeekTo(0);
  EXPECT_EQ(Crc(player.Canvas()), canvasAt[0]) << "the film starts on the empty page";
}

TEST(Film, APaintingContinuedAfterAKillPlaysThroughTheKill) {
  // Declared outside the block so that the copied autosave outlives the first run and its folder.
  testing_support::TempDir keep;
  std::uint32_t fresh = 0, atKill = 0;
  std::size_t stepsBeforeKill = 0;
  {
    GameplayRun run("film-before-kill", "Mandala");
    ASSERT_TRUE(run.Ready());
    fresh = Crc(run.paint->pixels);
    Play(run, "tap " + run.At(300, 700) + "\nframes 2\n" + Tap(kTools + "Brush") + "frames 4\n" +
                  run.Drag(100, 500, 900, 520, 0.3f) + Tap(kTools + "Stickers") + "frames 15\n" +
                  Tap(kStickerButtons + "Sticker1") + "frames 2\n");
    stepsBeforeKill = run.undo->StepCount();
    // One fill, one stroke and one sticker.
    ASSERT_EQ(stepsBeforeKill, 3u);
    auto* autosave = run.Get<PaintingAutosave>("PaintingAutosave");
    ASSERT_TRUE(autosave);
    // The save and the flush must both come before the copy below, which takes the autosave from
    // disk.
    autosave->SaveNow();
    autosave->Flush();
    atKill = Crc(run.paint->pixels);
    // What a kill leaves: the last autosave, and nothing written when the screen would have been left.
    fs::copy_file(fs::path(run.dir.path()) / PaintingResume::kFileName, keep.path() / "autosave.bin");
  }
  GameplayRun resumed("film-after-kill");
  fs::copy_file(keep.path() / "autosave.bin", fs::path(resumed.dir.path()) / PaintingResume::kFileName,
                fs::copy_options::overwrite_existing);
  // The resume has to be staged before the scene is loaded, since the loading scene is what picks
  // it up.
  ASSERT_TRUE(PaintingResume::StageResume(*resumed.eng));
  ASSERT_TRUE(resumed.eng->LoadSceneNow("Gameplay"));
  // The scene was loaded by hand, so the fixture's pointers must be set to the new scene's objects
  // before At, Drag or the undo history are used.
  resumed.panel = resumed.Find("Canvas/Paint/PaintPanel");
  resumed.paint = resumed.panel->GetComponent<Tinctor::Tinctor>();
  resumed.undo = resumed.panel->GetComponent<Tinctor::PaintUndoManager>();
  resumed.Frames(2);
  ASSERT_EQ(Crc(resumed.paint->pixels), atKill);
  Play(resumed, "tap " + resumed.At(700, 300) + "\nframes 2\n" + Tap(kTools + "Brush") + "frames 4\n" +
                    resumed.Drag(200, 200, 800, 820, 0.3f));
  const std::size_t stepsAfter = resumed.undo->StepCount();
  // Only the new fill and stroke count: the undo history starts empty after the resume, while the
  // film still carries the three earlier actions, making 3 + 1 + 2 + 1 = 7.
  ASSERT_EQ(stepsAfter, 2u);

  const Saved saved = SaveAndRead(resumed);
  ASSERT_TRUE(saved.film);
  // The actions before the kill, the picture at the kill, the actions after it and the saved picture.
  EXPECT_EQ(saved.film->actions.size(), stepsBeforeKill + 1 + stepsAfter + 1);
  app::FilmPlayer player(saved.film);
  // No seek is needed, as a new player stands at position 0.
  EXPECT_EQ(Crc(player.Canvas()), fresh) << "the film starts on the page as it opened before the kill";
  // Position 3 lies just before the stored picture of the kill, so this canvas comes from
  // replaying the actions and not from that picture.
  player.SeekTo(stepsBeforeKill);
  EXPECT_EQ(Crc(player.Canvas()), atKill) << "the strokes before the kill are made again";
  ExpectEndsOnThePrintCopy(saved);
}

}  // namespace
