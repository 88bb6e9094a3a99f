// A photo becomes a colouring page: dropped on the window or picked from the Pictures folder in the grown-ups'
// corner, made on a worker while the screen stays responsive, kept at the level a grown-up taps, then painted
// from "My pages" like any other page and deleted again behind the corner.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "app/GlobalVariables.h"
#include "app/MyPages.h"
#include "app/PaintingResume.h"
#include "app/PhotoImport.h"
#include "app/PhotoPageMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Png.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "paint/Tinctor.h"
#include "scenes/Scenes.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Step = PhotoPageMaker::Step;

const std::string kMessage = "Canvas/PopUps/PopUpMessage";
const std::string kMessageText = kMessage + "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
const std::string kMessageTitle = kMessage + "/AnimationHolder/Body/HeaderHolder/TextHeader";
const std::string kMyPagesTab = "Canvas/Pages/MyPages/Scroll/Content/";
const std::string kCategories = "Canvas/SelectCategory/AnimationHolder/";

// A photo of shapes in several colours on a sky and a lawn: enough regions for every level, made in a moment.
engine::Image ShapesPhoto(int width = 640, int height = 480) {
  engine::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 255)};
  struct Disc {
    float x, y, r;
    std::uint8_t c[3];
  };
  const Disc discs[] = {{0.2f, 0.7f, 0.12f, {220, 40, 40}},  {0.5f, 0.65f, 0.15f, {250, 200, 30}},
                        {0.8f, 0.7f, 0.1f, {40, 90, 220}},   {0.3f, 0.3f, 0.14f, {160, 60, 200}},
                        {0.7f, 0.3f, 0.16f, {240, 120, 30}}, {0.5f, 0.15f, 0.08f, {20, 20, 20}}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      const bool lawn = y < height / 2;
      p[0] = lawn ? 70 : 150;
      p[1] = lawn ? 170 : 200;
      p[2] = lawn ? 60 : 250;
      for (const Disc& d : discs)
        if (std::hypot(x - d.x * width, y - d.y * height) < d.r * height) std::copy(d.c, d.c + 3, p);
    }
  return image;
}

void WritePng(const fs::path& path, const engine::Image& image, int minutesAgo = 0) {
  std::string error;
  ASSERT_TRUE(engine::SavePng(path.string(), image, error)) << error;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// A page as the store keeps it: a square frame of lines with a bar across, for pages put there directly.
paint::PhotoPage FramePage() {
  constexpr int kSide = paint::kPageSide;
  paint::PhotoPage page;
  page.lines = {kSide, kSide, std::vector<std::uint8_t>(std::size_t(kSide) * kSide * 4, 0)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (x < 8 || y < 8 || x >= kSide - 8 || y >= kSide - 8 || std::abs(y - kSide / 2) < 4)
        page.lines.rgba[(std::size_t(y) * kSide + std::size_t(x)) * 4 + 3] = 255;
  page.regions = 2;
  return page;
}

// The app on fresh data and home folders (the home's Pictures is the user's photo folder), headless at
// 1280 x 720 with fixed 1/60 s frames.
struct PhotoApp {
  testing_support::TempDir data, home;
  testing_support::ScopedEnv homeVar{"HOME", home.str()};
  testing_support::ScopedEnv configVar{"XDG_CONFIG_HOME", (home.path() / ".config").string()};
  std::unique_ptr<engine::Engine> eng;

  explicit PhotoApp(const std::string& scene) {
    GlobalVariables::gameMode = "Mandala";
    GlobalVariables::selectedTexture = nullptr;
    PaintingResume::paintingToResume = nullptr;
    fs::create_directories(pictures());
    engine::EngineOptions options{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = data.str(), .seed = 11};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    eng->application.persistentDataPath = data.str();
    scenes::RegisterScenes(*eng);
    EXPECT_TRUE(eng->LoadSceneNow(scene));
    eng->Frame();
  }

  fs::path pictures() const { return home.path() / "Pictures"; }
  app::MyPages store() const { return app::MyPages(data.path()); }
  std::string scene() const { return eng->activeScene().name(); }
  PhotoPageMaker* maker() const { return eng->FindObjectOfType<PhotoPageMaker>(); }
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no label at " + path + ")";
  }

  // Plays a script to its end; each segment starts afresh, as the previous one's end quit the run.
  void Play(const std::string& script) {
    eng->application.CancelQuit();
    std::string error;
    auto commands = engine::ParseScript(script + "\nframes 1\nquit\n", error);
    ASSERT_TRUE(commands) << error;
    eng->SetScript(*commands);
    for (int i = 0; i < 6000 && !eng->application.quitRequested(); ++i) eng->Frame();
    ASSERT_TRUE(eng->application.quitRequested()) << "the script did not finish: " << script;
    ASSERT_EQ(eng->application.exitCode, 0) << script;
  }
  // Runs frames until the condition holds: the workers run on real time, not on frame time.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      eng->Frame();
    }
    return true;
  }
  bool StepIs(Step step) const { return maker() && maker()->step() == step; }

  // A screen point over the paint screen's canvas where the drawing has no line near, nearest its middle.
  std::string OpenAreaOnCanvas(const engine::Image& drawing) const {
    constexpr int kClear = 12;
    auto clear = [&](int cx, int cy) {
      for (int y = cy - kClear; y <= cy + kClear; ++y)
        for (int x = cx - kClear; x <= cx + kClear; ++x)
          if (drawing.rgba[(std::size_t(y) * std::size_t(drawing.width) + std::size_t(x)) * 4 + 3] != 0) return false;
      return true;
    };
    int bestX = -1, bestY = -1;
    double best = 1e30;
    for (int y = kClear; y < drawing.height - kClear; y += 8)
      for (int x = kClear; x < drawing.width - kClear; x += 8) {
        const double d = std::hypot(x - drawing.width / 2.0, y - drawing.height / 2.0);
        if (d < best && clear(x, y)) best = d, bestX = x, bestY = y;
      }
    EXPECT_GE(bestX, 0) << "the page has no open area";
    const auto corners = eng->Find("Canvas/Paint/PaintPanel")->rectTransform()->GetWorldCorners();
    const engine::CameraView view = engine::Camera::MainView(*eng);
    const engine::Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
    const float sx = lo.x + (bestX + 0.5f) / drawing.width * (hi.x - lo.x);
    const float sy = lo.y + (bestY + 0.5f) / drawing.height * (hi.y - lo.y);
    return std::to_string(sx) + " " + std::to_string(sy);
  }
};

TEST(PhotoPages, ADroppedPhotoOpensThePhotoScreenWhoseCancelAndBackStepOut) {
  PhotoApp app("MainScene");
  const fs::path photo = app.home.path() / "a day out.png";
  WritePng(photo, ShapesPhoto());
  app.Play("drop " + photo.string() + "\nframes 2");
  ASSERT_EQ(app.scene(), "PhotoPage");
  EXPECT_FALSE(app.StepIs(Step::Picking)) << "the dropped photo is made into pages at once";
  EXPECT_EQ(app.maker()->opened(), photo);

  // Cancel stops the work and offers the photos; nothing is kept. (The press comes before the screen's next
  // look at the work, so the work is still going.)
  app.maker()->Open(photo);
  ASSERT_TRUE(app.StepIs(Step::Working));
  EXPECT_TRUE(app.Shown("Canvas/Working/Progress"));
  app.Play("press Canvas/Working/Cancel\nframes 2");
  EXPECT_TRUE(app.StepIs(Step::Picking));
  EXPECT_TRUE(app.store().List().empty());

  // Dropped again on the photo screen itself, the photo is made into its three levels there.
  app.Play("drop " + photo.string() + "\nframes 2");
  ASSERT_TRUE(app.FramesUntil([&] { return !app.StepIs(Step::Working); }));
  ASSERT_TRUE(app.StepIs(Step::Choosing)) << app.Text(kMessageText);
  for (const char* level : {"KeepEasy", "KeepMedium", "KeepDetailed"})
    EXPECT_TRUE(app.Shown(std::string("Canvas/Levels/") + level)) << level;

  // The back key steps back to the photos, then leaves for the screen the drop came from.
  app.Play("key back\nframes 2");
  EXPECT_TRUE(app.StepIs(Step::Picking));
  app.Play("key back\nwait 1");
  EXPECT_EQ(app.scene(), "MainScene");
  EXPECT_TRUE(app.store().List().empty());
}

TEST(PhotoPages, TheCornersEntryOffersTheNewestPhotosOfThePicturesFolder) {
  PhotoApp app("GrownUps");
  // Thirty photos a minute apart (photo0 the newest), and files that are no photos.
  for (int i = 0; i < 30; ++i)
    WritePng(app.pictures() / ("photo" + std::to_string(i) + ".png"), ShapesPhoto(64, 48), i);
  std::ofstream(app.pictures() / "notes.txt") << "not a photo";
  fs::create_directories(app.pictures() / "holiday.jpg");

  app.Play("press Canvas/Tabs/MyPages\nframes 2\npress " + kMyPagesTab + "NewPage/NewPageFromPhoto\nwait 0.5");
  ASSERT_EQ(app.scene(), "PhotoPage");
  ASSERT_TRUE(app.FramesUntil([&] { return !app.maker()->thumbnailsPending(); }));
  const std::vector<fs::path>& offered = app.maker()->photos();
  ASSERT_EQ(offered.size(), PhotoPageMaker::kMostPhotos);
  const std::string row = "Canvas/Pick/Row/Photos/Photo";
  for (std::size_t i = 0; i < offered.size(); ++i) {
    EXPECT_EQ(offered[i].filename(), "photo" + std::to_string(i) + ".png");
    EXPECT_TRUE(app.Shown(row + std::to_string(i) + "/Thumb")) << i << " has its thumbnail";
  }
  EXPECT_FALSE(app.eng->Find(row + std::to_string(offered.size())));
  EXPECT_FALSE(app.Shown("Canvas/Pick/Empty"));

  // Back returns to the corner it came from.
  app.Play("key back\nwait 1");
  EXPECT_EQ(app.scene(), "GrownUps");
}

TEST(PhotoPages, AnEmptyPicturesFolderSaysWhereToPutPhotos) {
  PhotoApp app("PhotoPage");
  ASSERT_TRUE(app.FramesUntil([&] { return !app.maker()->thumbnailsPending(); }));
  EXPECT_TRUE(app.maker()->photos().empty());
  ASSERT_TRUE(app.Shown("Canvas/Pick/Empty"));
  EXPECT_EQ(app.Text("Canvas/Pick/Empty"), "Put photos in your Pictures folder, or drop one on this window.");
}

TEST(PhotoPages, ARefusedFileShowsWhyAndKeepsNothing) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;
  };
  const Case cases[] = {
      {"notes.png", [](const fs::path& p) { std::ofstream(p) << "these are no pixels"; }},
      {"grey.png",
       [](const fs::path& p) {
         WritePng(p, {200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 128)});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoApp app("MainScene");
    const fs::path file = app.home.path() / c.name;
    c.write(file);
    std::string expected;
    ASSERT_FALSE(app::LoadPhoto(file, 64, expected));
    app.Play("drop " + file.string() + "\nframes 2");
    ASSERT_EQ(app.scene(), "PhotoPage");
    ASSERT_TRUE(app.FramesUntil([&] { return !app.StepIs(Step::Working); }));
    app.Play("wait 1");
    EXPECT_TRUE(app.StepIs(Step::Picking));
    ASSERT_TRUE(app.Shown(kMessage));
    EXPECT_EQ(app.Text(kMessageTitle), "Not this photo");
    EXPECT_EQ(app.Text(kMessageText), expected);
    EXPECT_FALSE(fs::exists(app.data.path() / app::MyPages::kFolder));
  }
}

TEST(PhotoPages, AKeptPageJoinsMyPagesPaintsAndComesBackWithContinue) {
  PhotoApp app("Selection");
  app.Play("wait 1");
  EXPECT_FALSE(app.eng->Find(kCategories + "CategoryMyPages")) << "no card before there is a page";
  EXPECT_TRUE(app.Shown(kCategories + "Category6"));

  WritePng(app.pictures() / "shapes.png", ShapesPhoto());
  ASSERT_TRUE(app.eng->LoadSceneNow("PhotoPage"));
  ASSERT_TRUE(app.FramesUntil([&] { return app.maker() && !app.maker()->thumbnailsPending(); }));
  app.Play("tapobj Canvas/Pick/Row/Photos/Photo0\nframes 2");
  ASSERT_TRUE(app.FramesUntil([&] { return !app.StepIs(Step::Working); }));
  ASSERT_TRUE(app.StepIs(Step::Choosing)) << app.Text(kMessageText);
  app.Play("tapobj Canvas/Levels/KeepMedium\nwait 1");
  const std::vector<app::MyPage> pages = app.store().List();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].level, "medium");
  EXPECT_EQ(app.Text(kMessageTitle), "Page kept");
  EXPECT_TRUE(app.StepIs(Step::Picking)) << "ready for the next photo";

  // The group's card is there with the others, and its picture is the kept page.
  ASSERT_TRUE(app.eng->LoadSceneNow("Selection"));
  app.Play("wait 1");
  ASSERT_TRUE(app.Shown(kCategories + "CategoryMyPages"));
  app.Play("tapobj " + kCategories +
           "CategoryMyPages\nwait 1.5\ntapobj Canvas/SelectMandala/View/Pictures/Mandala\nwait 2");
  ASSERT_EQ(app.scene(), "Gameplay");
  const std::optional<engine::Image> drawing = app.store().LoadDrawing(pages[0]);
  ASSERT_TRUE(drawing);
  ASSERT_TRUE(GlobalVariables::selectedTexture);
  EXPECT_EQ(std::vector<std::uint8_t>(GlobalVariables::selectedTexture->GetRawTextureData().begin(),
                                      GlobalVariables::selectedTexture->GetRawTextureData().end()),
            drawing->rgba);

  // A fill in the middle of the page colours the canvas.
  auto* paint = app.eng->Find("Canvas/Paint/PaintPanel")->GetComponent<Tinctor::Tinctor>();
  const std::vector<std::uint8_t> before = paint->pixels;
  app.Play("tap " + app.OpenAreaOnCanvas(*drawing) + "\nwait 1");
  const std::vector<std::uint8_t> painted = paint->pixels;
  EXPECT_NE(painted, before) << "the fill changed nothing";

  // Leaving saves the painting; Continue brings back the same page and paint.
  ASSERT_TRUE(app.eng->LoadSceneNow("MainScene"));
  app.Play("wait 1");
  ASSERT_TRUE(app.Shown("Canvas/Continue"));
  app.Play("tapobj Canvas/Continue\nwait 2");
  ASSERT_EQ(app.scene(), "Gameplay");
  ASSERT_TRUE(GlobalVariables::selectedTexture);
  EXPECT_EQ(std::vector<std::uint8_t>(GlobalVariables::selectedTexture->GetRawTextureData().begin(),
                                      GlobalVariables::selectedTexture->GetRawTextureData().end()),
            drawing->rgba);
  EXPECT_EQ(app.eng->Find("Canvas/Paint/PaintPanel")->GetComponent<Tinctor::Tinctor>()->pixels, painted);
}

TEST(PhotoPages, ACornerBinAsksThenDeletesJustThatPage) {
  PhotoApp app("MainScene");
  std::string error;
  ASSERT_TRUE(app.store().Add(FramePage(), paint::PageLevel::Easy, error)) << error;
  ASSERT_TRUE(app.store().Add(FramePage(), paint::PageLevel::Detailed, error)) << error;
  ASSERT_TRUE(app.eng->LoadSceneNow("GrownUps"));
  app.Play("press Canvas/Tabs/MyPages\nframes 2");
  const std::string shelf = kMyPagesTab + "Shelf/";
  ASSERT_TRUE(app.Shown(shelf + "Page1/Delete"));
  EXPECT_FALSE(app.Shown(kMyPagesTab + "NoPages"));

  const std::string ask = "Canvas/PopUps/PopUpDeletePage/AnimationHolder/Body/ButtonsHolder/";
  app.Play("press " + shelf + "Page1/Delete\nwait 1\npress " + ask + "ButtonNo\nwait 1.5");
  EXPECT_EQ(app.store().List().size(), 2u) << "No keeps the page";
  app.Play("press " + shelf + "Page1/Delete\nwait 1\npress " + ask + "ButtonYes\nwait 1.5");
  std::vector<app::MyPage> left = app.store().List();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].level, "easy") << "the other page stays";
  EXPECT_TRUE(app.Shown(shelf + "Page0"));
  EXPECT_FALSE(app.eng->Find(shelf + "Page1"));

  app.Play("press " + shelf + "Page0/Delete\nwait 1\npress " + ask + "ButtonYes\nwait 1.5");
  EXPECT_TRUE(app.store().List().empty());
  EXPECT_TRUE(app.Shown(kMyPagesTab + "NoPages"));
  ASSERT_TRUE(app.eng->LoadSceneNow("Selection"));
  app.Play("wait 1");
  EXPECT_FALSE(app.eng->Find(kCategories + "CategoryMyPages")) << "the group goes with its last page";
}

// At every screen shape: the photos, the back button and the three levels are big, whole, reachable and
// apart from the title and the prompt; the selection screen holds its eight groups, and the corner's My
// pages its button and the page's bin.
class PhotoPageShapes : public ::testing::TestWithParam<layout_test::Shape> {};

TEST_P(PhotoPageShapes, PhotosLevelsAndEightGroupsFit) {
  layout_test::ScreenRun run("photo-page-layout", GetParam());
  testing_support::TempDir home;
  testing_support::ScopedEnv homeVar("HOME", home.str());
  testing_support::ScopedEnv configVar("XDG_CONFIG_HOME", (home.path() / ".config").string());
  fs::create_directories(home.path() / "Pictures");
  for (int i = 0; i < 3; ++i)
    WritePng(home.path() / "Pictures" / ("photo" + std::to_string(i) + ".png"), ShapesPhoto(), i);
  GlobalVariables::gameMode = "Mandala";
  ASSERT_TRUE(run.Open("PhotoPage"));
  auto* maker = run.eng->FindObjectOfType<PhotoPageMaker>();
  ASSERT_TRUE(maker);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (maker->thumbnailsPending() && std::chrono::steady_clock::now() < until) run.eng->Frame();
  run.Run("frames 2\n", "photos");
  const std::vector<engine::Rect> bands = {run.ScreenRect(run.Find("Canvas/Title")),
                                           run.ScreenRect(run.Find("Canvas/Prompt"))};
  const std::string row = "Canvas/Pick/Row/Photos/";
  layout_test::ExpectControls(run, {"Canvas/Back", row + "Photo0", row + "Photo1", row + "Photo2"}, bands);

  // Checked as soon as the work starts: a small photo may be done before a frame of a large screen is drawn.
  maker->Open(maker->photos()[0]);
  layout_test::ExpectControls(run, {"Canvas/Back", "Canvas/Working/Cancel"}, bands);
  while (maker->step() == PhotoPageMaker::Step::Working && std::chrono::steady_clock::now() < until) run.eng->Frame();
  run.Run("frames 2\n", "levels");
  ASSERT_EQ(maker->step(), PhotoPageMaker::Step::Choosing);
  layout_test::ExpectControls(
      run, {"Canvas/Back", "Canvas/Levels/KeepEasy", "Canvas/Levels/KeepMedium", "Canvas/Levels/KeepDetailed"}, bands);

  run.Run("tapobj Canvas/Levels/KeepEasy\nwait 1\n", "kept");
  ASSERT_EQ(app::MyPages(run.dir.path()).List().size(), 1u);
  ASSERT_TRUE(run.Open("Selection"));
  run.Run("frames 60\n", "eight-groups");
  std::vector<std::string> cards{"Canvas/Home"};
  for (int c = 0; c < 7; ++c) cards.push_back(kCategories + "Category" + std::to_string(c));
  cards.push_back(kCategories + "CategoryMyPages");
  layout_test::ExpectControls(run, cards);

  ASSERT_TRUE(run.Open("GrownUps"));
  run.Run("press Canvas/Tabs/MyPages\nframes 2\n", "corner-my-pages");
  layout_test::ExpectControls(run, {"Canvas/Back", "Canvas/Tabs/MyPages", "Canvas/Tabs/Settings",
                                    kMyPagesTab + "NewPage/NewPageFromPhoto", kMyPagesTab + "Shelf/Page0/Delete"});
}

INSTANTIATE_TEST_SUITE_P(Screens, PhotoPageShapes, ::testing::ValuesIn(layout_test::kShapes),
                         [](const auto& info) { return layout_test::ShapeName(info.param); });

}  // namespace
