// Whole journeys through the real app, headless: from the splash to a saved picture and home again, the
// quick modes, the back key everywhere, and a seeded monkey run over every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "app/ParentalGate.h"
#include "app/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "paint/StickerSelection.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "scenes/Scenes.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/SubMenusController.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Vector2;

// Object paths are joined from these pieces. The ones that start with a slash go behind a pop-up's
// path: kDialog + kButtons + "ButtonYes" gives
// Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes.
const std::string kModes = "Canvas/Modes/Content/";
const std::string kUi = "Canvas/UI/AnimationHolder/";
const std::string kTools = "Canvas/SubMenus/Tools/";
const std::string kShades = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/";
const std::string kBrushes = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/";
const std::string kStickerTools = "Canvas/SubMenus/Stickers/AnimationHolder/";
const std::string kStickerButtons = kStickerTools + "StickerButtons/Content/";
const std::string kDialog = "Canvas/PopUps/PopUpDialog";
const std::string kSaveDialog = "Canvas/PopUps/PopUpDialogSavePicture";
const std::string kMessage = "Canvas/PopUps/PopUpMessage";
const std::string kButtons = "/AnimationHolder/Body/ButtonsHolder/";
const std::string kHeader = "/AnimationHolder/Body/HeaderHolder/TextHeader";

// The app from a chosen scene in a headless engine (1280 x 720, fixed 1/60 s frames) on a fresh data
// folder. URLs are recorded instead of opened, and every log line is kept.
struct App {
  // Members are destroyed in reverse order, so the engine goes before the URL list its launcher
  // writes to, the log capture and the data folder. Keep eng declared after those three.
  testing_support::TempDir dir;
  engine::LogCapture log;
  std::vector<std::string> launched;
  std::unique_ptr<engine::Engine> eng;
  fs::path artifacts;
  int shots = 0;

  // These statics outlive an engine, so a mode, picture or sticker left by an earlier test in the
  // same process would leak into this one. They are cleared before the new engine exists.
  explicit App(const std::string& artifactFolder, std::uint32_t seed = 7) {
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture = nullptr;
    SubMenusController::StickerMode = false;
    Tinctor::StickerSelection::currentSticker = nullptr;
    ColorsPositionUpdate::targetUpdated = false;
    engine::EngineOptions options{.headless = true, .width = 1280, .height = 720, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = seed};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    ResetApplication();
    scenes::RegisterScenes(*eng);
    artifacts = fs::path(CM_BINARY_DIR) / "test-artifacts" / artifactFolder;
    // With an error code, create_directories reports a failure there instead of throwing out of
    // the constructor.
    std::error_code ec;
    fs::create_directories(artifacts, ec);
  }

  // A finished script quits a headless run: each segment starts from a fresh application state.
  void ResetApplication() {
    // Replacing the whole object drops the quit request and exit code of the last segment, but
    // also the data path and the launcher, so both are set again. The launcher captures this, so
    // an App has to stay where it was built.
    eng->application = engine::Application{};
    eng->application.persistentDataPath = dir.str();
    eng->application.SetUrlLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }

  // Plays the segment within maxFrames; an empty name takes no screenshot. Returns what went wrong, if anything.
  std::string Play(const std::string& script, const std::string& name = "", int maxFrames = 3000) {
    // Without this reset the quit request of the previous segment would end the loop below before
    // its first frame.
    ResetApplication();
    // The extra frame lets the last command take effect before the screenshot or the end of the
    // script.
    std::string text = script + "\nframes 1\n";
    if (!name.empty()) {
      // The counter numbers the pictures in the order played, as in 00-splash.png and 01-main.png.
      // Segments without a name use up no number. Eight bytes hold the dash, the terminator and up
      // to six digits.
      char prefix[8];
      std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
      text += "screenshot " + (artifacts / (prefix + name + ".png")).string() + "\n";
    }
    std::string error;
    auto commands = engine::ParseScript(text, error);
    if (!commands) return "script: " + error;
    eng->SetScript(*commands);
    // The loop ends on the quit request that the finished script raises, or at the cap. The
    // default of 3000 frames is 50 s of game time at 1/60 s each.
    for (int i = 0; i < maxFrames && !eng->application.quitRequested(); ++i) eng->Frame();
    // Tells a script that ran out of frames from one that finished with a failing exit code, which
    // the next line reports.
    if (!eng->application.quitRequested()) return name + ": not finished within " + std::to_string(maxFrames) + " frames";
    if (eng->application.exitCode != 0) return name + ": exit code " + std::to_string(eng->application.exitCode);
    return {};
  }
  // Runs exactly n frames whether or not a quit was requested, unlike Play, so a test can look at
  // the quit flag afterwards.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame();
  }

  std::string Scene() const { return eng->activeScene().name(); }
  engine::GameObject* Find(const std::string& path) const { return eng->Find(path); }
  // False for a hidden object and for one that does not exist, so a false result does not prove
  // that the path is right.
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Calls the button directly, without a screen position or a queued tap, and runs no frame. The
  // caller has to step the engine before looking at the effect. False means there was no such
  // button.
  bool Press(const std::string& path) {
    engine::GameObject* g = eng->Find(path);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    if (b) b->Press();
    return b != nullptr;
  }
  // Filters the whole capture on each call, so the list covers everything logged since the App was
  // built, not just the last segment.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  // The paint screen's canvas, or null elsewhere.
  engine::GameObject* Panel() const { return eng->Find("Canvas/Paint/PaintPanel"); }
  // Pixel and ScreenOf use this result unchecked, so they may be called only while the paint
  // screen is loaded.
  Tinctor::Tinctor* Paint() const {
    engine::GameObject* p = Panel();
    return p ? p->GetComponent<Tinctor::Tinctor>() : nullptr;
  }
  Color32 Pixel(int x, int y) const {
    const Tinctor::Tinctor* t = Paint();
    // Four bytes a pixel, row after row. At a width of 1024, pixel (3, 2) starts at byte 4 * (2 *
    // 1024 + 3) = 8204. The caller keeps x and y inside the canvas.
    const std::uint8_t* p = &t->pixels[4 * (static_cast<std::size_t>(y) * t->texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  // The screen point over the middle of canvas pixel (x, y).
  Vector2 ScreenOf(float x, float y) const {
    engine::GameObject* panel = Panel();
    const Tinctor::Tinctor* t = Paint();
    const engine::Rect r = panel->rectTransform()->rect();
    // Maps the pixel to the panel's local rectangle, with half a pixel added to hit its middle.
    // For a rectangle from -400 with width 800 and a canvas 1600 pixels wide, x = 0 gives -400 +
    // 0.5 / 1600 * 800 = -399.75. Row 0 lies at the edge where the rectangle's y begins.
    const engine::Vector3 local{r.x + (x + 0.5f) / t->texWidth * r.width, r.y + (y + 0.5f) / t->texHeight * r.height, 0};
    return engine::Camera::MainView(*eng).WorldToScreenPoint(panel->transform()->TransformPoint(local)).xy();
  }
  Vector2 CentreOf(const std::string& path) const {
    // Corners 0 and 2 lie diagonally opposite, so the mean of their screen points is the centre.
    // The object must exist and have a rectangle.
    const auto corners = Find(path)->rectTransform()->GetWorldCorners();
    const engine::CameraView view = engine::Camera::MainView(*eng);
    return ((view.WorldToScreenPoint(corners[0]) + view.WorldToScreenPoint(corners[2])) * 0.5f).xy();
  }
  static std::string Xy(Vector2 p) {
    std::ostringstream s;
    // Nine significant digits are enough to write a float and read the same value back, so the
    // script's text moves no point.
    s.precision(9);
    s << p.x << " " << p.y;
    return s.str();
  }
};

std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Counts pixels, not bytes: one differing channel is enough, and a pixel counts once however many
// differ. Buffers of unequal length are compared up to the end of the shorter one.
std::size_t Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++n;
  return n;
}

// Searches depth first, starting with g itself, and takes the first match. Inactive objects are
// found too, so callers check for visibility themselves. g must not be null.
engine::GameObject* FindNamed(engine::GameObject* g, const std::string& name) {
  if (g->name == name) return g;
  for (const auto& c : g->children())
    if (engine::GameObject* found = FindNamed(c.get(), name)) return found;
  return nullptr;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Answers "Go to Home Screen?" with yes when it is open on the paint screen.
void ConfirmHome(App& app) {
  // Does nothing on another screen or without the open dialog, so it can be called before each
  // step. The 90 frames give the change of screen 1.5 s.
  if (app.Scene() == "Gameplay" && app.Shown(kDialog)) {
    app.Press(kDialog + kButtons + "ButtonYes");
    app.Frames(90);
  }
}

}  // namespace

// One App lasts through the whole journey and each Play goes on from where the last one stopped.
// Steps that later ones build on are therefore ASSERTs.
TEST(Journey, FirstStartOfflineFromSplashToASavedPictureAndHome) {
  App app("journey-first-start");
  ASSERT_TRUE(app.eng->LoadSceneNow("Splash"));
  // The splash must still be up after 1 s and have given way once 3 s more have passed.
  ASSERT_EQ(app.Play("wait 1", "splash"), "");
  EXPECT_EQ(app.Scene(), "Splash");
  ASSERT_EQ(app.Play("wait 3", "main"), "");
  ASSERT_EQ(app.Scene(), "MainScene");
  for (const char* card : {"Mandala", "Magic", "Blank"}) EXPECT_TRUE(app.Shown(kModes + card)) << card;

  ASSERT_EQ(app.Play("tapobj " + kModes + "Mandala\nwait 1", "categories"), "");
  ASSERT_EQ(app.Scene(), "Selection");
  EXPECT_TRUE(app.Shown("Canvas/SelectCategory"));
  ASSERT_EQ(app.Play("tapobj Canvas/SelectCategory/AnimationHolder/Category1\nwait 1.5", "pictures"), "");
  ASSERT_TRUE(app.Shown("Canvas/SelectMandala"));
  ASSERT_EQ(app.Play("tapobj Canvas/SelectMandala/View/Pictures/Mandala\nwait 1.5", "painting"), "");
  ASSERT_EQ(app.Scene(), "Gameplay");
  Tinctor::Tinctor* paint = app.Paint();
  ASSERT_TRUE(paint && GlobalVariables::selectedTexture);
  EXPECT_EQ(paint->texWidth, GlobalVariables::selectedTexture->width());
  // A copy, because the canvas changes under the fills. It is what later tells a filled pixel from
  // an untouched one.
  const std::vector<std::uint8_t> fresh = paint->pixels;
  auto* undo = app.Panel()->GetComponent<Tinctor::PaintUndoManager>();
  ASSERT_TRUE(undo);

  // Three regions, each in another shade: a light pixel no fill has reached yet lies in a new region.
  const int w = paint->texWidth, h = paint->texHeight;
  std::vector<std::pair<int, int>> filled;
  const char* shades[] = {"Shade0", "Shade3", "Shade6"};
  // Walks a grid that starts a sixteenth in and steps by an eighth, which keeps clear of the
  // border. A canvas 1024 wide is tried at x = 64, 192 and so on up to 960. Both loops stop at the
  // third fill.
  for (int y = h / 16; y < h && filled.size() < 3; y += h / 8)
    for (int x = w / 16; x < w && filled.size() < 3; x += w / 8) {
      const Color32 now = app.Pixel(x, y);
      const std::uint8_t* before = &fresh[4 * (static_cast<std::size_t>(y) * w + x)];
      // Alpha is left out: the colour alone decides whether an earlier fill has reached this
      // pixel.
      const bool untouched = now.r == before[0] && now.g == before[1] && now.b == before[2];
      // The picture's lines may sit in the mask only: a tap there fills nothing.
      const std::size_t at = 4 * (static_cast<std::size_t>(y) * w + x);
      // With a mask as large as the canvas, the pixel's mask value must equal that of the first
      // grid point, which stands for open paper. On a 1024 x 768 canvas that is pixel (64, 48),
      // byte 4 * (48 * 1024 + 64) = 196864. A mask of another size or an empty one rules nothing
      // out.
      const bool open = paint->maskPixels.size() != fresh.size() ||
                        std::equal(paint->maskPixels.begin() + at, paint->maskPixels.begin() + at + 4,
                                   paint->maskPixels.begin() + 4 * (static_cast<std::size_t>(h / 16) * w + w / 16));
      // The three channels add up to at most 765. A grey of 200 reaches 600 and passes, while
      // (199, 200, 200) gives 599 and is skipped as too dark to be paper.
      if (!untouched || !open || now.r + now.g + now.b < 600) continue;
      // Taken before the tap, so that the check below proves one fill makes exactly one undo step.
      const std::size_t steps = undo->StepCount();
      // The number of regions filled so far picks the shade. The two frames between the taps let
      // the new shade become the paint colour before the canvas is touched.
      ASSERT_EQ(app.Play("tapobj " + kShades + shades[filled.size()] + "\nframes 2\ntap " +
                             App::Xy(app.ScreenOf(float(x), float(y))) + "\nframes 2",
                         "fill" + std::to_string(filled.size())),
                "");
      // Compared as text, so a failure prints the channels of both colours.
      EXPECT_EQ(Describe(app.Pixel(x, y)), Describe(paint->paintColor)) << x << ", " << y;
      EXPECT_EQ(undo->StepCount(), steps + 1);
      filled.push_back({x, y});
    }
  ASSERT_EQ(filled.size(), 3u);
  // The fills used different shades, so equal colours would mean that a shade tap was lost or a
  // later fill ran over an earlier region.
  EXPECT_FALSE(app.Pixel(filled[0].first, filled[0].second) == app.Pixel(filled[1].first, filled[1].second));

  // A brush stroke across the picture.
  const std::vector<std::uint8_t> beforeStroke = paint->pixels;
  // The stroke runs for half a second at four fifths of the canvas height, from a tenth to nine
  // tenths of the width. The brush tool is chosen before the family, each with frames to settle.
  ASSERT_EQ(app.Play("tapobj " + kTools + "Brush\nframes 2\ntapobj " + kBrushes + "BrushFamily6\nframes 2\ndrag " +
                         App::Xy(app.ScreenOf(w * 0.1f, h * 0.8f)) + " " + App::Xy(app.ScreenOf(w * 0.9f, h * 0.8f)) +
                         " 0.5\nframes 2",
                     "stroke"),
            "");
  EXPECT_GT(Changed(beforeStroke, paint->pixels), 2000u);

  // A sticker placed, dragged to the lower left and scaled up.
  ASSERT_EQ(app.Play("tapobj " + kTools + "Stickers\nframes 15\ntapobj " + kStickerButtons + "Sticker1\nframes 2",
                     "sticker-placed"),
            "");
  engine::GameObject* holder = app.Find("Canvas/Paint/PaintPanel/StickersHolder");
  ASSERT_TRUE(holder);
  ASSERT_EQ(holder->children().size(), 1u);
  // Borrowed from the holder, so it is valid only while the sticker stays on the canvas.
  engine::GameObject* sticker = holder->children()[0].get();
  // The drag has to start on the sticker to move it, so it begins at the middle of the canvas,
  // where a new sticker is expected.
  ASSERT_EQ(app.Play("drag " + App::Xy(app.ScreenOf(w / 2.f, h / 2.f)) + " " + App::Xy(app.ScreenOf(w / 4.f, h / 4.f)) +
                         " 0.4\nframes 2",
                     "sticker-moved"),
            "");
  // The sticker's world position is compared with a screen point directly, so the test relies on
  // this canvas using screen pixels as its units. One pixel of rounding is allowed.
  const Vector2 moved = sticker->transform()->position().xy(), target = app.ScreenOf(w / 4.f, h / 4.f);
  EXPECT_NEAR(moved.x, target.x, 1.0f);
  EXPECT_NEAR(moved.y, target.y, 1.0f);
  // down and up take a position rather than an object path, so the button's centre is worked out
  // first. Holding it for 0.2 s, about 12 frames, is what makes the sticker grow.
  const std::string scaleUp = App::Xy(app.CentreOf(kStickerTools + "ScaleUp"));
  ASSERT_EQ(app.Play("down " + scaleUp + "\nwait 0.2\nup " + scaleUp + "\nframes 2", "sticker-scaled"), "");
  EXPECT_GT(sticker->transform()->localScale.x, 1.1f);

  // Saved: the dialog, then Store; the picture is in the library with its full-size copy.
  ASSERT_EQ(app.Play("tapobj " + kUi + "Save\nframes 3", "save-dialog"), "");
  ASSERT_TRUE(app.Shown(kSaveDialog));
  ASSERT_EQ(app.Play("press " + kSaveDialog + kButtons + "Store\nframes 2", "stored"), "");
  // This library is built from the folder path alone, so the picture must be found in the folder
  // and not merely in the running app.
  const auto pictures = app::PictureLibrary(fs::path(app.dir.path()) / "pictures").List();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(app.dir.path()) / "pictures" / "full" / (pictures[0].name + ".png")));
  // The message after storing is optional here. If it is up, it is closed and given time to go, so
  // that it does not cover the Home button.
  if (app.Shown(kMessage)) {
    ASSERT_EQ(app.Play("press " + kMessage + kButtons + "ButtonOk\nwait 1.3"), "");
  }

  // Home asks first; yes goes to the main screen.
  ASSERT_EQ(app.Play("tapobj " + kUi + "Home\nwait 0.6", "home-question"), "");
  ASSERT_TRUE(app.Shown(kDialog));
  EXPECT_EQ(app.Text(kDialog + kHeader), "Go to Home Screen?");
  ASSERT_EQ(app.Play("press " + kDialog + kButtons + "ButtonYes\nwait 1.5", "home"), "");
  EXPECT_EQ(app.Scene(), "MainScene");

  // The gallery, where the main screen has one, shows the stored picture first.
  if (app.Find("Canvas/Gallery")) {
    ASSERT_EQ(app.Play("tapobj Canvas/Gallery\nwait 1", "gallery"), "");
    // The picture is looked up by name through all the roots, so the test does not depend on where
    // the gallery keeps it. The check on first keeps the first match.
    engine::GameObject* first = nullptr;
    for (const auto& root : app.eng->activeScene().roots())
      if (!first) first = FindNamed(root.get(), "Picture0");
    ASSERT_TRUE(first) << "no Picture0 in the gallery";
    EXPECT_TRUE(first->activeInHierarchy());
  }
  // Checked at the end, so it covers the URLs of every segment: the list survives the resets in
  // Play.
  EXPECT_TRUE(app.launched.empty());
  EXPECT_TRUE(app.Errors().empty()) << Joined(app.Errors());
}

TEST(Journey, MagicPaintsAPictureAtOnceAndBlankOpensPlainPaper) {
  // Each mode gets its own App, with a new data folder and cleared statics, so Blank cannot
  // inherit the picture that Magic selected.
  for (const std::string mode : {"Magic", "Blank"}) {
    SCOPED_TRACE(mode);
    App app("journey-" + mode);
    ASSERT_TRUE(app.eng->LoadSceneNow("MainScene"));
    ASSERT_EQ(app.Play("wait 0.5\ntapobj " + kModes + mode + "\nwait 1.5", mode), "");
    ASSERT_EQ(app.Scene(), "Gameplay") << "no stop at the picture choice";
    EXPECT_EQ(GlobalVariables::gameMode, mode);
    Tinctor::Tinctor* paint = app.Paint();
    ASSERT_TRUE(paint);
    // Pixels of the canvas and of its mask unlike their first one: none on blank paper.
    auto unlikeFirst = [](const std::vector<std::uint8_t>& px) {
      std::size_t n = 0;
      // Compares each group of four bytes with the first group. Pixels A, A, B give 1, and an
      // empty buffer gives 0, so a canvas without a mask adds nothing.
      for (std::size_t i = 0; i + 3 < px.size(); i += 4) n += !std::equal(px.begin() + i, px.begin() + i + 4, px.begin());
      return n;
    };
    // Added together because the lines may be in either buffer. A pixel that differs in both
    // counts twice, which does not matter for a threshold or for zero.
    const std::size_t differing = unlikeFirst(paint->pixels) + unlikeFirst(paint->maskPixels);
    if (mode == "Magic") {
      ASSERT_TRUE(GlobalVariables::selectedTexture);
      EXPECT_EQ(paint->texWidth, GlobalVariables::selectedTexture->width());
      EXPECT_GT(differing, 1000u) << "the picture's lines are on the canvas or in its mask";
    } else {
      EXPECT_EQ(differing, 0u) << "blank paper is one colour";
    }
    EXPECT_TRUE(app.Errors().empty()) << Joined(app.Errors());
  }
}

// The parts run on one App and in this order, each starting on the screen where the one before
// ended.
TEST(Journey, BackKeyClosesThePopUpFirstThenStepsTowardsHome) {
  App app("journey-back");
  // The splash goes on to the main screen whatever the back key does.
  ASSERT_TRUE(app.eng->LoadSceneNow("Splash"));
  ASSERT_EQ(app.Play("wait 0.5\nkey back\nwait 4", "splash-back"), "");
  EXPECT_EQ(app.Scene(), "MainScene");

  // Main screen: the settings pop-up closes first, then back leaves the app.
  ASSERT_EQ(app.Play("press Canvas/Settings\nwait 0.5", "settings"), "");
  ASSERT_TRUE(app.Shown("Canvas/PopUps/PopUpSettings"));
  ASSERT_EQ(app.Play("key back\nwait 1.5", "settings-back"), "");
  EXPECT_FALSE(app.Shown("Canvas/PopUps/PopUpSettings"));
  EXPECT_EQ(app.Scene(), "MainScene");
  // Play would not do here: its script asks to quit when it finishes, which would hide whether the
  // back key did. After a reset, with back queued by hand, the quit request can come only from the
  // app.
  app.ResetApplication();
  app.eng->input.QueueBack();
  app.Frames(3);
  EXPECT_TRUE(app.eng->application.quitRequested()) << "back on the bare main screen closes the app";

  // Selection: pictures → categories → main screen.
  ASSERT_EQ(app.Play("tapobj " + kModes + "Mandala\nwait 1\ntapobj Canvas/SelectCategory/AnimationHolder/Category0\n"
                     "wait 1.5\nkey back\nwait 1.5",
                     "pictures-back"),
            "");
  EXPECT_EQ(app.Scene(), "Selection");
  EXPECT_TRUE(app.Shown("Canvas/SelectCategory"));
  EXPECT_FALSE(app.Shown("Canvas/SelectMandala"));
  ASSERT_EQ(app.Play("key back\nwait 1.5", "selection-back"), "");
  EXPECT_EQ(app.Scene(), "MainScene");

  // Paint screen: back asks "Go to Home Screen?"; back again is "no"; the save dialog closes on back too.
  ASSERT_EQ(app.Play("tapobj " + kModes + "Blank\nwait 1.5\nkey back\nwait 0.6", "paint-back"), "");
  ASSERT_EQ(app.Scene(), "Gameplay");
  ASSERT_TRUE(app.Shown(kDialog));
  EXPECT_EQ(app.Text(kDialog + kHeader), "Go to Home Screen?");
  // The dialog is still open from the last segment, so this second back answers it instead of
  // asking again.
  ASSERT_EQ(app.Play("key back\nwait 1.5", "paint-back-no"), "");
  EXPECT_FALSE(app.Shown(kDialog));
  EXPECT_EQ(app.Scene(), "Gameplay");
  ASSERT_EQ(app.Play("tapobj " + kUi + "Save\nframes 3", "save-open"), "");
  ASSERT_TRUE(app.Shown(kSaveDialog));
  ASSERT_EQ(app.Play("key back\nwait 1.5", "save-back"), "");
  EXPECT_FALSE(app.Shown(kSaveDialog));
  EXPECT_EQ(app.Scene(), "Gameplay");
  // Asks once more after the refusal, which shows that neither the "no" nor the closed save dialog
  // blocks the way home.
  ASSERT_EQ(app.Play("key back\nwait 0.6\npress " + kDialog + kButtons + "ButtonYes\nwait 1.5", "paint-home"), "");
  EXPECT_EQ(app.Scene(), "MainScene");
  EXPECT_TRUE(app.launched.empty());
  EXPECT_TRUE(app.Errors().empty()) << Joined(app.Errors());
}

// 200 random taps and drags through the real input, fifty on each screen; afterwards the app still answers
// (back, or yes to the home question, reaches the main screen), nothing left the app past the grown-ups'
// question, and nothing was logged as an error. CM_MONKEY_SEED runs another seed.
TEST(Journey, SeededMonkeyRunOverEveryScreen) {
  std::uint32_t seed = 20261230;
  // Text that is not a number becomes 0, which is still a usable seed, and larger values are cut
  // to 32 bits. The trace below prints the seed really used.
  if (const char* s = std::getenv("CM_MONKEY_SEED")) seed = std::uint32_t(std::strtoul(s, nullptr, 10));
  SCOPED_TRACE("monkey seed " + std::to_string(seed) + " (CM_MONKEY_SEED=" + std::to_string(seed) + " replays it)");
  App app("journey-monkey", seed);
  std::mt19937 random(seed);
  // Every draw comes from the one generator, so adding, removing or reordering draws changes the
  // whole run for a given seed. Inside braces the values are drawn from left to right, x before y.
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<std::string> visited;

  for (const char* scene : {"Splash", "MainScene", "Selection", "Gameplay"}) {
    // This screen is loaded directly, with no card tapped on the main screen, so the mode is set
    // by hand.
    if (std::string(scene) == "Gameplay") GlobalVariables::gameMode = "Mandala";
    ASSERT_TRUE(app.eng->LoadSceneNow(scene)) << scene;
    // The script is complete before its first frame runs, so the gestures depend on the seed alone
    // and not on how the app responds.
    std::string script = "frames 2\n";
    for (int i = 0; i < 50; ++i) {
      const Vector2 a{uniform(0, 1280), uniform(0, 720)};
      // About one gesture in three is a drag, the others are taps.
      if (random() % 3 == 0) {
        // The end of the drag is held inside the window: a start at x = 1100 moved by 350 would
        // reach 1450 and becomes 1279.
        const Vector2 b{std::clamp(a.x + uniform(-400, 400), 0.f, 1279.f), std::clamp(a.y + uniform(-300, 300), 0.f, 719.f)};
        script += "drag " + App::Xy(a) + " " + App::Xy(b) + " " + std::to_string(uniform(0.05f, 0.25f)) + "\n";
      } else {
        script += "tap " + App::Xy(a) + "\n";
      }
      // One to four frames between gestures, so some follow before the app has settled from the
      // last one.
      script += "frames " + std::to_string(1 + random() % 4) + "\n";
    }
    // The cap leaves ample room: 50 drags of at most 0.25 s, or 15 frames, make 750 frames, and
    // the pauses add at most 200.
    ASSERT_EQ(app.Play(script, "", 4000), "") << "started on " << scene;
    // The taps may have led to another screen, so the trace records both where each round started
    // and where it ended.
    visited.push_back(std::string(scene) + " -> " + app.Scene());
  }
  SCOPED_TRACE("screens: " + Joined(visited));

  // Still answering: back closes what is open and on the bare main screen closes the app; the paint screen's
  // home question is answered yes and the grown-ups' question closed.
  bool home = false;
  // Twelve steps limit the way home, since one back may close just a single pop-up or leave a
  // single screen.
  for (int step = 0; step < 12 && !home; ++step) {
    ConfirmHome(app);
    // The open gate is closed directly, so the back key below is left for the screen behind it.
    if (auto* gate = app.eng->FindObjectOfType<app::ParentalGate>(true); gate && gate->IsOpen()) gate->Close();
    // Read before back is pressed: the quit counts only if the app was already on the main screen.
    // A step that merely arrives there needs another one.
    const bool onMain = app.Scene() == "MainScene";
    // Clears the quit request left by the finished script or the last step, so the flag read below
    // belongs to this back key.
    app.ResetApplication();
    app.eng->input.QueueBack();
    app.Frames(90);
    home = onMain && app.eng->application.quitRequested();
  }
  EXPECT_TRUE(home) << "stuck on " << app.Scene();
  EXPECT_TRUE(app.launched.empty()) << "left the app for " << Joined(app.launched);
  EXPECT_TRUE(app.Errors().empty()) << Joined(app.Errors());
}
