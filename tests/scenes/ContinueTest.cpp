// "Continue" on the main screen brings back the painting that was on the paint screen when the child left it:
// the same pixels, the same stickers, drawn in the same place, whatever the child did on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "app/PaintingResume.h"
#include "app/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "paint/StickerSelection.h"
#include "paint/Tinctor.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/SubMenusController.h"
#include "scenes/Scenes.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Vector2;

const std::string kModes = "Canvas/Modes/Content/";
const std::string kDialog = "Canvas/PopUps/PopUpDialog";
const std::string kYes = kDialog + "/AnimationHolder/Body/ButtonsHolder/ButtonYes";
const std::string kHome = "Canvas/UI/AnimationHolder/Home";

// What the child sees of a painting: the canvas pixels, and each sticker's picture and place.
struct Painting {
  std::vector<std::uint8_t> pixels;
  std::vector<std::string> stickers;
  engine::Rect canvasOnScreen{};  // where the canvas is drawn, when compared
};

std::string Describe(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// The app on a fresh data folder, headless at the given size with fixed 1/60 s frames.
struct App {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  int width, height;

  App(int w, int h, std::uint32_t seed = 7) : width(w), height(h) {
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture = nullptr;
    PaintingResume::paintingToResume = nullptr;
    SubMenusController::StickerMode = false;
    Tinctor::StickerSelection::currentSticker = nullptr;
    ColorsPositionUpdate::targetUpdated = false;
    engine::EngineOptions options{.headless = true, .width = w, .height = h, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = seed};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    Reset();
    scenes::RegisterScenes(*eng);
  }
  void Reset() {
    eng->application = engine::Application{};
    eng->application.persistentDataPath = dir.str();
    eng->application.SetUrlLauncher([](const std::string&) { return true; });
  }
  // Runs after every frame of Play.
  std::function<void()> afterFrame;

  // Plays a script to its end; returns what went wrong, if anything.
  std::string Play(const std::string& script, int maxFrames = 6000) {
    Reset();
    std::string error;
    auto commands = engine::ParseScript(script + "\nframes 1\n", error);
    if (!commands) return "script: " + error;
    eng->SetScript(*commands);
    for (int i = 0; i < maxFrames && !eng->application.quitRequested(); ++i) {
      eng->Frame();
      if (afterFrame) afterFrame();
    }
    if (!eng->application.quitRequested()) return "not finished within " + std::to_string(maxFrames) + " frames";
    return eng->application.exitCode == 0 ? "" : "exit code " + std::to_string(eng->application.exitCode);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame();
  }
  std::string Scene() const { return eng->activeScene().name(); }
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  bool Press(const std::string& path) {
    engine::GameObject* g = eng->Find(path);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    return b && b->Press();
  }
  static std::string Xy(Vector2 p) {
    std::ostringstream s;
    s.precision(9);
    s << p.x << " " << p.y;
    return s.str();
  }
  engine::GameObject* Panel() const { return eng->Find("Canvas/Paint/PaintPanel"); }
  engine::Rect ScreenRect(engine::GameObject* g) const { return testing_support::ScreenRect(*eng, g); }
  // A screen point over the canvas, at fractions of its width and height.
  std::string OnCanvas(float fx, float fy) const {
    const engine::Rect r = ScreenRect(Panel());
    return Xy({r.x + fx * r.width, r.y + fy * r.height});
  }
  Painting Now() const {
    Painting p;
    engine::GameObject* panel = Panel();
    auto* paint = panel->GetComponent<Tinctor::Tinctor>();
    p.pixels = paint->pixels;
    if (engine::GameObject* holder = eng->Find("Canvas/Paint/PaintPanel/StickersHolder"))
      for (const auto& s : holder->children()) {
        if (!s->activeSelf()) continue;
        const auto* image = s->GetComponent<engine::UIImage>();
        const engine::Transform* t = s->transform();
        std::ostringstream line;
        line.precision(4);
        line << (image && image->sprite && image->sprite->texture ? image->sprite->texture->name : "?") << " at "
             << t->localPosition.x << ", " << t->localPosition.y << " scale " << t->localScale.x << " turn "
             << t->localRotation.EulerZ();
        p.stickers.push_back(line.str());
      }
    p.canvasOnScreen = ScreenRect(panel);
    return p;
  }
  // Home, then "Yes" on "Go to Home Screen?", and on to the main screen.
  std::string GoHome() {
    if (Scene() != "Gameplay") return "not on the paint screen";
    if (!Press(kHome)) return "no home button";
    Frames(2);
    if (!Press(kYes)) return "no home question";
    if (std::string error = Play("wait 2.5"); !error.empty()) return error;
    // The rate prompt may greet the arrival; the back key closes it.
    return Shown("Canvas/PopUps/PopUpRate") ? Play("key back\nwait 1.5") : "";
  }
};

std::size_t PixelsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
  return n;
}

void ExpectSamePainting(const Painting& left, const Painting& back) {
  EXPECT_EQ(PixelsDiffering(left.pixels, back.pixels), 0u) << "of " << left.pixels.size() / 4 << " pixels";
  EXPECT_EQ(Describe(left.stickers), Describe(back.stickers));
}

std::string Describe(engine::Rect r) {
  std::ostringstream s;
  s << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
  return s.str();
}

TEST(Continue, BringsBackThePictureLeftLastEvenWhenItWasLeftUntouched) {
  App app(1280, 720);
  ASSERT_TRUE(app.eng->LoadSceneNow("MainScene"));
  ASSERT_EQ(app.Play("wait 0.5\ntapobj " + kModes + "Magic\nwait 1.5"), "");
  ASSERT_EQ(app.Scene(), "Gameplay");
  const engine::Rect fresh = app.Now().canvasOnScreen;
  ASSERT_EQ(app.Play("tap " + app.OnCanvas(0.3f, 0.4f) + "\nwait 0.3\ntap " + app.OnCanvas(0.6f, 0.7f) + "\nwait 0.3"),
            "");
  ASSERT_EQ(app.GoHome(), "");
  ASSERT_EQ(app.Scene(), "MainScene");

  ASSERT_EQ(app.Play("tapobj " + kModes + "Mandala\nwait 1\ntapobj Canvas/SelectCategory/AnimationHolder/Category2\n"
                     "wait 1.5\ntapobj Canvas/SelectMandala/View/Pictures/Mandala\nwait 1.5"),
            "");
  ASSERT_EQ(app.Scene(), "Gameplay");
  const Painting left = app.Now();
  ASSERT_EQ(app.GoHome(), "");
  ASSERT_TRUE(app.Shown("Canvas/Continue"));
  ASSERT_EQ(app.Play("tapobj Canvas/Continue\nwait 1.5"), "");
  ASSERT_EQ(app.Scene(), "Gameplay");
  const Painting back = app.Now();
  ExpectSamePainting(left, back);
  EXPECT_EQ(Describe(back.canvasOnScreen), Describe(fresh)) << "a continued painting is drawn where a new one is";
}

// A small child at play: taps, drags and holds anywhere, and the back key now and then.
std::string ChildPlay(std::mt19937& random, int width, int height, int actions) {
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::string script;
  for (int i = 0; i < actions; ++i) {
    const Vector2 a{uniform(0, float(width)), uniform(0, float(height))};
    const unsigned kind = random() % 10;
    if (kind < 5) {
      script += "tap " + App::Xy(a) + "\n";
    } else if (kind < 8) {
      const Vector2 b{std::clamp(a.x + uniform(-400, 400), 0.f, width - 1.f),
                      std::clamp(a.y + uniform(-300, 300), 0.f, height - 1.f)};
      script += "drag " + App::Xy(a) + " " + App::Xy(b) + " " + std::to_string(uniform(0.05f, 0.4f)) + "\n";
    } else if (kind < 9) {
      script += "down " + App::Xy(a) + "\nwait " + std::to_string(uniform(0.3f, 1.0f)) + "\nup " + App::Xy(a) + "\n";
    } else {
      script += "key back\n";
    }
    script += "frames " + std::to_string(1 + random() % 10) + "\n";
  }
  return script;
}

// Back to the main screen from wherever play ended: the back key closes what is open, "Yes" answers the home
// question and the grown-ups' gate is closed.
bool BackToMain(App& app) {
  for (int step = 0; step < 20; ++step) {
    if (auto* gate = app.eng->FindObjectOfType<app::ParentalGate>(true); gate && gate->IsOpen()) gate->Close();
    if (app.Scene() == "MainScene" && !app.Shown("Canvas/PopUps/PopUpRate") && !app.Shown("Canvas/PopUps/PopUpSettings"))
      return true;
    if (app.Scene() == "Gameplay" && app.Shown(kDialog) && app.Press(kYes)) {
      app.Play("wait 2.5");
      continue;
    }
    app.Play("key back\nwait 1.5");
  }
  return false;
}

TEST(Continue, RandomPlayAlwaysComesBackToThePaintingLeft) {
  std::uint32_t seed = 20260101;
  if (const char* s = std::getenv("CM_MONKEY_SEED")) seed = std::uint32_t(std::strtoul(s, nullptr, 10));
  SCOPED_TRACE("seed " + std::to_string(seed) + " (CM_MONKEY_SEED=" + std::to_string(seed) + " replays it)");
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    App app(w, h, seed);
    std::mt19937 random(seed);
    // The painting on the paint screen after its latest frame: the one the child left when the screen goes.
    std::optional<Painting> left;
    std::optional<engine::Rect> fresh;
    app.afterFrame = [&] {
      if (app.Scene() == "Gameplay" && app.Panel()) left = app.Now();
    };
    ASSERT_TRUE(app.eng->LoadSceneNow("MainScene"));
    ASSERT_EQ(app.Play("wait 0.5"), "");
    int continued = 0;
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_TRUE(BackToMain(app)) << "stuck on " << app.Scene();
      const unsigned choice = random() % 5;
      if (left && (choice < 2 || round == 4)) {
        const Painting before = *left;
        ASSERT_TRUE(app.Shown("Canvas/Continue")) << "a painting was left, so there is one to continue";
        ASSERT_EQ(app.Play("tapobj Canvas/Continue\nwait 1.5"), "");
        ASSERT_EQ(app.Scene(), "Gameplay");
        const Painting back = app.Now();
        ExpectSamePainting(before, back);
        EXPECT_EQ(Describe(back.canvasOnScreen), Describe(*fresh)) << "drawn where a new painting is";
        ++continued;
      } else {
        const char* mode = choice == 3 ? "Blank" : "Magic";
        ASSERT_EQ(app.Play(std::string("tapobj ") + kModes + mode + "\nwait 1.5"), "");
        ASSERT_EQ(app.Scene(), "Gameplay");
        if (!fresh) fresh = app.Now().canvasOnScreen;
        // Now and then a picture is opened and left at once.
        if (choice == 4) continue;
      }
      ASSERT_EQ(app.Play(ChildPlay(random, w, h, 12)), "");
    }
    EXPECT_GE(continued, 2);
  }
}

}  // namespace
