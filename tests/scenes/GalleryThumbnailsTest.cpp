// "My pictures" run by the app's own frame loop (Engine::Step), headless on the app's fixed frame time: the
// thumbnails that the worker makes reach the screen, whether a script waits for them or nothing happens at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/PictureGallery.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Png.h"
#include "engine/platform/SdlPlatform.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 15;  // two whole rows and a third one cut by the view's bottom edge
const engine::Color32 kCentres[] = {{220, 40, 60, 255}, {30, 160, 70, 255}, {40, 80, 210, 255}};

// Pictures the size a saved painting has, speckled all over so that reading one takes the worker a while, with a
// plain centre in the colour of its name's number: "pic4" is kCentres[4 % 3].
void WritePictures(const fs::path& folder) {
  fs::create_directories(folder);
  constexpr int kWidth = 1000, kHeight = 750;
  std::mt19937 random(11);
  for (int kind = 0; kind < 3; ++kind) {
    engine::Image picture{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 4)};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        std::uint8_t* p = &picture.rgba[(std::size_t(y) * kWidth + x) * 4];
        const bool centre = std::abs(x - kWidth / 2) < kWidth / 5 && std::abs(y - kHeight / 2) < kHeight / 5;
        const engine::Color32 c = kCentres[kind];
        const std::uint32_t speckle = random();
        p[0] = centre ? c.r : std::uint8_t(speckle);
        p[1] = centre ? c.g : std::uint8_t(speckle >> 8);
        p[2] = centre ? c.b : std::uint8_t(speckle >> 16);
        p[3] = 255;
      }
    std::string error;
    const auto bytes = engine::EncodePng(picture, error);
    ASSERT_TRUE(bytes) << error;
    for (int i = kind; i < kPictures; i += 3) {
      const fs::path file = folder / ("pic" + std::to_string(i) + ".png");
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
      // Saved a minute apart, pic0 first: the newest, pic14, is the first tile.
      fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(kPictures - i));
    }
  }
}

struct GalleryRun {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;

  // The app as RunApp makes it: the real platform (headless) and scenes, opened on "Gallery".
  explicit GalleryRun(const std::string& script = "") {
    WritePictures(dir.path() / "pictures");
    engine::EngineOptions options{.scene = "Gallery", .headless = true, .width = 1280, .height = 720,
                                  .dataDir = dir.str(), .seed = 3};
    if (!script.empty()) {
      options.scriptFile = (dir.path() / "script.txt").string();
      std::ofstream(options.scriptFile) << script;
    }
    eng = std::make_unique<engine::Engine>(options);
    scenes::RegisterScenes(*eng);
    EXPECT_TRUE(eng->LoadScript());
    eng->SetPlatform(engine::SdlPlatform::Create(options));
    EXPECT_TRUE(eng->LoadSceneNow("Gallery"));
  }

  // Every tile whole in the view shows its picture at its centre, not the blank card, in the frame given.
  void ExpectTilesInViewShowTheirPictures(const engine::Image& frame) {
    auto* gallery = eng->Find("Canvas/Gallery")->GetComponent<PictureGallery>();
    engine::GameObject* view = eng->Find("Canvas/Gallery/Scroll");
    ASSERT_TRUE(gallery && view);
    const engine::Rect shown = ScreenRect(*view);
    int checked = 0;
    for (const auto& tile : eng->Find("Canvas/Gallery/Scroll/Pictures")->children()) {
      if (!tile->activeSelf()) continue;
      const engine::Rect r = ScreenRect(*tile);
      if (r.y < shown.y || r.y + r.height > shown.y + shown.height) continue;
      const int index = std::stoi(tile->name.substr(std::string("Picture").size()));
      const std::string& name = gallery->pictures()[std::size_t(index)].name;
      const engine::Color32 want = kCentres[std::stoi(name.substr(3)) % 3];
      const int x = int(r.x + r.width / 2), y = int(r.y + r.height / 2);
      const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
      EXPECT_TRUE(std::abs(p[0] - want.r) < 8 && std::abs(p[1] - want.g) < 8 && std::abs(p[2] - want.b) < 8)
          << tile->name << " (" << name << ") shows " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
          << " at its centre instead of its picture's " << int(want.r) << "," << int(want.g) << "," << int(want.b);
      ++checked;
    }
    EXPECT_EQ(checked, 2 * PictureGallery::kColumns);
  }

  // An object's rectangle in screen pixels, origin bottom-left: at 1280 x 720 the world's units are pixels.
  static engine::Rect ScreenRect(engine::GameObject& g) {
    const auto corners = g.rectTransform()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
};

// A script that waits and takes a screenshot shows the thumbnails: its frames last their frame time while the
// worker makes them, as a window's do, instead of running through the wait in an instant (the wait is long enough
// for a busy machine; once the thumbnails are in, the rest of it runs at full speed).
TEST(GalleryThumbnails, AScriptThatWaitsShowsThemInItsScreenshot) {
  const testing_support::TempDir shots;
  const fs::path shot = shots.path() / "gallery.png";
  GalleryRun scripted("wait 4\nscreenshot " + shot.string() + "\n");
  while (scripted.eng->Step()) {
  }
  std::string error;
  const auto frame = engine::LoadPng(shot.string(), error);
  ASSERT_TRUE(frame) << error;
  scripted.ExpectTilesInViewShowTheirPictures(*frame);
}

// Left alone, the gallery keeps its frames coming until the thumbnails in view are on the screen: the app's loop
// lets a window sleep until the next touch as soon as nothing asks for a frame.
TEST(GalleryThumbnails, TheScreenDoesNotSleepBeforeTheyArrive) {
  GalleryRun run;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    ASSERT_TRUE(run.eng->Step());
  } while (run.eng->IdleSeconds() <= 1.0 / 60 && std::chrono::steady_clock::now() < giveUp);
  const auto frame = run.eng->platform().ReadScreenPixels(*run.eng, {0, 0, 1280, 720});
  ASSERT_TRUE(frame);
  run.ExpectTilesInViewShowTheirPictures(*frame);
}

}  // namespace
