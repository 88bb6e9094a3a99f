#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "paint/StickerSelection.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "scenes/Scenes.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/PaintSetUp.h"
#include "screen/PinchZoom.h"
#include "screen/StickersController.h"
#include "screen/SubMenusController.h"
#include "support/SceneFixture.h"

namespace gameplay_test {

using engine::Color32;
using engine::Vector2;

inline const std::string kShades = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Shades/";
inline const std::string kPalettes = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Palettes/Strip/";
inline const std::string kBrushes = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/Brushes/";
inline const std::string kBrushSize = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/BrushControls/BrushSize";
inline const std::string kStickerButtons = "Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/";
inline const std::string kStickerTools = "Canvas/SubMenus/Stickers/AnimationHolder/";
inline const std::string kTools = "Canvas/SubMenus/Tools/";
inline const std::string kUi = "Canvas/UI/AnimationHolder/";

// The colour of the paper before anything is painted on it.
inline constexpr Color32 kPaper{229, 226, 174, 255};

// A script line tapping the object at path.
inline std::string Tap(const std::string& path) { return "tapobj " + path + "\n"; }

// The undo button, and the second the menus keep it busy afterwards.
inline std::string Undo() { return "tapobj " + kUi + "Undo\nwait 1.1\n"; }

// How many pixels differ between two RGBA buffers of the same size.
inline std::size_t Changed(const Tinctor::Bytes& a, const Tinctor::Bytes& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++n;
  return n;
}

// The class-wide state a previous test (or scene) may have left.
inline void ResetClassState(const std::string& mode) {
  GlobalVariables::gameMode = mode;
  GlobalVariables::selectedTexture = nullptr;
  GlobalVariables::colorToUnlock = GlobalVariables::shadeToUnlock = GlobalVariables::stickerToUnlock = 0;
  SubMenusController::StickerMode = false;
  Tinctor::StickerSelection::currentSticker = nullptr;
  ColorsPositionUpdate::targetUpdated = false;
}

// The "Gameplay" scene in a headless engine with the real renderer (1280 x 720, fixed 1/60 s frames), driven
// by script segments; each segment ends with a screenshot kept under the build tree as a test artefact.
struct GameplayRun {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  engine::GameObject* panel = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  SubMenusController* menus = nullptr;
  PaintSetUp* setUp = nullptr;
  StickersController* stickers = nullptr;
  PinchZoom* zoom = nullptr;
  std::filesystem::path artifacts;
  int shots = 0;

  // mode: the game mode chosen before the screen opens ("" as when started directly).
  int width = 1280, height = 720;

  explicit GameplayRun(const std::string& artifactFolder, const std::string& mode = "", int screenWidth = 1280,
                       int screenHeight = 720)
      : width(screenWidth), height(screenHeight) {
    ResetClassState(mode);
    engine::EngineOptions options{.scene = "Gameplay", .headless = true, .width = screenWidth, .height = screenHeight,
                                  .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()};
    std::unique_ptr<engine::Platform> platform = engine::SdlPlatform::Create(options);
    EXPECT_TRUE(platform) << "no headless renderer";
    eng = std::make_unique<engine::Engine>(options, std::move(platform));
    eng->application.persistentDataPath = dir.str();
    scenes::RegisterScenes(*eng);
    EXPECT_TRUE(eng->LoadSceneNow("Gameplay"));
    panel = eng->Find("Canvas/Paint/PaintPanel");
    if (panel) {
      paint = panel->GetComponent<Tinctor::Tinctor>();
      undo = panel->GetComponent<Tinctor::PaintUndoManager>();
      zoom = panel->GetComponent<PinchZoom>();
    }
    if (auto* g = eng->Find("Canvas/SubMenus")) menus = g->GetComponent<SubMenusController>();
    if (auto* g = eng->Find("PaintSetUpManager")) setUp = g->GetComponent<PaintSetUp>();
    if (auto* g = eng->Find("Canvas/Paint/PaintPanel/StickersHolder")) stickers = g->GetComponent<StickersController>();
    artifacts = std::filesystem::path(CM_BINARY_DIR) / "test-artifacts" / artifactFolder;
    std::error_code ec;
    std::filesystem::create_directories(artifacts, ec);
    eng->Frame();  // start-up: buffers, paper, menus
  }

  bool Ready() const { return eng && panel && paint && undo && menus && setUp && stickers && zoom; }

  engine::GameObject* Find(const std::string& path) const { return eng->Find(path); }
  template <typename T>
  T* Get(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  // The screen point over the middle of canvas pixel (x, y), through the canvas's transform and the camera.
  Vector2 ScreenOf(float x, float y) const {
    const engine::Rect r = panel->rectTransform()->rect();
    const engine::Vector3 local{r.x + (x + 0.5f) / paint->texWidth * r.width,
                                r.y + (y + 0.5f) / paint->texHeight * r.height, 0};
    return engine::Camera::MainView(*eng).WorldToScreenPoint(panel->transform()->TransformPoint(local)).xy();
  }
  static std::string Xy(Vector2 p) {
    std::ostringstream s;
    s.precision(9);
    s << p.x << " " << p.y;
    return s.str();
  }
  std::string At(float x, float y) const { return Xy(ScreenOf(x, y)); }
  std::string Drag(float x0, float y0, float x1, float y1, float seconds) const {
    return "drag " + At(x0, y0) + " " + At(x1, y1) + " " + std::to_string(seconds) + "\n";
  }
  // The screen rectangle of an object, origin bottom-left.
  engine::Rect ScreenRect(engine::GameObject* g) const { return testing_support::ScreenRect(*eng, g); }
  Vector2 CentreOf(const std::string& path) const {
    const engine::Rect r = ScreenRect(Find(path));
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  // Plays the segment to its end, then a screenshot named after it.
  void Run(const std::string& script, const std::string& name) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", shots++);
    const std::string shot = (artifacts / (prefix + name + ".png")).string();
    const std::string error = testing_support::PlayScriptSegment(*eng, dir.str(), script, shot, 3000);
    ASSERT_TRUE(error.empty()) << name << ": " << error;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame();
  }

  Color32 Pixel(int x, int y) const {
    const std::uint8_t* p = &paint->pixels[4 * (static_cast<std::size_t>(y) * paint->texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  std::size_t PlacedStickers() const {
    return Find("Canvas/Paint/PaintPanel/StickersHolder")->children().size();
  }
  engine::GameObject* Sticker(std::size_t i) const {
    return Find("Canvas/Paint/PaintPanel/StickersHolder")->children()[i].get();
  }
};

inline std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

}  // namespace gameplay_test
