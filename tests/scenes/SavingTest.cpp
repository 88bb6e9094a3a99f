// Saving on the paint screen: the capture rectangle and the stored files, autosave and exact resume, and a
// resume after the app was killed in the middle of painting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "app/Autosave.h"
#include "app/DialogSavePictureManager.h"
#include "app/PaintingResume.h"
#include "app/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "scenes/GameplayFixture.h"
#include "screen/PaintingAutosave.h"
#include "screen/StickerClicked.h"
#include "support/FileSizeLimit.h"

namespace {

using namespace gameplay_test;
using app::PaintingState;
namespace fs = std::filesystem;

DialogSavePictureManager* Saver(GameplayRun& run) { return run.Get<DialogSavePictureManager>("DialogSavePictureManager"); }

TEST(Saving, CapturesExactlyThePaintingAreaAtAnyZoomAndStoresItWithAPrintCopy) {
  GameplayRun run("saving-capture");
  ASSERT_TRUE(run.Ready());
  DialogSavePictureManager* saver = Saver(run);
  ASSERT_TRUE(saver);
  const engine::Rect area = run.ScreenRect(run.panel->parent());
  run.Run("tapobj Canvas/UI/AnimationHolder/Save\nframes 3\n", "dialog");
  EXPECT_TRUE(run.Find("Canvas/PopUps/PopUpDialogSavePicture")->activeInHierarchy());
  EXPECT_NEAR(saver->paintAreaRect.x, area.x, 0.5f);
  EXPECT_NEAR(saver->paintAreaRect.y, area.y, 0.5f);
  ASSERT_TRUE(saver->textureToSave);
  EXPECT_EQ(saver->textureToSave->width(), int(area.width));
  EXPECT_EQ(saver->textureToSave->height(), int(area.height));
  const std::vector<std::uint8_t> unzoomed(saver->textureToSave->GetRawTextureData().begin(),
                                           saver->textureToSave->GetRawTextureData().end());

  run.Run("press Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store\nframes 2\n", "stored");
  auto pictures = app::PictureLibrary(fs::path(run.dir.path()) / "pictures").List();
  ASSERT_EQ(pictures.size(), 1u);
  std::string error;
  auto print = engine::LoadPng((fs::path(run.dir.path()) / "pictures" / "full" / (pictures[0].name + ".png")).string(), error);
  ASSERT_TRUE(print) << error;
  EXPECT_EQ(print->width, run.paint->texWidth);

  // Zoomed in, the same screen rectangle is captured and shows what is visible in it.
  run.panel->transform()->localScale = {2, 2, 1};
  run.Run("press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.3\n"
          "tapobj Canvas/UI/AnimationHolder/Save\nframes 3\n", "zoomed");
  EXPECT_NEAR(saver->paintAreaRect.width, area.width, 0.5f);
  EXPECT_EQ(saver->textureToSave->width(), int(area.width));
  EXPECT_NE(std::vector<std::uint8_t>(saver->textureToSave->GetRawTextureData().begin(),
                                      saver->textureToSave->GetRawTextureData().end()),
            unzoomed);
}

std::optional<engine::Image> LoadPicture(const fs::path& path) {
  std::string error;
  auto image = engine::LoadPng(path.string(), error);
  EXPECT_TRUE(image) << path.filename() << ": " << error;
  return image;
}

// The share of pixels that are dark (the line drawing, and the few dark strokes of a sticker).
double DarkShare(const engine::Image& image) {
  std::size_t dark = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
    dark += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] < 3 * 80;
  return double(dark) / double(image.rgba.size() / 4);
}

// The files of the newest saved picture: the screen picture, its print copy and its thumbnail.
struct SavedFiles {
  std::optional<engine::Image> picture, print, thumbnail;
};

SavedFiles SaveThroughTheDialog(GameplayRun& run, const std::string& name) {
  run.Run("tapobj Canvas/UI/AnimationHolder/Save\nframes 3\n"
          "press Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store\nframes 2\n"
          "press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.3\n",
          name);
  app::PictureLibrary library(fs::path(run.dir.path()) / "pictures");
  auto pictures = library.List();
  EXPECT_FALSE(pictures.empty());
  if (pictures.empty()) return {};
  // Newest first; two saves within a second are told apart by the "-2" that sorts first.
  const app::SavedPicture& newest = pictures[0];
  return {LoadPicture(newest.path), LoadPicture(library.folder() / "full" / (newest.name + ".png")),
          library.LoadThumbnail(newest)};
}

TEST(Saving, WhatIsSavedIsThePictureWithItsLinesAndStickersNeverTheSelectionFrame) {
  GameplayRun run("saving-no-tools", "Mandala");
  ASSERT_TRUE(run.Ready());
  auto* autosave = run.Get<PaintingAutosave>("PaintingAutosave");
  ASSERT_TRUE(autosave);
  run.Run("tap " + run.At(300, 700) + "\nframes 2\ntap " + run.At(700, 300) + "\nframes 2\ntapobj " + kTools +
              "Stickers\nframes 2\ntapobj " + kStickerButtons + "Sticker1\nframes 2\n",
          "selected");
  ASSERT_TRUE(StickersController::currentSticker) << "the placed sticker is selected, its frame shown";
  const engine::Rect area = run.ScreenRect(run.panel->parent());
  auto onScreenSelected = run.eng->platform().ReadScreenPixels(*run.eng, area);
  ASSERT_TRUE(onScreenSelected);
  const app::PaintingState capturedSelected = autosave->Capture();
  const SavedFiles selected = SaveThroughTheDialog(run, "saved-selected");

  StickersController::SelectSticker(nullptr);
  run.Frames(2);
  auto onScreen = run.eng->platform().ReadScreenPixels(*run.eng, area);
  ASSERT_TRUE(onScreen);
  ASSERT_NE(onScreen->rgba, onScreenSelected->rgba) << "the frame is seen on screen";
  const SavedFiles plain = SaveThroughTheDialog(run, "saved-plain");
  ASSERT_TRUE(selected.picture && selected.print && selected.thumbnail && plain.picture && plain.print && plain.thumbnail);

  // Selected or not, every saved copy is the same picture.
  EXPECT_TRUE(selected.picture->rgba == plain.picture->rgba) << "pictures/NAME.png";
  EXPECT_TRUE(selected.print->rgba == plain.print->rgba) << "pictures/full/NAME.png";
  EXPECT_TRUE(selected.thumbnail->rgba == plain.thumbnail->rgba) << "the thumbnail";
  EXPECT_EQ(capturedSelected, autosave->Capture()) << "the autosave";

  // The print copy shows what the screen shows: as much line drawing, at 1024 x 1024 or more.
  EXPECT_GE(plain.print->width, 1024);
  EXPECT_GE(plain.print->height, 1024);
  const double screenDark = DarkShare(*onScreen), printDark = DarkShare(*plain.print);
  EXPECT_GT(screenDark, 0.02);
  EXPECT_NEAR(printDark / screenDark, 1.0, 0.25) << "dark share: print " << printDark << ", screen " << screenDark;
  EXPECT_NEAR(DarkShare(*plain.picture) / screenDark, 1.0, 0.1) << "the screen picture";
}

TEST(Saving, ThePrintCopyHasNoLinesWhereTheScreenShowsNone) {
  for (const char* mode : {"Magic", "Blank"}) {
    GameplayRun run(std::string("saving-print-") + mode, mode);
    ASSERT_TRUE(run.Ready());
    run.Run("tap " + run.At(300, 700) + "\nframes 2\n", "painted");
    const SavedFiles saved = SaveThroughTheDialog(run, "saved");
    ASSERT_TRUE(saved.print) << mode;
    EXPECT_TRUE(saved.print->rgba == run.paint->pixels) << mode << ": without stickers the print copy is the canvas";
  }
}

TEST(Saving, APictureHoldsAtMostTheCapOfStickersAndSaysSoFriendly) {
  GameplayRun run("saving-sticker-cap", "Mandala");
  ASSERT_TRUE(run.Ready());
  run.Run("tapobj " + kTools + "Stickers\nframes 2\n", "stickers");
  auto sprite = run.Find(kStickerButtons + "Sticker1")->GetComponent<engine::UIImage>()->sprite;
  for (std::size_t i = 0; i < app::kMaxStickers; ++i) ASSERT_TRUE(run.stickers->InstantiateSticker(sprite)) << i;
  engine::GameObject* lastPlaced = StickersController::currentSticker;
  run.Run("tapobj " + kStickerButtons + "Sticker2\nframes 2\n", "refused");
  EXPECT_EQ(run.stickers->ShownStickers(), app::kMaxStickers);
  EXPECT_EQ(StickersController::currentSticker, lastPlaced) << "nothing new is placed or selected";
  const std::string message = "Canvas/PopUps/PopUpMessage";
  EXPECT_TRUE(run.Find(message)->activeInHierarchy());
  EXPECT_EQ(run.Get<engine::Text>(message + "/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
            StickerClicked::kFullTitle);

  // One taken away makes room for one more.
  run.Run("press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.3\n", "closed");
  run.stickers->DeleteSelectedSticker();
  run.Run("tapobj " + kStickerButtons + "Sticker2\nframes 2\n", "placed");
  EXPECT_EQ(run.stickers->ShownStickers(), app::kMaxStickers);
  EXPECT_NE(StickersController::currentSticker, lastPlaced);
}

// A fresh run on another data folder holding the given autosave, opened through Continue's staging.
void ResumeInto(GameplayRun& run, const fs::path& autosave) {
  fs::copy_file(autosave, fs::path(run.dir.path()) / PaintingResume::kFileName, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(PaintingResume::StageResume(*run.eng));
  ASSERT_TRUE(run.eng->LoadSceneNow("Gameplay"));
  run.panel = run.Find("Canvas/Paint/PaintPanel");
  run.paint = run.panel->GetComponent<Tinctor::Tinctor>();
  run.undo = run.panel->GetComponent<Tinctor::PaintUndoManager>();
  run.Frames(2);
}

TEST(Saving, AutosaveKeepsThePaintingAndContinueRestoresItExactly) {
  testing_support::TempDir keep;
  std::vector<std::uint8_t> painted;
  std::vector<engine::Vector3> stickerPositions;
  {
    GameplayRun run("saving-autosave", "Mandala");
    ASSERT_TRUE(run.Ready());
    run.Run("tap " + run.At(300, 700) + "\nframes 2\ntap " + run.At(700, 300) + "\nframes 2\n", "filled");
    const std::size_t fills = run.undo->StepCount();
    run.Run("tapobj " + kTools + "Stickers\nframes 2\ntapobj " + kStickerButtons + "Sticker1\nframes 2\n", "placed");
    const std::size_t placed = run.undo->StepCount();
    run.Run("drag " + run.Xy(run.CentreOf("Canvas/Paint/PaintPanel/StickersHolder")) + " " + run.At(200, 200) +
                " 0.3\nframes 2\n",
            "moved");
    EXPECT_EQ(fills, 2u);
    EXPECT_EQ(placed, fills + 1);
    ASSERT_GE(run.undo->StepCount(), 3u);
    painted = run.paint->pixels;
    for (const auto& s : run.Find("Canvas/Paint/PaintPanel/StickersHolder")->children())
      if (s->activeSelf()) stickerPositions.push_back(s->transform()->localPosition);
    ASSERT_EQ(stickerPositions.size(), 1u);
    run.eng.reset();  // quitting writes the last autosave
    fs::copy_file(fs::path(run.dir.path()) / PaintingResume::kFileName, keep.path() / "autosave.bin");
  }
  GameplayRun resumed("saving-resumed");
  ResumeInto(resumed, keep.path() / "autosave.bin");
  EXPECT_EQ(GlobalVariables::gameMode, "Mandala");
  EXPECT_TRUE(resumed.paint->pixels == painted) << "pixels equal byte for byte";
  auto holder = resumed.Find("Canvas/Paint/PaintPanel/StickersHolder");
  ASSERT_EQ(holder->children().size(), 1u);
  EXPECT_NEAR(holder->children()[0]->transform()->localPosition.x, stickerPositions[0].x, 1e-3f);
  EXPECT_NEAR(holder->children()[0]->transform()->localPosition.y, stickerPositions[0].y, 1e-3f);
  EXPECT_EQ(resumed.undo->StepCount(), 0u) << "a fresh history starts from the continued painting";
  resumed.undo->UndoLastStep();
  EXPECT_TRUE(resumed.paint->pixels == painted) << "undo never goes behind the continued painting";
}

TEST(Saving, ADamagedAutosaveIsKeptAsideAndContinueOffersNothing) {
  GameplayRun run("saving-damaged");
  std::ofstream(fs::path(run.dir.path()) / PaintingResume::kFileName) << "CMAS broken";
  engine::LogCapture log;
  EXPECT_FALSE(PaintingResume::StageResume(*run.eng));
  EXPECT_FALSE(PaintingResume::paintingToResume);
  EXPECT_FALSE(fs::exists(fs::path(run.dir.path()) / PaintingResume::kFileName));
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST(Saving, LeavingWhenTheAutosaveFailsKeepsThePaintingInMemoryAndTellsTheGrownUp) {
  GameplayRun run("saving-not-kept", "Mandala");
  ASSERT_TRUE(run.Ready());
  const fs::path file = fs::path(run.dir.path()) / PaintingResume::kFileName;
  PaintingState old;
  {
    // An earlier painting's autosave, which must stay whole.
    old.gameMode = "Blank";
    old.width = old.height = 8;
    old.pixels = std::make_shared<const std::vector<std::uint8_t>>(8 * 8 * 4, 90);
    std::string error;
    ASSERT_TRUE(app::AutosaveFile(file).Save(old, error)) << error;
  }
  run.Run("tap " + run.At(300, 700) + "\nframes 2\ntap " + run.At(700, 300) + "\nframes 2\n", "painted");
  const std::vector<std::uint8_t> painted = run.paint->pixels;
  {
    testing_support::FileSizeLimit limit(2048);  // the packed autosave of two fills does not fit
    engine::LogCapture log;
    ASSERT_TRUE(run.eng->LoadSceneNow("MainScene"));
    int errors = 0;
    for (const auto& line : log.Lines())
      errors += line.level == engine::LogLevel::Error && line.text.find("could not be kept") != std::string::npos;
    EXPECT_EQ(errors, 1) << "the failure is logged once";
  }
  run.Frames(3);
  const std::string message = "Canvas/PopUps/PopUpMessage";
  ASSERT_TRUE(run.Find(message));
  EXPECT_TRUE(run.Find(message)->activeInHierarchy());
  EXPECT_EQ(run.Get<engine::Text>(message + "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")->text,
            "Your picture could not be kept: the device is full");
  auto kept = app::AutosaveFile(file).Load();
  ASSERT_TRUE(kept) << "the old autosave stays whole";
  EXPECT_EQ(*kept, old);

  ASSERT_TRUE(run.Find("Canvas/Continue")->activeInHierarchy());
  run.Get<PaintingResume>("Canvas/Continue")->Continue();
  for (int i = 0; i < 120 && !run.Find("Canvas/Paint/PaintPanel"); ++i) run.Frames(1);
  run.Frames(2);
  auto* paint = run.Get<Tinctor::Tinctor>("Canvas/Paint/PaintPanel");
  ASSERT_TRUE(paint);
  EXPECT_TRUE(paint->pixels == painted) << "Continue brings back the painting that could not be written";
  EXPECT_EQ(GlobalVariables::gameMode, "Mandala");
}

// Painting fast writes a copy at most once every few seconds, and a pause in painting writes what is left.
TEST(Saving, TheAutosaveIsWrittenSeldomYetLosesOnlyTheLastFewSeconds) {
  GameplayRun run("saving-schedule", "Mandala");
  ASSERT_TRUE(run.Ready());
  auto* autosave = run.Get<PaintingAutosave>("PaintingAutosave");
  ASSERT_TRUE(autosave);
  int writes = 0;
  std::uint64_t written = app::AutosaveFile::BytesWritten();
  auto countWrites = [&] {
    autosave->Flush();
    if (app::AutosaveFile::BytesWritten() != written) ++writes;
    written = app::AutosaveFile::BytesWritten();
  };
  // Twelve fills in about a second: the first three are written at once, the rest wait.
  for (int i = 0; i < 12; ++i) {
    run.Run("tap " + run.At(100.f + 60 * i, 150.f + 55 * i) + "\nframes 4\n", "fill");
    countWrites();
  }
  EXPECT_EQ(writes, 1);
  EXPECT_GT(autosave->unsavedActions(), 3) << "those were all made within the last few seconds";
  // Nothing more is done: the rest is written within the bound, once.
  for (int i = 0; i < 10; ++i) {
    run.Frames(60);
    countWrites();
  }
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(autosave->unsavedActions(), 0);
  // Nothing changed since: pausing writes nothing.
  run.eng->SetPaused(true);
  countWrites();
  EXPECT_EQ(writes, 2);
  run.eng->SetPaused(false);
}

// An autosave copies the canvas, not the page it started from: captures of one history share that page, a new
// history gets its own, and the written film still ends on exactly the painting.
TEST(Saving, AutosaveCapturesShareTheStartingPageAndTheFilmEndsOnThePainting) {
  GameplayRun run("saving-capture-copies", "Mandala");
  ASSERT_TRUE(run.Ready());
  auto* autosave = run.Get<PaintingAutosave>("PaintingAutosave");
  ASSERT_TRUE(autosave);
  run.Run("tap " + run.At(300, 700) + "\nframes 2\n", "filled");
  const PaintingState first = autosave->Capture();
  run.Run("tap " + run.At(700, 300) + "\nframes 2\n", "refilled");
  const PaintingState second = autosave->Capture();
  ASSERT_TRUE(first.film && second.film && first.film->startCanvas);
  EXPECT_EQ(first.film->startCanvas.get(), second.film->startCanvas.get()) << "one copy of the starting page";
  EXPECT_NE(*first.pixels, *second.pixels);

  std::string error;
  const auto decoded = app::DecodePaintingState(app::EncodePaintingState(second), error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_TRUE(decoded->film);
  const auto end = app::EndCanvas(*decoded->film);
  ASSERT_TRUE(end);
  EXPECT_TRUE(*end == *second.pixels) << "the film ends on the painting";
  EXPECT_TRUE(*decoded == second);

  // Cleared, the page is a new one: the next capture starts from it.
  run.undo->ClearSteps();
  run.paint->undoPixels = std::make_shared<const Tinctor::Bytes>(run.paint->pixels);
  const PaintingState fresh = autosave->Capture();
  ASSERT_TRUE(fresh.film && fresh.film->startCanvas);
  EXPECT_TRUE(*fresh.film->startCanvas == *second.pixels);
  EXPECT_NE(fresh.film->startCanvas.get(), first.film->startCanvas.get());
}

// How many times the kill campaign kills the app: a few by default, CM_KILL_ROUNDS for a long run.
int KillRounds() {
  const char* rounds = std::getenv("CM_KILL_ROUNDS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 3;
}

// The real app, killed with SIGKILL again and again in the middle of painting, saving pictures and
// autosaving, on one data folder as a child's device would be. After every kill: the autosave is whole and
// resumes exactly, every picture in the gallery is whole with its print copy, the store opens, and the only
// temporary files left are those of the run just killed (each start sweeps the earlier ones).
TEST(Saving, KilledAtAnyMomentOfPaintingSavingAndAutosavingNothingIsDamaged) {
  testing_support::TempDir data;
  const fs::path script = data.path() / "session.txt";
  {
    GameplayRun layout("saving-kill-layout", "Mandala");
    std::ofstream out(script);
    const std::string buttons = "/AnimationHolder/Body/ButtonsHolder/";
    const std::string save = "tapobj " + kUi + "Save\nframes 10\n" + "press Canvas/PopUps/PopUpDialogSavePicture" +
                             buttons + "Store\nframes 10\n" + "press Canvas/PopUps/PopUpMessage" + buttons +
                             "ButtonOk\nwait 1.5\n";
    // Frames are not real time here: enough cycles that the app is still busy when it is killed.
    for (int cycle = 0; cycle < 400; ++cycle) {
      out << "tapobj " << kShades << "Shade" << (cycle % 5) + 1 << "\nframes 2\n";
      const float shift = float(cycle % 8);
      for (int i = 0; i < 6; ++i)
        out << "tap " << layout.At(120.f + 70 * i + 13 * shift, 150.f + 60 * i + 7 * shift) << "\nframes 2\n";
      out << save;
    }
  }
  const fs::path app = fs::path(CM_BINARY_DIR) / "colour-meadow";
  ASSERT_TRUE(fs::exists(app));
  const fs::path dataDir = data.path() / "app";
  const fs::path autosave = dataDir / PaintingResume::kFileName;
  fs::create_directories(dataDir);
  const int rounds = KillRounds();
  const unsigned seed = 20270102;
  std::mt19937 rng(seed);
  int resumes = 0, pictures = 0, leftovers = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
    pid_t child = fork();
    if (child == 0) {
      ::execl(app.c_str(), app.c_str(), "--headless", "--scene", "Gameplay", "--script", script.c_str(), "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Anywhere from the start-up to a few saves in; the first round waits for a first autosave.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + rng() % 2800));
    for (int i = 0; round == 0 && i < 600 && !fs::exists(autosave); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the app ended before the kill, with " << WEXITSTATUS(status);

    // A run killed before its first log line may not have swept yet; one that logged anything has.
    std::error_code ec;
    const bool swept = fs::file_size(dataDir / engine::LogFile::kFileName, ec) > 0 && !ec;
    const std::string killed = ".tmp-" + std::to_string(child);
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".tmp-") == std::string::npos) continue;
      EXPECT_TRUE(name.ends_with(killed) || !swept) << entry.path() << " outlived the start after its kill";
      ++leftovers;
    }
    fs::remove(dataDir / engine::LogFile::kFileName, ec);
    engine::LogCapture log;
    engine::KeyValueStore store(dataDir / "prefs.json");
    EXPECT_EQ(log.Count("unreadable"), 0);
    app::PictureLibrary library(dataDir / "pictures");
    for (const app::SavedPicture& picture : library.List()) {
      std::string error;
      EXPECT_TRUE(library.LoadPicture(picture, error)) << picture.name << ": " << error;
      EXPECT_TRUE(engine::LoadDataPng(dataDir, fs::path("pictures/full") / (picture.name + ".png"), error))
          << picture.name << ": the print copy " << (error.empty() ? "is missing" : error);
      library.Delete(picture.name);
      ++pictures;
    }
    if (fs::exists(autosave)) {
      auto last = app::AutosaveFile(autosave).Load();
      ASSERT_TRUE(last) << "the autosave must be whole after a kill";
      fs::path copy = data.path() / "last.bin";
      std::string error;
      ASSERT_TRUE(app::AutosaveFile(copy).Save(*last, error));
      GameplayRun resumed("saving-kill-resumed");
      ResumeInto(resumed, copy);
      EXPECT_TRUE(resumed.paint->pixels == *last->pixels);
      EXPECT_NE(*last->pixels, std::vector<std::uint8_t>(last->pixels->size(), 0));
      resumes += resumed.paint->pixels == *last->pixels;
    }
    ASSERT_FALSE(HasFailure());
  }
  // A last, normal run sweeps what the last kill left.
  pid_t last = fork();
  if (last == 0) {
    ::execl(app.c_str(), app.c_str(), "--headless", "--scene", "Gameplay", "--frames", "3", "--data-dir",
            dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ::waitpid(last, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const auto& entry : fs::recursive_directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  std::printf(
      "kill campaign: %d kills, %d pictures whole, %d exact resumes, %d temporary files found after kills, none after "
      "the next start\n",
      rounds, pictures, resumes, leftovers);
}

// Under a file-size limit smaller than the autosave, the write fails as on a full disk: the app says so in its
// log and runs on to its normal end, where the kernel used to kill it (SIGXFSZ) and leave a partial file behind.
TEST(Saving, AFileSizeLimitIsAFailedWriteNotADeath) {
  testing_support::TempDir data;
  const fs::path script = data.path() / "session.txt";
  {
    GameplayRun layout("saving-limit-layout", "Mandala");
    std::ofstream out(script);
    for (int i = 0; i < 12; ++i)
      out << "tap " << layout.At(120.f + 70 * i, 150.f + 60 * i) << "\n"
          << "frames 2\n";
    out << "wait 1\nquit\n";
  }
  const fs::path app = fs::path(CM_BINARY_DIR) / "colour-meadow";
  const fs::path dataDir = data.path() / "app";
  fs::create_directories(dataDir);
  pid_t child = fork();
  if (child == 0) {
    // Room for the log and the store, not for the packed autosave of a page with its drawing (tens of KB).
    rlimit limit{16 << 10, 16 << 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execl(app.c_str(), app.c_str(), "--headless", "--scene", "Gameplay", "--script", script.c_str(), "--data-dir",
            dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream logFile(dataDir / engine::LogFile::kFileName);
  const std::string log{std::istreambuf_iterator<char>(logFile), {}};
  EXPECT_NE(log.find("Autosave: the painting could not be kept: cannot write autosave.bin: the device is full"),
            std::string::npos)
      << log;
  for (const auto& entry : fs::recursive_directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
