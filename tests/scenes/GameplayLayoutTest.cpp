// The paint screen as a child meets it: big canvas, big controls that the real hit test reaches, nothing on top
// of anything else, and the screen's opening state.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "LayoutFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Color32;
using engine::Rect;
using gameplay_test::GameplayRun;

using layout_test::Apart;

bool Reachable(GameplayRun& run, engine::GameObject* g) { return layout_test::Reachable(*run.eng, g); }

std::vector<std::string> Numbered(const std::string& prefix, const std::string& name, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + name + std::to_string(i));
  return out;
}

// The controls each mode shows; palettes and stickers scroll, so they are checked at every strip position.
std::vector<std::string> Always() {
  using namespace gameplay_test;
  return {kTools + "Fill", kTools + "Brush", kTools + "Eraser", kTools + "Stickers", "Canvas/SubMenus/Delete", kUi + "Home",
          kUi + "Undo", kUi + "Save"};
}

std::vector<std::string> ColourControls(bool brush) {
  using namespace gameplay_test;
  std::vector<std::string> out = Numbered(kShades, "Shade", 10);
  out.push_back("Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/PaletteLeft");
  out.push_back("Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/PaletteRight");
  if (brush) {
    for (const std::string& b : Numbered(kBrushes, "BrushFamily", 12)) out.push_back(b);
    out.push_back(kBrushSize);
  }
  return out;
}

std::vector<std::string> StickerTools() {
  using namespace gameplay_test;
  std::vector<std::string> out;
  for (const char* n : {"ScaleDown", "ScaleUp", "RotateLeft", "RotateRight", "DeleteSticker", "Done"})
    out.push_back(kStickerTools + n);
  return out;
}

using layout_test::Shape;

// Every listed control is at least 80 x 80 reference pixels, whole on the screen, reachable and apart from the
// others; where the screen is wide enough for the panel beside the canvas, apart from the canvas window too.
void ExpectUsable(GameplayRun& run, const std::vector<std::string>& paths, const Rect& window, bool besideCanvas) {
  const float w = static_cast<float>(run.width), h = static_cast<float>(run.height);
  const float perRef = h / 720;
  std::vector<Rect> placed;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* g = run.Find(path);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->activeInHierarchy());
    const Rect r = run.ScreenRect(g);
    EXPECT_GE(r.width, 80 * perRef - 0.01f);
    EXPECT_GE(r.height, 80 * perRef - 0.01f);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w + 0.01f && r.y + r.height <= h + 0.01f);
    EXPECT_TRUE(Reachable(run, g));
    if (besideCanvas) {
      EXPECT_TRUE(Apart(r, window));
    }
    for (const Rect& other : placed) EXPECT_TRUE(Apart(r, other));
    placed.push_back(r);
  }
}

class GameplayShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(GameplayShapes, ABigCanvasAndControlsThatAreBigReachableAndApartInEveryMode) {
  const Shape shape = GetParam();
  GameplayRun run("gameplay-layout-" + std::to_string(shape.width) + "x" + std::to_string(shape.height), "",
                  shape.width, shape.height);
  ASSERT_TRUE(run.Ready());
  run.Run("frames 2\n", "fill-mode");
  const Rect window = run.ScreenRect(run.panel);
  EXPECT_NEAR(window.width, window.height, 0.01f);
  const float aspect = static_cast<float>(shape.width) / shape.height;
  // Up to 16:9 the canvas takes more than half the screen; wider screens keep it as tall as the screen allows.
  if (aspect <= 16.0f / 9 + 0.01f)
    EXPECT_GE(window.width * window.height, 0.55f * shape.width * shape.height);
  else
    EXPECT_GE(window.height, 0.98f * shape.height);
  const bool beside = aspect >= 16.0f / 9 - 0.01f;

  std::vector<std::string> fill = Always();
  for (const std::string& c : ColourControls(false)) fill.push_back(c);
  ExpectUsable(run, fill, window, beside);
  // The hidden brush controls take no taps meant for what lies under them.
  EXPECT_FALSE(Reachable(run, run.Find(gameplay_test::kBrushes + "BrushFamily0")));

  // Every palette can be reached at one end of the strip or the other, or on the way.
  std::set<int> palettes;
  for (int press = 0; press <= 4; ++press) {
    for (int p = 0; p < 12; ++p) {
      engine::GameObject* g = run.Find(gameplay_test::kPalettes + "Palette" + std::to_string(p));
      if (!Reachable(run, g)) continue;
      palettes.insert(p);
      const Rect r = run.ScreenRect(g);
      EXPECT_GE(r.width, 80 * shape.height / 720.0f - 0.01f);
      if (beside) {
        EXPECT_TRUE(Apart(r, window));
      }
    }
    run.Run("tapobj Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/PaletteRight\nframes 20\n", "palettes-moved");
  }
  EXPECT_EQ(palettes.size(), 12u);

  run.Run("tapobj " + gameplay_test::kTools + "Brush\nframes 20\n", "brush-mode");
  std::vector<std::string> brush = Always();
  for (const std::string& c : ColourControls(true)) brush.push_back(c);
  ExpectUsable(run, brush, window, beside);

  run.Run("tapobj " + gameplay_test::kTools + "Stickers\nframes 20\n", "sticker-mode");
  std::vector<std::string> sticker = Always();
  for (const std::string& c : StickerTools()) sticker.push_back(c);
  ExpectUsable(run, sticker, window, beside);
  EXPECT_FALSE(run.Find(gameplay_test::kShades + "Shade0")->activeInHierarchy());

  // The sticker buttons scroll; each is reachable, at least 80 x 80 and clear of the tools, somewhere on the way.
  auto* scroll = run.Get<engine::ScrollRect>("Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons");
  ASSERT_TRUE(scroll);
  std::set<int> stickers;
  for (float at : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    scroll->SetVerticalNormalizedPosition(at);
    scroll->StopMovement();
    run.Frames(2);
    for (int i = 0; i < 65; ++i) {
      engine::GameObject* g = run.Find(gameplay_test::kStickerButtons + "Sticker" + std::to_string(i));
      if (!Reachable(run, g)) continue;
      stickers.insert(i);
      const Rect r = run.ScreenRect(g);
      EXPECT_GE(r.width, 80 * shape.height / 720.0f - 0.01f);
      if (beside) {
        EXPECT_TRUE(Apart(r, window));
      }
      for (const std::string& tool : StickerTools()) EXPECT_TRUE(Apart(r, run.ScreenRect(run.Find(tool))));
    }
  }
  EXPECT_EQ(stickers.size(), 65u);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, GameplayShapes, ::testing::ValuesIn(layout_test::kShapes),
                         [](const auto& info) { return layout_test::ShapeName(info.param); });

// Started directly, the screen opens "Mandala" on the first picture: fresh paper, the drawing's lines over the
// paint, the fill bucket in light pink, palette 0 with the overlays of the lock tables, the fill tool marked.
TEST(GameplayLayout, OpensOnMandalaWithTheFillBucketAndTheLockTablesOverlays) {
  GameplayRun run("gameplay-start");
  ASSERT_TRUE(run.Ready());
  EXPECT_EQ(GlobalVariables::gameMode, "Mandala");
  ASSERT_TRUE(GlobalVariables::selectedTexture);
  EXPECT_EQ(run.paint->texWidth, 1024);
  EXPECT_EQ(run.paint->texHeight, 1024);
  EXPECT_EQ(run.Pixel(0, 0), (Color32{229, 226, 174, 255}));
  EXPECT_EQ(run.Pixel(1023, 1023), (Color32{229, 226, 174, 255}));
  EXPECT_EQ(run.paint->filterMode, engine::FilterMode::Point);
  EXPECT_TRUE(run.paint->useMaskLayerOnly);
  EXPECT_TRUE(run.Find("Canvas/Paint/PaintPanel/LineOverlay")->activeSelf());
  EXPECT_EQ(run.paint->drawMode, Tinctor::DrawMode::FloodFill);
  EXPECT_EQ(run.paint->paintColor, (Color32{255, 197, 197, 255}));
  EXPECT_FALSE(run.paint->canDrawOnBlack);

  const std::vector<int>& row = GlobalVariables::shadesLockIndices[0];
  for (int s = 0; s < 10; ++s) {
    engine::GameObject* shade = run.Find(gameplay_test::kShades + "Shade" + std::to_string(s));
    EXPECT_EQ(shade->transform()->Find("Lock")->gameObject()->activeSelf(), row[static_cast<std::size_t>(s)] == 1) << s;
    EXPECT_EQ(shade->GetComponent<engine::UIImage>()->color, run.menus->palettes[0].color[static_cast<std::size_t>(s)]);
  }
  for (int i = 0; i < 65; ++i) {
    engine::GameObject* button = run.Find(gameplay_test::kStickerButtons + "Sticker" + std::to_string(i));
    EXPECT_EQ(button->transform()->GetChild(0)->gameObject()->activeSelf(),
              GlobalVariables::stickersLockIndices[static_cast<std::size_t>(i)] == 1)
        << i;
  }
  EXPECT_EQ(run.menus->butonIcons[1]->color, engine::ToColor(SubMenusController::kHighlight));
  EXPECT_EQ(run.menus->butonIcons[0]->color, engine::Color::White());
  EXPECT_EQ(run.menus->brushBitmaps->alpha, 0);
  EXPECT_FALSE(SubMenusController::StickerMode);
}

// A locked shade shows the colour the video gives, not a darkened one: its centre is drawn in the shade's own
// colour, and the padlock is a badge on its corner big enough to see.
TEST(GameplayLayout, LockedShadesShowTheirRealColourWithAPadlockBadge) {
  GameplayRun run("gameplay-locked-shades");
  ASSERT_TRUE(run.Ready());
  run.Frames(2);
  const std::vector<int>& row = GlobalVariables::shadesLockIndices[0];
  for (int s = 0; s < 10; ++s) {
    SCOPED_TRACE("shade " + std::to_string(s));
    const std::string path = gameplay_test::kShades + "Shade" + std::to_string(s);
    const engine::Vector2 c = run.CentreOf(path);
    auto image = run.eng->platform().ReadScreenPixels(*run.eng, {std::floor(c.x), std::floor(c.y), 1, 1});
    ASSERT_TRUE(image && image->rgba.size() >= 4);
    const Color32 shown{image->rgba[0], image->rgba[1], image->rgba[2], 255};
    EXPECT_EQ(shown, engine::ToColor32(run.menus->palettes[0].color[static_cast<std::size_t>(s)]))
        << "shown " << gameplay_test::Describe(shown);
    if (row[static_cast<std::size_t>(s)] != 1) continue;
    engine::GameObject* badge = run.Find(path + "/Lock/Badge");
    ASSERT_TRUE(badge && badge->activeInHierarchy());
    // 32 reference pixels at 720 screen pixels high.
    EXPECT_GE(run.ScreenRect(badge).width, 32.0f);
  }
}

struct ModeCase {
  const char* mode;
  engine::FilterMode filter;
  bool maskOnly;
  bool overlay;
  bool brushHonoursLocks;
  bool invalid;
};

class GameModes : public ::testing::TestWithParam<ModeCase> {};

// The three modes and a value that is none of them: the screen always opens on fresh paper.
TEST_P(GameModes, SetTheFilterMaskOverlayAndLockSwitches) {
  const ModeCase& c = GetParam();
  engine::LogCapture log;
  GameplayRun run(std::string("gameplay-mode-") + c.mode, c.mode);
  ASSERT_TRUE(run.Ready());
  EXPECT_EQ(log.Has(engine::LogLevel::Error, "Invalid string for GameMode!"), c.invalid);
  EXPECT_EQ(run.paint->texWidth, 1024);
  EXPECT_EQ(run.Pixel(512, 512), (Color32{229, 226, 174, 255}));
  EXPECT_EQ(run.paint->filterMode, c.filter);
  EXPECT_EQ(run.paint->useMaskLayerOnly, c.maskOnly);
  EXPECT_EQ(run.Find("Canvas/Paint/PaintPanel/LineOverlay")->activeSelf(), c.overlay);
  if (!c.maskOnly) {
    // No drawing: nothing of the mask stops a fill, which paints the whole sheet.
    run.Run("tap " + run.At(100, 100) + "\n", "fill");
    EXPECT_EQ(run.Pixel(1000, 1000), (Color32{255, 197, 197, 255}));
  }
  run.setUp->UpdateBrushSize();
  EXPECT_EQ(run.setUp->maskForBrush, c.brushHonoursLocks);
  // Without a drawing there is no mask to bound a later fill, whatever maskForBrush says.
  EXPECT_EQ(run.paint->useMaskLayerOnly, c.maskOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, GameModes,
    ::testing::Values(ModeCase{"Mandala", engine::FilterMode::Point, true, true, true, false},
                      ModeCase{"Magic", engine::FilterMode::Bilinear, true, false, true, false},
                      ModeCase{"Blank", engine::FilterMode::Bilinear, false, true, false, false},
                      ModeCase{"Paint", engine::FilterMode::Bilinear, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
