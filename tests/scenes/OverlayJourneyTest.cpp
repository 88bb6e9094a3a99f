// Journeys through the real scenes with the ad services of a normal start: the back key and taps while
// something lies over the screen (an ad, a closing pop-up, a side menu, a zoomed picture).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "ads/Admanager.h"
#include "ads/AdsManager.h"
#include "app/GlobalVariables.h"
#include "engine/bridge/DesktopAdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Text.h"
#include "paint/StickerSelection.h"
#include "paint/Tinctor.h"
#include "scenes/AdServices.h"
#include "scenes/Scenes.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/SubMenusController.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kUi = "Canvas/UI/AnimationHolder/";
const std::string kTools = "Canvas/SubMenus/Tools/";
const std::string kShades = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/";
const std::string kPalettes = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Palettes/Strip/";
const std::string kDialog = "Canvas/PopUps/PopUpDialog";
const std::string kMessage = "Canvas/PopUps/PopUpMessage";
const std::string kSaveDialog = "Canvas/PopUps/PopUpDialogSavePicture";
const std::string kButtons = "/AnimationHolder/Body/ButtonsHolder/";
const std::string kHeader = "/AnimationHolder/Body/HeaderHolder/TextHeader";
const std::string kInterstitial = "Admanager/Interstitial";
const std::string kVideo = "Admanager/RewardedVideo";

// The app as it starts (the ad services from the offline defaults, then the paint screen) in a headless
// engine with the real renderer and fixed 1/60 s frames, on a fresh data folder.
struct AppWithAds {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  fs::path artifacts;
  int shots = 0;

  explicit AppWithAds(const std::string& artifactFolder, int width = 1280, int height = 720) {
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
    AdsManager::unlockingInProgress = false;
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture = nullptr;
    GlobalVariables::shadesLockIndices.fill(GlobalVariables::DefaultShadeRow());
    SubMenusController::StickerMode = false;
    Tinctor::StickerSelection::currentSticker = nullptr;
    ColorsPositionUpdate::targetUpdated = false;
    engine::EngineOptions options{.scene = "Gameplay", .headless = true, .width = width, .height = height,
                                  .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str(), .seed = 7};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    scenes::RegisterScenes(*eng);
    scenes::AddAdServices(*eng);
    EXPECT_TRUE(eng->LoadSceneNow("Gameplay"));
    artifacts = fs::path(CM_BINARY_DIR) / "test-artifacts" / artifactFolder;
    std::error_code ec;
    fs::create_directories(artifacts, ec);
  }
  ~AppWithAds() {
    eng.reset();
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
  }

  // Plays the segment, then a screenshot named after it when a name is given. A finished script quits a
  // headless run, so each segment starts from a fresh application state.
  void Play(const std::string& script, const std::string& name = "") {
    Fresh();
    std::string text = script + "\nframes 1\n";
    if (!name.empty()) {
      char prefix[8];
      std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
      text += "screenshot " + (artifacts / (prefix + name + ".png")).string() + "\n";
    }
    std::string error;
    auto commands = engine::ParseScript(text, error);
    ASSERT_TRUE(commands) << error;
    eng->SetScript(*commands);
    for (int i = 0; i < 3000 && !eng->application.quitRequested(); ++i) eng->Frame();
    ASSERT_TRUE(eng->application.quitRequested()) << name << ": the script did not finish";
    ASSERT_EQ(eng->application.exitCode, 0) << name;
  }
  void Fresh() {
    eng->application = engine::Application{};
    eng->application.persistentDataPath = dir.str();
  }
  // The back key outside a script, so that a quit it asks for is the app's own.
  void Back(int frames = 3) {
    Fresh();
    eng->input.QueueBack();
    for (int i = 0; i < frames; ++i) eng->Frame();
  }
  bool Quit() const { return eng->application.quitRequested(); }
  std::string Scene() const { return eng->activeScene().name(); }
  engine::GameObject* Find(const std::string& path) const { return eng->Find(path); }
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  Tinctor::Tinctor* Paint() const {
    engine::GameObject* p = Find("Canvas/Paint/PaintPanel");
    return p ? p->GetComponent<Tinctor::Tinctor>() : nullptr;
  }
  // The screen rectangle of an object, origin bottom-left.
  engine::Rect ScreenRect(const std::string& path) const {
    const auto corners = Find(path)->rectTransform()->GetWorldCorners();
    const engine::CameraView view = engine::Camera::MainView(*eng);
    const engine::Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The screen point over the middle of canvas pixel (x, y).
  engine::Vector2 ScreenOf(float x, float y) const {
    engine::GameObject* panel = Find("Canvas/Paint/PaintPanel");
    const Tinctor::Tinctor* t = Paint();
    const engine::Rect r = panel->rectTransform()->rect();
    const engine::Vector3 local{r.x + (x + 0.5f) / t->texWidth * r.width,
                                r.y + (y + 0.5f) / t->texHeight * r.height, 0};
    return engine::Camera::MainView(*eng).WorldToScreenPoint(panel->transform()->TransformPoint(local)).xy();
  }
  static std::string Xy(engine::Vector2 p) {
    std::ostringstream s;
    s.precision(9);
    s << p.x << " " << p.y;
    return s.str();
  }
  // Home, then yes: the interstitial of the way home shows over the main screen.
  void HomeThroughTheInterstitial(const std::string& name) {
    Play("wait 0.5\ntapobj " + kUi + "Home\nwait 0.6\npress " + kDialog + kButtons + "ButtonYes\nwait 1.5", name);
  }
};

}  // namespace

TEST(OverlayJourney, BackOnTheInterstitialClosesTheAdAndNothingBehindIt) {
  AppWithAds app("overlay-interstitial-back");
  app.HomeThroughTheInterstitial("interstitial");
  ASSERT_EQ(app.Scene(), "MainScene");
  ASSERT_TRUE(app.Shown(kInterstitial));
  app.Back();
  EXPECT_FALSE(app.Quit()) << "the key reached the main screen behind the ad";
  EXPECT_FALSE(app.Shown(kInterstitial));
  EXPECT_EQ(app.Scene(), "MainScene");
  app.Back();
  EXPECT_TRUE(app.Quit()) << "with the ad closed, back on the main screen leaves the app";
}

TEST(OverlayJourney, BackDuringARewardedVideoLeavesNoQuestionBehindIt) {
  AppWithAds app("overlay-video-back");
  app.Play("wait 0.5\npress " + kPalettes + "Palette7\nframes 2\ntapobj " + kShades + "Shade4/Lock\nwait 0.5", "video");
  ASSERT_TRUE(app.Shown(kVideo));
  app.Back(30);
  EXPECT_FALSE(app.Shown(kVideo)) << "back closes the video";
  EXPECT_FALSE(app.Shown(kDialog)) << "nothing behind the video reacted";
  EXPECT_TRUE(app.Shown(kShades + "Shade4/Lock")) << "a video left early unlocks nothing";
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  app.Back(30);
  EXPECT_TRUE(app.Shown(kDialog));
  EXPECT_EQ(app.Text(kDialog + kHeader), "Go to Home Screen?");
}

// The sticker panel closes first (back to the tool used before it), then the zoomed picture, then the
// key asks about going home.
TEST(OverlayJourney, BackClosesTheSidePanelAndTheZoomBeforeAskingAboutHome) {
  AppWithAds app("overlay-side-menus");
  app.Play("wait 0.5\ntapobj " + kTools + "Brush\nframes 2\ntapobj " + kTools + "Stickers\nwait 0.5", "stickers");
  ASSERT_TRUE(SubMenusController::StickerMode);
  app.Back(30);
  EXPECT_FALSE(SubMenusController::StickerMode);
  EXPECT_FALSE(app.Shown(kDialog));
  EXPECT_TRUE(app.Shown(kTools + "Brush/Selected")) << "the brush, used before the stickers, is the tool again";
  EXPECT_NE(app.Paint()->drawMode, Tinctor::DrawMode::FloodFill);

  engine::RectTransform* canvas = app.Find("Canvas/Paint/PaintPanel")->rectTransform();
  canvas->localScale = {2, 2, 1};
  canvas->localPosition = {100, -50, 0};
  app.Back();
  EXPECT_FLOAT_EQ(canvas->localScale.x, 1);
  EXPECT_FLOAT_EQ(canvas->localPosition.x, 0);
  EXPECT_FALSE(app.Shown(kDialog));

  app.Back(30);
  EXPECT_TRUE(app.Shown(kDialog));
  EXPECT_EQ(app.Text(kDialog + kHeader), "Go to Home Screen?");
}

// A pop-up that has started to close lets the next tap through while it plays its hide: Home right after
// "OK" on "Saved!", and a fill right after "No".
TEST(OverlayJourney, TapsRightAfterAPopUpClosesReachTheScreen) {
  AppWithAds app("overlay-closing-taps");
  app.Play("wait 0.5\ntapobj " + kUi + "Save\nframes 3\npress " + kSaveDialog + kButtons + "Store\nwait 0.5", "saved");
  ASSERT_TRUE(app.Shown(kMessage));
  ASSERT_EQ(app.Text(kMessage + kHeader), "Saved!");
  app.Play("tapobj " + kMessage + kButtons + "ButtonOk\nwait 0.3\ntapobj " + kUi + "Home\nframes 2", "home-after-ok");
  EXPECT_TRUE(app.Shown(kMessage)) << "the message still plays its hide";
  EXPECT_TRUE(app.Shown(kDialog)) << "Home answered 0.3 s after OK";

  Tinctor::Tinctor* paint = app.Paint();
  const int x = paint->texWidth / 2, y = paint->texHeight / 8;
  const std::uint8_t* before = &paint->pixels[4 * (static_cast<std::size_t>(y) * paint->texWidth + x)];
  const engine::Color32 was{before[0], before[1], before[2], before[3]};
  app.Play("wait 0.6\ntapobj " + kDialog + kButtons + "ButtonNo\nwait 0.3\ntap " + AppWithAds::Xy(app.ScreenOf(x, y)) +
               "\nframes 3",
           "fill-after-no");
  EXPECT_TRUE(app.Shown(kDialog)) << "the dialog still plays its hide";
  const std::uint8_t* now = &paint->pixels[4 * (static_cast<std::size_t>(y) * paint->texWidth + x)];
  EXPECT_FALSE(now[0] == was.r && now[1] == was.g && now[2] == was.b) << "the fill 0.3 s after No was lost";
}

// At 4:3 and a wide 20:9 the ad covers the whole screen, its close button lies whole on it, and taps
// at the screen's edges reach nothing underneath.
TEST(OverlayJourney, TheInterstitialCoversEveryShapeAndClosesByItsButton) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1024, 768}, {2400, 1080}}) {
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    SCOPED_TRACE(size);
    AppWithAds app("overlay-ad-shapes", shape.width, shape.height);
    app.HomeThroughTheInterstitial("interstitial-" + size);
    ASSERT_TRUE(app.Shown(kInterstitial));
    const engine::Rect ad = app.ScreenRect(kInterstitial);
    EXPECT_LE(ad.x, 0);
    EXPECT_GE(ad.x + ad.width, shape.width);
    const engine::Rect close = app.ScreenRect(kInterstitial + "/CloseButton");
    EXPECT_GE(close.x, 0);
    EXPECT_LE(close.x + close.width, shape.width);
    EXPECT_LE(close.y + close.height, shape.height);
    EXPECT_GE(close.height, 80 * shape.height / 720.0f);

    // "My pictures" sits at the main screen's left edge, beside a panel as wide as the reference area.
    const engine::Rect gallery = app.ScreenRect("Canvas/Gallery");
    const std::string w = std::to_string(shape.width - 4), h = std::to_string(shape.height - 4);
    app.Play("tap " + AppWithAds::Xy({gallery.x + gallery.width / 2, gallery.y + gallery.height / 2}) +
             "\ntap 4 4\ntap " + w + " 4\ntap 4 " + h + "\nwait 0.5");
    EXPECT_EQ(app.Scene(), "MainScene") << "a tap beside the ad opened the pictures";
    EXPECT_FALSE(app.Shown("Canvas/PopUps/PopUpSettings"));
    ASSERT_TRUE(app.Shown(kInterstitial));
    app.Play("tapobj " + kInterstitial + "/CloseButton\nwait 0.5", "closed-" + size);
    EXPECT_FALSE(app.Shown(kInterstitial));
    EXPECT_EQ(app.Scene(), "MainScene");
  }
}
