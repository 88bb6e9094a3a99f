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
#include "scenes/GameplayLayout.h"

namespace {

using engine::Color32;
using engine::Rect;
using gameplay_test::GameplayRun;
using gameplay_test::kPaper;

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

const std::string kColourHolder = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/";

// The white panels behind the colour controls, which must keep clear of the canvas as much as the controls do.
std::vector<std::string> ColourBackdrops(GameplayRun& run, bool brush) {
  std::vector<std::string> out{kColourHolder + "ShadesPanel", kColourHolder + "PalettesPanel"};
  if (brush) {
    // Sliding brush families have their panel behind them on the window they slide through.
    out.push_back(run.Find(kColourHolder + "BrushesWindow") ? kColourHolder + "BrushesWindow/Panel"
                                                            : kColourHolder + "Brushes");
    out.push_back(kColourHolder + "BrushControls");
  }
  return out;
}

// Every listed control is at least 80 x 80 reference pixels, whole on the screen, reachable and apart from the
// others and from the canvas window; the listed backdrops are apart from the canvas window too.
void ExpectUsable(GameplayRun& run, const std::vector<std::string>& paths, const std::vector<std::string>& backdrops,
                  const Rect& window) {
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
    EXPECT_TRUE(Apart(r, window)) << layout_test::Describe(r) << " covers the canvas " << layout_test::Describe(window);
    for (const Rect& other : placed) EXPECT_TRUE(Apart(r, other));
    placed.push_back(r);
  }
  for (const std::string& path : backdrops) {
    engine::GameObject* g = run.Find(path);
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    EXPECT_TRUE(Apart(run.ScreenRect(g), window)) << path << " covers the canvas";
  }
}

// Scrolls the list from one end to the other: each item is reachable, at least 80 x 80 and clear of the canvas
// window and of the fixed controls somewhere on the way.
void ExpectScrolledItemsUsable(GameplayRun& run, engine::ScrollRect* scroll, bool horizontal,
                               const std::vector<std::string>& items, const std::vector<std::string>& fixed,
                               const Rect& window) {
  std::set<std::size_t> reached;
  for (float at : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    if (horizontal)
      scroll->SetHorizontalNormalizedPosition(at);
    else
      scroll->SetVerticalNormalizedPosition(at);
    scroll->StopMovement();
    run.Frames(2);
    for (std::size_t i = 0; i < items.size(); ++i) {
      engine::GameObject* g = run.Find(items[i]);
      if (!Reachable(run, g)) continue;
      reached.insert(i);
      const Rect r = run.ScreenRect(g);
      EXPECT_GE(r.width, 80 * run.height / 720.0f - 0.01f) << items[i];
      EXPECT_TRUE(Apart(r, window)) << items[i] << " covers the canvas";
      for (const std::string& other : fixed) EXPECT_TRUE(Apart(r, run.ScreenRect(run.Find(other)))) << items[i];
    }
  }
  EXPECT_EQ(reached.size(), items.size());
}

class GameplayShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(GameplayShapes, ABigCanvasAndControlsThatAreBigReachableAndBesideItInEveryMode) {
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

  std::vector<std::string> fill = Always();
  for (const std::string& c : ColourControls(false)) fill.push_back(c);
  ExpectUsable(run, fill, ColourBackdrops(run, false), window);
  // The hidden brush controls take no taps meant for what lies under them.
  EXPECT_FALSE(Reachable(run, run.Find(gameplay_test::kBrushes + "BrushFamily0")));

  // Every palette can be reached at one end of the strip or the other, or on the way.
  std::set<int> palettes;
  for (int press = 0; press <= 6; ++press) {
    for (int p = 0; p < 12; ++p) {
      engine::GameObject* g = run.Find(gameplay_test::kPalettes + "Palette" + std::to_string(p));
      if (!Reachable(run, g)) continue;
      palettes.insert(p);
      const Rect r = run.ScreenRect(g);
      EXPECT_GE(r.width, 80 * shape.height / 720.0f - 0.01f);
      EXPECT_TRUE(Apart(r, window));
    }
    run.Run("tapobj " + kColourHolder + "PaletteRight\nframes 20\n", "palettes-moved");
  }
  EXPECT_EQ(palettes.size(), 12u);

  run.Run("tapobj " + gameplay_test::kTools + "Brush\nframes 20\n", "brush-mode");
  std::vector<std::string> brush = Always();
  for (const std::string& c : ColourControls(false)) brush.push_back(c);
  brush.push_back(gameplay_test::kBrushSize);
  const std::vector<std::string> families = Numbered(gameplay_test::kBrushes, "BrushFamily", 12);
  // Where the families slide, each is checked on the way; otherwise all at once with the other controls.
  auto* slide = run.Get<engine::ScrollRect>(gameplay_test::kBrushes.substr(0, gameplay_test::kBrushes.size() - 1));
  if (!slide)
    for (const std::string& f : families) brush.push_back(f);
  ExpectUsable(run, brush, ColourBackdrops(run, true), window);
  if (slide) ExpectScrolledItemsUsable(run, slide, true, families, brush, window);

  run.Run("tapobj " + gameplay_test::kTools + "Stickers\nframes 20\n", "sticker-mode");
  std::vector<std::string> sticker = Always();
  for (const std::string& c : StickerTools()) sticker.push_back(c);
  ExpectUsable(run, sticker, {"Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Panel"}, window);
  EXPECT_FALSE(run.Find(gameplay_test::kShades + "Shade0")->activeInHierarchy());

  // The sticker buttons scroll; each is reachable, at least 80 x 80 and clear of the tools, somewhere on the way.
  auto* scroll = run.Get<engine::ScrollRect>("Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons");
  ASSERT_TRUE(scroll);
  ExpectScrolledItemsUsable(run, scroll, false, Numbered(gameplay_test::kStickerButtons, "Sticker", 65), StickerTools(),
                            window);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, GameplayShapes, ::testing::ValuesIn(layout_test::kShapes),
                         [](const auto& info) { return layout_test::ShapeName(info.param); });

// At every width from 4:3 to 21:9, one reference pixel apart: a wider screen never gets a smaller canvas, and no
// panel of the colour controls, nor the sticker buttons or tools, covers the canvas, the left column, another of
// its mode or the screen's edge. Where the brush families slide, at least four show at once.
TEST(GameplayLayout, ThePanelKeepsBesideTheCanvasAtEveryWidth) {
  using scenes::LayoutBox;
  float lastSide = 0;
  for (int width = 960; width <= 1680; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const scenes::GameplayLayout l = scenes::GameplayLayoutFor(width, 720);
    const float w = static_cast<float>(width), left = 640 - w / 2;
    // The panel is placed in the 1280-wide reference layout and anchored to the right edge.
    auto onScreen = [w](const LayoutBox& b) {
      return Rect{b.centre.x + (w - 1280) / 2 - b.size.x / 2, b.centre.y - b.size.y / 2, b.size.x, b.size.y};
    };
    auto button = [&](engine::Vector2 centre) { return onScreen({centre, {88, 88}}); };
    const Rect canvas{l.window.centreX - l.window.side / 2, l.window.centreY - l.window.side / 2, l.window.side,
                      l.window.side};
    const Rect leftColumn{left, 0, 108, 720};
    EXPECT_GE(l.window.side, lastSide);
    lastSide = l.window.side;
    EXPECT_TRUE(layout_test::Whole({canvas.x - left, canvas.y, canvas.width, canvas.height}, width, 720));
    EXPECT_TRUE(Apart(canvas, leftColumn));

    std::vector<Rect> colours{onScreen(l.shadesPanel), onScreen(l.palettesPanel), onScreen(l.brushesPanel),
                              onScreen(l.brushControls), button(l.deleteButton)};
    std::vector<Rect> stickers{onScreen(l.stickerView), button(l.deleteButton)};
    for (engine::Vector2 tool : l.stickerTools) stickers.push_back(button(tool));
    for (const std::vector<Rect>* mode : {&colours, &stickers})
      for (std::size_t i = 0; i < mode->size(); ++i) {
        const Rect& r = (*mode)[i];
        SCOPED_TRACE(layout_test::Describe(r));
        EXPECT_TRUE(layout_test::Whole({r.x - left, r.y, r.width, r.height}, width, 720));
        EXPECT_TRUE(Apart(r, canvas));
        EXPECT_TRUE(Apart(r, leftColumn));
        for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(Apart(r, (*mode)[j])) << layout_test::Describe((*mode)[j]);
      }
    if (l.brushesScroll) {
      EXPECT_GE(l.brushesPanel.size.x - 8, 4 * 88.0f);
    }
  }
}

// Started directly, the screen opens "Mandala" on the first picture: fresh paper, the drawing's lines over the
// paint, the fill bucket in light pink, palette 0 with the overlays of the lock tables, the fill tool marked.
TEST(GameplayLayout, OpensOnMandalaWithTheFillBucketAndTheLockTablesOverlays) {
  GameplayRun run("gameplay-start");
  ASSERT_TRUE(run.Ready());
  EXPECT_EQ(GlobalVariables::gameMode, "Mandala");
  ASSERT_TRUE(GlobalVariables::selectedTexture);
  EXPECT_EQ(run.paint->texWidth, 1024);
  EXPECT_EQ(run.paint->texHeight, 1024);
  EXPECT_EQ(run.Pixel(0, 0), kPaper);
  EXPECT_EQ(run.Pixel(1023, 1023), kPaper);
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
  EXPECT_EQ(run.Pixel(512, 512), kPaper);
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
