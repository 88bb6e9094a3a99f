#include "scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "app/DialogSavePictureManager.h"
#include "app/MenuManager.h"
#include "app/PaintingResume.h"
#include "app/PopUpBuilder.h"
#include "app/UiKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "scenes/GameplayArt.h"
#include "screen/ClipToViewport.h"
#include "screen/ColorsPositionUpdate.h"
#include "screen/PaintSetUp.h"
#include "screen/PaintingAutosave.h"
#include "screen/PinchZoom.h"
#include "screen/PressAndHold.h"
#include "screen/Sticker.h"
#include "screen/ShadeButton.h"
#include "screen/StickerClicked.h"
#include "screen/StickersController.h"
#include "screen/SubMenusController.h"
#include "screen/UndoButtonLook.h"
#include "sound/SoundManager.h"

namespace scenes {

namespace {

using namespace engine;
namespace Art = GameplayArt;

constexpr int kCanvasLayer = 8;
constexpr Vector2 kScreenCentre{kReferenceWidth / 2, kReferenceHeight / 2};

constexpr float kButton = 96;      // home, tools, undo and save in the left column
constexpr float kGridButton = 80;  // shade, palette, brush family and sticker buttons
constexpr float kLeftX = 56;       // the left column, from the screen's left edge
constexpr float kStickerSize = 150;
// The tools between home and undo, a little smaller than the other left-hand buttons so that four fit.
constexpr float kTool = 92, kToolPitch = 101, kToolTop = 561;

// The dialogs' texts, for the parent who reads them to the child.
constexpr const char* kHomeMessage = "You can save your picture first.";
constexpr const char* kClearQuestion = "Start again?";
constexpr const char* kClearMessage = "This wipes the picture and its stickers.";
constexpr const char* kMagicHintText = "Colour in to find the picture!";

constexpr Color kBackground{0.83f, 0.92f, 0.96f, 1};
constexpr Color kPanel{1, 1, 1, 0.9f};
constexpr Color kFrame{1, 1, 1, 1};
constexpr Color kInk{0.16f, 0.20f, 0.33f, 1};
constexpr Color kTeal{0.13f, 0.58f, 0.62f, 1};
constexpr Color kCoral{0.96f, 0.49f, 0.42f, 1};
constexpr Color kAmber{0.98f, 0.66f, 0.18f, 1};
constexpr Color kGreen{0.30f, 0.70f, 0.42f, 1};
constexpr Color kRed{0.88f, 0.33f, 0.36f, 1};
constexpr Color kNavy{0.24f, 0.31f, 0.52f, 1};
constexpr Color kPurple{0.56f, 0.42f, 0.84f, 1};
constexpr Color kMarker{1.0f, 0.80f, 0.12f, 1};
constexpr Color kLockShade{0.12f, 0.14f, 0.22f, 0.6f};

// Where an object lies in the 1280 x 720 reference layout, from its own and its parents' rectangles: the root
// spans the reference area, whatever the screen's shape.
Rect RefRect(Transform* t) {
  Transform* parent = t->parent();
  RectTransform* rt = t->AsRect();
  if (!parent || !rt) return {0, 0, kReferenceWidth, kReferenceHeight};
  const Rect p = RefRect(parent);
  if (!rt->HasAnchors()) {
    const Vector2 c{p.x + p.width / 2 + t->localPosition.x, p.y + p.height / 2 + t->localPosition.y};
    return {c.x - rt->sizeDelta.x / 2, c.y - rt->sizeDelta.y / 2, rt->sizeDelta.x, rt->sizeDelta.y};
  }
  const Vector2 lo{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
  const Vector2 hi{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
  const Vector2 size{hi.x - lo.x + rt->sizeDelta.x, hi.y - lo.y + rt->sizeDelta.y};
  const Vector2 c = (lo + hi) / 2 + rt->anchoredPosition();
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

Vector2 RefCentre(Transform* t) {
  const Rect r = RefRect(t);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A UI object placed by its centre in reference units.
GameObject* UiObject(Scene& scene, const std::string& name, Transform* parent, Vector2 worldCentre, Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent);
  const Vector2 parentCentre = parent ? RefCentre(parent) : kScreenCentre;
  g->rectTransform()->SetAnchoredPosition(worldCentre - parentCentre);
  g->rectTransform()->sizeDelta = size;
  return g;
}

// Keeps the object where it is in the reference layout, but anchored to a point of its parent (a screen edge or
// corner for the groups under the stretched menus), so on a wider screen it stays by that edge.
GameObject* AnchorTo(GameObject* g, Vector2 anchor) {
  RectTransform* rt = g->rectTransform();
  const Vector2 centre = RefCentre(g->transform());
  const Rect p = RefRect(g->transform()->parent());
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(centre - Vector2{p.x + anchor.x * p.width, p.y + anchor.y * p.height});
  return g;
}

// A group over the whole of its parent.
GameObject* Stretched(Scene& scene, const std::string& name, Transform* parent) {
  GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->Stretch();
  return g;
}

// The left column and the right-hand panel go to the screen's sides.
constexpr Vector2 kLeftEdge{0, 0.5f}, kRightEdge{1, 0.5f};

// Dims the sticker tools while no sticker is selected, so a child sees they have nothing to act on.
class StickerToolsState : public Component {
public:
  std::vector<Selectable*> tools;
  void Update() override {
    const bool any = StickersController::currentSticker != nullptr;
    for (Selectable* t : tools) t->interactable = any;
  }
};

// Copies a group's look and taps to the group of its own object, for a backdrop that cannot lie under that
// group: the sliding brush families move, so the panel behind them is their sibling.
class MatchGroup : public Component {
public:
  CanvasGroup* leader = nullptr;
  void Update() override {
    auto* own = gameObject()->GetComponent<CanvasGroup>();
    if (!leader || !own) return;
    own->alpha = leader->alpha;
    own->interactable = leader->interactable;
    own->blocksRaycasts = leader->blocksRaycasts;
  }
};

// On a "Surprise!" page the outlines appear only as the child colours, so the page first looks empty: a bucket
// breathes over it, with a line for the parent, until the page holds the child's first step.
class MagicHint : public Component {
public:
  static constexpr float kPulseSeconds = 1.4f;

  Transform* bucket = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;

  void Update() override {
    if (undo && undo->StepCount() > 0) {
      gameObject()->SetActive(false);
      return;
    }
    if (!bucket) return;
    engine().RequestFrame();  // breathing
    const double phase = engine().time.time / kPulseSeconds;
    const float s = 1 + 0.08f * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
    bucket->localScale = {s, s, 1};
  }
};

UIImage* Image(GameObject* g, std::shared_ptr<Sprite> sprite, Color color, bool raycast = false) {
  auto* image = g->AddComponent<UIImage>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

std::shared_ptr<Sprite> Icon(const std::string& name) {
  std::shared_ptr<Texture2D> tex = Resources::LoadTexture("icons/" + name);
  if (!tex) return nullptr;
  tex->filterMode = FilterMode::Bilinear;
  return Sprite::Create(tex);
}

// A rounded tile of colour with a white icon in its middle; returns the tile's object.
GameObject* IconButton(Scene& scene, const std::string& name, Transform* parent, Vector2 centre, Color color,
                       const std::string& icon, UIImage** iconImage = nullptr, float size = kButton) {
  GameObject* g = UiObject(scene, name, parent, centre, {size, size});
  Image(g, Art::RoundedRect(size, size, size * 0.24f), color, true);
  GameObject* i = UiObject(scene, "Icon", g->transform(), centre, {size * 0.62f, size * 0.62f});
  UIImage* image = Image(i, Icon(icon), Color::White());
  image->preserveAspect = true;
  if (iconImage) *iconImage = image;
  return g;
}


GameObject* Marker(Scene& scene, const std::string& name, Transform* parent, Vector2 centre, std::shared_ptr<Sprite> art,
                   Vector2 size, Color color, bool shown) {
  GameObject* g = UiObject(scene, name, parent, centre, size);
  Image(g, std::move(art), color);
  g->SetActive(shown);
  return g;
}

// The lock overlay of a shade or sticker button: a dim disc with a padlock. It takes taps (the rewarded unlock
// is attached to it); until then they reach the button beneath. The overlays share the padlock they are given.
GameObject* LockOverlay(Scene& scene, Transform* button, Vector2 centre, float size, std::shared_ptr<Sprite> padlock) {
  GameObject* lock = UiObject(scene, "Lock", button, centre, {size, size});
  Image(lock, Art::Disc(size), kLockShade, true);
  GameObject* icon = UiObject(scene, "Icon", lock->transform(), centre, {size * 0.5f, size * 0.5f});
  Image(icon, std::move(padlock), Color::White())->preserveAspect = true;
  lock->SetActive(false);
  return lock;
}

// The lock overlay of a shade: the swatch keeps its real colour, so the child sees what the video gives, and a
// small padlock badge sits on its lower right. The clear disc over the swatch takes the taps, as above.
GameObject* ShadeLockOverlay(Scene& scene, Transform* button, Vector2 centre, float size,
                             std::shared_ptr<Sprite> padlock) {
  constexpr float kBadge = 40;
  GameObject* lock = UiObject(scene, "Lock", button, centre, {size, size});
  Image(lock, Art::Disc(size), Color::Clear(), true);
  const Vector2 badgeCentre{centre.x + size / 2 - kBadge / 2 + 4, centre.y - size / 2 + kBadge / 2 - 4};
  GameObject* badge = UiObject(scene, "Badge", lock->transform(), badgeCentre, {kBadge, kBadge});
  Image(badge, Art::Disc(kBadge), Color{kLockShade.r, kLockShade.g, kLockShade.b, 0.9f});
  GameObject* icon = UiObject(scene, "Icon", badge->transform(), badgeCentre, {kBadge * 0.6f, kBadge * 0.6f});
  Image(icon, std::move(padlock), Color::White())->preserveAspect = true;
  lock->SetActive(false);
  return lock;
}

// A panel animation: shown (active, faded in) or hidden (faded out, then inactive).
std::shared_ptr<AnimationClip> FadeClip(const std::string& name, const std::string& path, bool show) {
  auto clip = std::make_shared<AnimationClip>(name);
  constexpr float kSeconds = 0.2f;
  if (show) {
    clip->Key(path, AnimProperty::Active, 0, {1, 0, 0});
    clip->Tween(path, AnimProperty::CanvasGroupAlpha, {0, 0, 0}, {1, 0, 0}, kSeconds, Ease::OutQuad);
  } else {
    clip->Tween(path, AnimProperty::CanvasGroupAlpha, {1, 0, 0}, {0, 0, 0}, kSeconds, Ease::InQuad);
    clip->Key(path, AnimProperty::Active, kSeconds, {0, 0, 0});
  }
  return clip;
}

std::shared_ptr<AnimationClip> ShadesClip(const std::string& name, bool in) {
  auto clip = std::make_shared<AnimationClip>(name);
  constexpr float kSeconds = 0.25f;
  const std::string path = "AnimationHolder/Shades";
  if (in) {
    clip->Tween(path, AnimProperty::LocalScale, {1, 1, 1}, {0.01f, 1, 1}, kSeconds, Ease::InQuad);
    clip->Key(path, AnimProperty::Active, kSeconds, {0, 0, 0});
  } else {
    clip->Key(path, AnimProperty::Active, 0, {1, 0, 0});
    clip->Tween(path, AnimProperty::LocalScale, {0.01f, 1, 1}, {1, 1, 1}, kSeconds, Ease::OutBack);
  }
  return clip;
}

struct Built {
  GameplayLayout layout;
  MenuManager* menuManager = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;
  GameObject* panel = nullptr;
  StickersController* stickers = nullptr;
  SubMenusController* menus = nullptr;
  PaintSetUp* setUp = nullptr;
};

// A button that plays the click, then does what its handlers say.
Button* Clickable(const Built& b, GameObject* g) {
  auto* button = g->AddComponent<Button>();
  MenuManager* menus = b.menuManager;
  button->onClick.AddListener([menus] { menus->ButtonClickSound(); });
  return button;
}

void BuildCanvas(Scene& scene, Transform* root, Built& b) {
  const Vector2 kWindowCentre{b.layout.window.centreX, b.layout.window.centreY};
  const float kWindowSide = b.layout.window.side;
  GameObject* paintRoot = UiObject(scene, "Paint", root, kWindowCentre, {kWindowSide, kWindowSide});
  GameObject* panel = UiObject(scene, "PaintPanel", paintRoot->transform(), kWindowCentre, {kWindowSide, kWindowSide});
  panel->layer = kCanvasLayer;
  panel->AddComponent<MeshFilter>();
  panel->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("Gameplay canvas", Shader::Canvas());
  panel->AddComponent<RawImage>()->raycastTarget = true;
  auto* paint = panel->AddComponent<Tinctor::Tinctor>();
  paint->createCanvasMesh = true;
  paint->paintLayerMask = 1 << kCanvasLayer;
  paint->undoEnabled = true;
  auto* undo = panel->AddComponent<Tinctor::PaintUndoManager>();
  undo->paintEngine = paint;
  paint->undoController = undo;

  // The line drawing shown over the paint ("Mandala"); the paint engine puts the mask on its first child. It is
  // shown area averaged to its size on screen, so its lines have smooth edges at any zoom and window size; the
  // fills keep reading the mask itself.
  auto* lines = UiObject(scene, "LineOverlay", panel->transform(), kWindowCentre, {kWindowSide, kWindowSide})
                    ->AddComponent<RawImage>();
  lines->raycastTarget = false;
  lines->areaAveraged = true;

  GameObject* holder = UiObject(scene, "StickersHolder", panel->transform(), kWindowCentre, {kWindowSide, kWindowSide});
  auto* stickers = holder->AddComponent<StickersController>();
  stickers->scaleFactor = 0.025f;  // +0.02 every 0.02 s: the size doubles in about a second of holding
  stickers->rotateAngle = 3;       // 150 degrees a second
  stickers->scaleMax = 2.5f;
  stickers->scaleMin = 0.4f;
  // One frame picture for every sticker: a sticker costs only its objects.
  std::shared_ptr<Sprite> stickerFrame = Art::RoundedFrame(kStickerSize + 16, kStickerSize + 16, 22, 5);
  stickers->stickerPrefab = [stickerFrame](Scene& s, Transform* parent) {
    GameObject* sticker = s.CreateObject("Sticker", parent);
    sticker->rectTransform()->sizeDelta = {kStickerSize, kStickerSize};
    Image(sticker, nullptr, Color::White(), true)->preserveAspect = true;
    sticker->AddComponent<Sticker>();
    GameObject* frame = s.CreateObject("Frame", sticker->transform());
    frame->rectTransform()->sizeDelta = {kStickerSize + 16, kStickerSize + 16};
    Image(frame, stickerFrame, kMarker);
    frame->SetActive(false);
    return sticker;
  };
  undo->stickerPrefab = stickers->stickerPrefab;
  undo->stickersHolder = holder->transform();

  auto* zoom = panel->AddComponent<PinchZoom>();
  zoom->objectToScale = panel->rectTransform();
  zoom->paintEngine = paint;
  zoom->zoomSpeed = 0.01f;  // fingers 100 pixels further apart: one scale unit more
  zoom->scaleMax = 3;

  b.paint = paint;
  b.undo = undo;
  b.panel = panel;
  b.stickers = stickers;
}

// The background, drawn over the canvas everywhere outside its window: a zoomed canvas stays inside it, and the
// covers take the taps that would otherwise reach the hidden part of the canvas.
void BuildFrame(Scene& scene, Transform* root, const GameplayWindow& window) {
  const Vector2 kWindowCentre{window.centreX, window.centreY};
  const float kWindowSide = window.side;
  const float kWindowLeft = kWindowCentre.x - kWindowSide / 2, kWindowRight = kWindowCentre.x + kWindowSide / 2;
  const float kWindowBottom = kWindowCentre.y - kWindowSide / 2, kWindowTop = kWindowCentre.y + kWindowSide / 2;
  GameObject* frame = UiObject(scene, "Frame", root, kScreenCentre, {kReferenceWidth, kReferenceHeight});
  Transform* f = frame->transform();
  struct Cover {
    const char* name;
    float x0, y0, x1, y1;
  };
  // Far past the screen's edges: a wide screen shows more of the sides, and a zoomed canvas reaches far out.
  constexpr float kBeyond = 2000;
  const Cover covers[] = {
      {"Left", -kBeyond, -kBeyond, kWindowLeft, kReferenceHeight + kBeyond},
      {"Right", kWindowRight, -kBeyond, kReferenceWidth + kBeyond, kReferenceHeight + kBeyond},
      {"Below", kWindowLeft, -kBeyond, kWindowRight, kWindowBottom},
      {"Above", kWindowLeft, kWindowTop, kWindowRight, kReferenceHeight + kBeyond},
  };
  for (const Cover& c : covers)
    Image(UiObject(scene, c.name, f, {(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2}, {c.x1 - c.x0, c.y1 - c.y0}), nullptr,
          kBackground, true);
  const float side = kWindowSide + 8;
  Image(UiObject(scene, "Border", f, kWindowCentre, {side, side}), Art::RoundedFrame(side, side, 18, 8), kFrame);
}

void BuildTools(Scene& scene, Transform* subMenus, Built& b) {
  GameObject* tools = AnchorTo(
      UiObject(scene, "Tools", subMenus, {kLeftX, kToolTop - 1.5f * kToolPitch}, {kButton, 4 * kToolPitch}), kLeftEdge);
  struct Tool {
    const char* name;
    const char* icon;
    float y;
  };
  // Index order of butonIcons: 0 stickers, 1 fill, 2 brush, 3 eraser; top to bottom fill, brush, eraser, stickers.
  const Tool list[] = {{"Stickers", "stickers", kToolTop - 3 * kToolPitch},
                       {"Fill", "fill", kToolTop},
                       {"Brush", "brush", kToolTop - kToolPitch},
                       {"Eraser", "eraser", kToolTop - 2 * kToolPitch}};
  SubMenusController* menus = b.menus;
  for (const Tool& t : list) {
    UIImage* icon = nullptr;
    GameObject* g = IconButton(scene, t.name, tools->transform(), {kLeftX, t.y}, kTeal, t.icon, &icon, kTool);
    menus->butonIcons.push_back(icon);
    menus->toolMarkers.push_back(Marker(scene, "Selected", g->transform(), {kLeftX, t.y},
                                        Art::RoundedFrame(kTool + 8, kTool + 8, 26, 6), {kTool + 8, kTool + 8}, kMarker,
                                        false));
  }
  PaintSetUp* setUp = b.setUp;
  Clickable(b, tools->transform()->Find("Stickers")->gameObject())->onClick.AddListener([menus] { menus->StickersButton(); });
  Clickable(b, tools->transform()->Find("Fill")->gameObject())->onClick.AddListener([menus, setUp] {
    menus->FloodFillButton();
    setUp->SetUpFloodFillBrush();
  });
  Clickable(b, tools->transform()->Find("Brush")->gameObject())->onClick.AddListener([menus, setUp] {
    menus->BrushButton();
    setUp->SetUpBitmapBrush();
  });
  Clickable(b, tools->transform()->Find("Eraser")->gameObject())->onClick.AddListener([menus, setUp] {
    menus->EraserButton();
    setUp->SetUpEraser();
  });
}

// A rounded white panel behind a group of controls.
void Backdrop(Scene& scene, const std::string& name, Transform* holder, const LayoutBox& box) {
  Image(AnchorTo(UiObject(scene, name, holder, box.centre, box.size), kRightEdge),
        Art::RoundedRect(box.size.x, box.size.y, 26), kPanel);
}

void BuildShades(Scene& scene, Transform* holder, Built& b) {
  const GameplayLayout& l = b.layout;
  Backdrop(scene, "ShadesPanel", holder, l.shadesPanel);
  const int columns = l.shades.columns, rows = (kShadeCount + columns - 1) / columns;
  const Vector2 size{static_cast<float>(columns) * l.shades.pitch.x, static_cast<float>(rows) * l.shades.pitch.y};
  GameObject* shades = AnchorTo(UiObject(scene, "Shades", holder, l.shadesPanel.centre, size), kRightEdge);
  b.menus->shadesHolder = shades;
  const int inLastRow = kShadeCount - (rows - 1) * columns;
  const std::shared_ptr<Sprite> padlock = Icon("lock");
  for (int s = 0; s < kShadeCount; ++s) {
    Vector2 c = l.shades.Cell(s);
    if (s / columns == rows - 1) c.x += static_cast<float>(columns - inLastRow) * l.shades.pitch.x / 2;
    GameObject* g = UiObject(scene, "Shade" + std::to_string(s), shades->transform(), c, {kGridButton, kGridButton});
    Image(g, Art::Disc(kGridButton), Color::White(), true);
    g->AddComponent<ShadeButton>()->shade = s;
    Marker(scene, "Selected", g->transform(), c, Art::Ring(kGridButton + 8, 5), {kGridButton + 8, kGridButton + 8},
           kInk, s == 0);
    ShadeLockOverlay(scene, g->transform(), c, kGridButton, padlock);
    SubMenusController* menus = b.menus;
    PaintSetUp* setUp = b.setUp;
    Clickable(b, g)->onClick.AddListener([menus, setUp, g, s] {
      menus->MarkShade(s);
      setUp->ChangeColor(g);
    });
  }
}

// The palettes on a strip that the arrows glide under its window.
void BuildPalettes(Scene& scene, Transform* holder, Built& b, const std::vector<PaletteAsset>& palettes) {
  const GameplayLayout& l = b.layout;
  Backdrop(scene, "PalettesPanel", holder, l.palettesPanel);
  const LayoutBox& view = l.paletteWindow;
  GameObject* window = AnchorTo(UiObject(scene, "Palettes", holder, view.centre, view.size), kRightEdge);
  const int rows = l.paletteRows, columns = kPaletteCount / rows;
  const float limit = l.PaletteStripLimit();
  GameObject* strip = UiObject(scene, "Strip", window->transform(), view.centre,
                               {l.palettePitch * static_cast<float>(columns), view.size.y});
  strip->AddComponent<ColorsPositionUpdate>();
  // The strip starts at its left end, so palette 0 shows whole and the left arrow has nothing more to show.
  strip->transform()->localPosition = {limit, 0, 0};
  auto* clip = window->AddComponent<ClipToViewport>();
  clip->content = strip->rectTransform();
  b.menus->colorsHolder = strip;
  b.menus->stripLimit = limit;
  b.menus->arrowStep = l.paletteStep;
  const float firstX = view.centre.x + limit - l.palettePitch * static_cast<float>(columns - 1) / 2.0f;
  const float firstY = view.centre.y + static_cast<float>(rows - 1) * kGridPitch / 2;
  for (int p = 0; p < kPaletteCount; ++p) {
    // Column by column, so the arrows move through the palettes in their order.
    const Vector2 c{firstX + static_cast<float>(p / rows) * l.palettePitch,
                    firstY - static_cast<float>(p % rows) * kGridPitch};
    GameObject* g = UiObject(scene, "Palette" + std::to_string(p), strip->transform(), c, {kGridButton, kGridButton});
    const Color swatch = p < static_cast<int>(palettes.size()) && palettes[p].color.size() > 5 ? palettes[p].color[5]
                                                                                               : Color::White();
    Image(g, Art::RoundedRect(kGridButton, kGridButton, 22), swatch, true);
    Marker(scene, "Selected", g->transform(), c, Art::RoundedFrame(kGridButton, kGridButton, 22, 7),
           {kGridButton, kGridButton}, kInk, p == 0);
    SubMenusController* menus = b.menus;
    PaintSetUp* setUp = b.setUp;
    Clickable(b, g)->onClick.AddListener([menus, setUp, p] {
      setUp->ChangePalette(p);
      menus->MarkColor(p);
      menus->ShadesOut();
    });
  }
  SubMenusController* menus = b.menus;
  Clickable(b,
            AnchorTo(IconButton(scene, "PaletteLeft", holder, l.paletteLeft, kTeal, "arrow_left", nullptr, kGridButton),
                     kRightEdge))
      ->onClick.AddListener([menus] { menus->ColorsButtonLeft(); });
  Clickable(
      b, AnchorTo(IconButton(scene, "PaletteRight", holder, l.paletteRight, kTeal, "arrow_right", nullptr, kGridButton),
                  kRightEdge))
      ->onClick.AddListener([menus] { menus->ColorsButtonRight(); });
}

std::vector<PaintSetUp::Family> LoadBrushFamilies() {
  std::vector<PaintSetUp::Family> families(kFamilyCount);
  for (int f = 0; f < kFamilyCount; ++f)
    for (int k = 0; k < PaintSetUp::kSizeSteps; ++k) {
      std::shared_ptr<Texture2D> tex = Resources::LoadTexture("brushes/" + std::to_string(f) + "/" + std::to_string(k));
      families[static_cast<std::size_t>(f)].push_back(tex ? Sprite::Create(tex) : nullptr);
    }
  return families;
}

// The brush families' holder: a panel of them, or where they do not all fit a strip that slides sideways through
// a window, whose backdrop shows and hides with them.
GameObject* BrushesHolder(Scene& scene, Transform* holder, const GameplayLayout& l, CanvasGroup*& group) {
  const LayoutBox& panel = l.brushesPanel;
  if (!l.brushesScroll) {
    GameObject* brushes = AnchorTo(UiObject(scene, "Brushes", holder, panel.centre, panel.size), kRightEdge);
    group = brushes->AddComponent<CanvasGroup>();
    Image(brushes, Art::RoundedRect(panel.size.x, panel.size.y, 26), kPanel);
    return brushes;
  }
  const Vector2 viewSize = panel.size - Vector2{8, 8};
  GameObject* window = AnchorTo(UiObject(scene, "BrushesWindow", holder, panel.centre, viewSize), kRightEdge);
  Image(UiObject(scene, "Panel", window->transform(), panel.centre, panel.size),
        Art::RoundedRect(panel.size.x, panel.size.y, 26), kPanel);
  const Vector2 size{static_cast<float>(kFamilyCount) * l.brushes.pitch.x, viewSize.y};
  const Vector2 centre{panel.centre.x - viewSize.x / 2 + size.x / 2, panel.centre.y};
  GameObject* brushes = AnchorTo(UiObject(scene, "Brushes", holder, centre, size), kRightEdge);
  group = brushes->AddComponent<CanvasGroup>();
  auto* scroll = brushes->AddComponent<ScrollRect>();
  scroll->content = brushes->rectTransform();
  scroll->viewport = window->rectTransform();
  scroll->vertical = false;
  window->AddComponent<ClipToViewport>()->content = brushes->rectTransform();
  window->AddComponent<CanvasGroup>();
  window->AddComponent<MatchGroup>()->leader = group;
  return brushes;
}

void BuildBrushes(Scene& scene, Transform* holder, Built& b, const std::vector<PaintSetUp::Family>& families) {
  const GameplayLayout& l = b.layout;
  GameObject* brushes = BrushesHolder(scene, holder, l, b.menus->brushBitmaps);
  b.menus->brushesHolder = brushes;
  for (int f = 0; f < kFamilyCount; ++f) {
    const Vector2 c = l.brushes.Cell(f);
    GameObject* g = UiObject(scene, "BrushFamily" + std::to_string(f), brushes->transform(), c, {kGridButton, kGridButton});
    Image(g, Art::RoundedRect(kGridButton, kGridButton, 20), kNavy, true);
    Marker(scene, "Selected", g->transform(), c, Art::RoundedFrame(kGridButton + 8, kGridButton + 8, 24, 5),
           {kGridButton + 8, kGridButton + 8}, kMarker, f == 0);
    GameObject* icon = UiObject(scene, "Icon", g->transform(), c, {60, 60});
    const auto& family = families[static_cast<std::size_t>(f)];
    Image(icon, family.size() > 1 ? family[1] : nullptr, Color::White())->preserveAspect = true;
    SubMenusController* menus = b.menus;
    PaintSetUp* setUp = b.setUp;
    Clickable(b, g)->onClick.AddListener([menus, setUp, f] {
      setUp->ChangeBitmap(f);
      menus->MarkBrushe(f);
    });
  }

  // The size slider along the bottom, smallest size on the left, beside the clear button.
  const LayoutBox& box = l.brushControls;
  const Vector2 at = box.centre;
  const float width = box.size.x - 8;
  constexpr float kHeight = 80;
  GameObject* controls = AnchorTo(UiObject(scene, "BrushControls", holder, at, box.size), kRightEdge);
  b.menus->brushControlls = controls->AddComponent<CanvasGroup>();
  Image(controls, Art::RoundedRect(box.size.x, box.size.y, 26), kPanel);
  GameObject* sizeObject = UiObject(scene, "BrushSize", controls->transform(), at, {width, kHeight});
  Image(sizeObject, Art::RoundedRect(width, 32, 16), {kNavy.r, kNavy.g, kNavy.b, 0.22f}, true);
  auto* slider = sizeObject->AddComponent<Slider>();
  slider->direction = Slider::Direction::LeftToRight;
  slider->minValue = 0;
  slider->maxValue = PaintSetUp::kSizeSteps - 1;
  const float travel = width - kHeight;
  // The dots grow by 10 a size, less on a short slider, where they would touch.
  constexpr int kLast = PaintSetUp::kSizeSteps - 1;
  const float growth = std::min(10.0f, (travel / kLast - 20) / kLast);
  for (int k = 0; k < PaintSetUp::kSizeSteps; ++k) {
    const float d = 16 + growth * k;
    Image(UiObject(scene, "Step" + std::to_string(k), sizeObject->transform(),
                   {at.x - travel / 2 + travel * k / kLast, at.y}, {d, d}),
          Art::Disc(d), kNavy);
  }
  GameObject* area = UiObject(scene, "HandleArea", sizeObject->transform(), at, {travel, kHeight});
  GameObject* handle = UiObject(scene, "Handle", area->transform(), at, {kHeight, kHeight});
  Image(handle, Art::Disc(kHeight), kMarker);
  Image(UiObject(scene, "Ring", handle->transform(), at, {kHeight, kHeight}), Art::Ring(kHeight, 6), kNavy);
  slider->handleRect = handle->rectTransform();
  slider->SetValueWithoutNotify(2);
  b.setUp->brushSize = slider;
  PaintSetUp* setUp = b.setUp;
  slider->onValueChanged.AddListener([setUp](float) {
    setUp->UpdateBmpIndex();
    setUp->UpdateBrushSize();
  });
}

void BuildStickerPanel(Scene& scene, Transform* holder, Built& b) {
  const LayoutBox& viewBox = b.layout.stickerView;
  const int columns = b.layout.stickerColumns;
  GameObject* view = AnchorTo(UiObject(scene, "StickerButtons", holder, viewBox.centre, viewBox.size), kRightEdge);
  const Vector2 backdrop = viewBox.size + Vector2{8, 8};
  Image(UiObject(scene, "Panel", view->transform(), viewBox.centre, backdrop),
        Art::RoundedRect(backdrop.x, backdrop.y, 26), kPanel, true);
  // The buttons show the small copies; the full pictures are read only for the kinds a child places.
  std::vector<std::shared_ptr<Texture2D>> pictures = Resources::LoadAll("stickers/thumbs");
  std::string artFolder = "stickers/";
  if (pictures.empty()) {
    Log::Warning("Gameplay: no sticker thumbnails in the content, the buttons show the full pictures");
    pictures = Resources::LoadAll("stickers");
    artFolder.clear();
  }
  if (pictures.empty()) Log::Error("Gameplay: no sticker pictures in the content, the sticker panel is empty");
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const float contentHeight = rows * kGridPitch;
  const float top = viewBox.centre.y + viewBox.size.y / 2;
  GameObject* content = UiObject(scene, "Content", view->transform(), {viewBox.centre.x, top - contentHeight / 2},
                                 {viewBox.size.x, contentHeight});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  view->AddComponent<ClipToViewport>()->content = content->rectTransform();
  b.menus->stickerButtonsHolder = content;
  const ButtonGrid grid{{viewBox.centre.x - viewBox.size.x / 2 + kGridPitch / 2, top - kGridPitch / 2},
                        {kGridPitch, kGridPitch},
                        columns};
  const std::shared_ptr<Sprite> padlock = Icon("lock");
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Vector2 c = grid.Cell(static_cast<int>(i));
    pictures[i]->filterMode = FilterMode::Bilinear;
    GameObject* g = UiObject(scene, "Sticker" + std::to_string(i), content->transform(), c, {kGridButton, kGridButton});
    Image(g, Sprite::Create(pictures[i]), Color::White(), true)->preserveAspect = true;
    LockOverlay(scene, g->transform(), c, kGridButton, padlock);
    auto* clicked = g->AddComponent<StickerClicked>();
    clicked->stickerIndex = static_cast<int>(i);
    clicked->stickers = b.stickers;
    if (!artFolder.empty()) clicked->artPath = artFolder + pictures[i]->name;
    // StickerClick plays the click itself.
    g->AddComponent<Button>()->onClick.AddListener([clicked] { clicked->StickerClick(); });
  }

  // Press and hold to grow, shrink or turn the selected sticker; delete and done beside them, below the stickers
  // or along the tray.
  StickersController* stickers = b.stickers;
  auto* state = holder->gameObject()->AddComponent<StickerToolsState>();
  struct Hold {
    const char* name;
    const char* icon;
    void (StickersController::*start)();
  };
  const Hold holds[] = {{"ScaleDown", "scale_down", &StickersController::ScaleDown},
                        {"ScaleUp", "scale_up", &StickersController::ScaleUp},
                        {"RotateLeft", "rotate_left", &StickersController::RotateLeft},
                        {"RotateRight", "rotate_right", &StickersController::RotateRight}};
  constexpr float kTool = 88;
  const auto& slots = b.layout.stickerTools;
  int slot = 0;
  for (const Hold& h : holds) {
    auto* hold = AnchorTo(IconButton(scene, h.name, holder, slots[slot++], kPurple, h.icon, nullptr, kTool), kRightEdge)
                     ->AddComponent<PressAndHold>();
    state->tools.push_back(hold);
    auto start = h.start;
    hold->onPress.AddListener([stickers, start] { (stickers->*start)(); });
    hold->onRelease.AddListener([stickers] { stickers->StopCoroutineStuff(); });
  }
  Button* remove = Clickable(
      b, AnchorTo(IconButton(scene, "DeleteSticker", holder, slots[slot++], kPurple, "delete", nullptr, kTool), kRightEdge));
  remove->onClick.AddListener([stickers] { stickers->DeleteSelectedSticker(); });
  Button* done =
      Clickable(b, AnchorTo(IconButton(scene, "Done", holder, slots[slot++], kGreen, "done", nullptr, kTool), kRightEdge));
  done->onClick.AddListener([stickers] { stickers->Done(); });
  state->tools.push_back(remove);
  state->tools.push_back(done);
}

// The animators switch between the colour panel and the sticker panel, and tuck the shades in and out.
void BuildPanelAnimators(GameObject* colours, GameObject* stickerPanel, Built& b) {
  auto colourStates = std::make_shared<AnimatorController>();
  colourStates->AddState("ShowColorsAndBrushes", FadeClip("ShowColorsAndBrushes", "AnimationHolder", true))
      .AddState("HideColorsAndBrushes", FadeClip("HideColorsAndBrushes", "AnimationHolder", false))
      .AddState("ShadesIn", ShadesClip("ShadesIn", true))
      .AddState("ShadesOut", ShadesClip("ShadesOut", false))
      .SetDefaultState("ShowColorsAndBrushes", 1);
  auto* colourAnimator = colours->AddComponent<Animator>();
  colourAnimator->controller = colourStates;
  colourAnimator->keepStateOnDisable = true;
  b.menus->colorsAndBrushes = colourAnimator;

  auto stickerStates = std::make_shared<AnimatorController>();
  stickerStates->AddState("HideStickers", FadeClip("HideStickers", "AnimationHolder", false))
      .AddState("ShowStickers", FadeClip("ShowStickers", "AnimationHolder", true))
      .SetDefaultState("HideStickers", 1);
  auto* stickerAnimator = stickerPanel->AddComponent<Animator>();
  stickerAnimator->controller = stickerStates;
  stickerAnimator->keepStateOnDisable = true;
  b.menus->stickers = stickerAnimator;
}

void BuildSideMenus(Scene& scene, Transform* root, Built& b, const std::vector<PaletteAsset>& palettes,
                    const std::vector<PaintSetUp::Family>& families) {
  GameObject* subMenus = Stretched(scene, "SubMenus", root);
  SubMenusController* menus = subMenus->AddComponent<SubMenusController>();
  b.menus = menus;
  menus->paintEngine = b.paint;
  menus->undo = b.undo;
  b.setUp->subMenus = menus;
  menus->stickersHolder = b.stickers->gameObject();
  menus->palettes = palettes;

  GameObject* colours = Stretched(scene, "ColorsAndBrushes", subMenus->transform());
  GameObject* colourHolder = Stretched(scene, "AnimationHolder", colours->transform());
  colourHolder->AddComponent<CanvasGroup>();
  BuildShades(scene, colourHolder->transform(), b);
  BuildPalettes(scene, colourHolder->transform(), b, palettes);
  BuildBrushes(scene, colourHolder->transform(), b, families);

  GameObject* stickerPanel = Stretched(scene, "Stickers", subMenus->transform());
  GameObject* stickerHolder = Stretched(scene, "AnimationHolder", stickerPanel->transform());
  stickerHolder->AddComponent<CanvasGroup>()->alpha = 0;
  stickerHolder->SetActive(false);
  BuildStickerPanel(scene, stickerHolder->transform(), b);

  BuildTools(scene, subMenus->transform(), b);
  BuildPanelAnimators(colours, stickerPanel, b);

  MenuManager* menuManager = b.menuManager;
  Clickable(
      b, AnchorTo(IconButton(scene, "Delete", subMenus->transform(), b.layout.deleteButton, kRed, "clear", nullptr, 88),
                  kRightEdge))
      ->onClick.AddListener([menuManager] { menuManager->ShowPopUpDialog(kClearQuestion, kClearMessage); });
}

// The undo button looks disabled while there is nothing to undo.
void AddUndoButtonLook(GameObject* undo, engine::Button* button, Tinctor::PaintUndoManager* history) {
  auto* look = undo->AddComponent<UndoButtonLook>();
  look->undo = history;
  look->button = button;
  if (Transform* icon = undo->transform()->Find("Icon")) look->icon = icon->gameObject()->GetComponent<engine::Graphic>();
}

// Home asks first, undo shows that it is busy, and save hands over to the save dialog.
void BuildHistoryButtons(Scene& scene, Transform* root, Built& b) {
  GameObject* ui = Stretched(scene, "UI", root);
  GameObject* holder = Stretched(scene, "AnimationHolder", ui->transform());
  Transform* h = holder->transform();
  MenuManager* menus = b.menuManager;
  GameObject* home = AnchorTo(IconButton(scene, "Home", h, {kLeftX, 664}, kCoral, "home"), kLeftEdge);
  menus->backButton = home;
  Clickable(b, home)
      ->onClick.AddListener([menus] { menus->ShowPopUpDialog(MenuManager::kHomeQuestion, kHomeMessage); });

  GameObject* undo = AnchorTo(IconButton(scene, "Undo", h, {kLeftX, 156}, kAmber, "undo"), kLeftEdge);
  engine::Button* undoButton = Clickable(b, undo);
  undoButton->onClick.AddListener([menus] { menus->StartUndoCoroutine(); });
  AddUndoButtonLook(undo, undoButton, b.undo);
  // While an undo runs the button is veiled and takes no taps.
  GameObject* busy = UiObject(scene, "Loading", undo->transform(), {kLeftX, 156}, {kButton, kButton});
  Image(busy, Art::RoundedRect(kButton, kButton, kButton * 0.24f), {1, 1, 1, 0.55f}, true);
  busy->SetActive(false);
  menus->loading = busy;
  menus->undoManager = b.undo;

  // The save dialog lives on "DialogSavePictureManager" where a scene has one; it hears "SavePicture".
  Engine* eng = &scene.engine();
  Clickable(b, AnchorTo(IconButton(scene, "Save", h, {kLeftX, 52}, kGreen, "save"), kLeftEdge))
      ->onClick.AddListener([eng] {
        GameObject* saver = eng->Find("DialogSavePictureManager");
        if (!saver || !saver->SendMessage("SavePicture")) Log::Warning("Gameplay: no save manager hears SavePicture");
      });
}

// The hint of a fresh "Surprise!" page: over the canvas, under the menus, taking no taps.
void AddMagicHint(Scene& scene, Transform* root, Built& b) {
  const Vector2 centre{b.layout.window.centreX, b.layout.window.centreY};
  GameObject* hint = UiObject(scene, "MagicHint", root, centre, {b.layout.window.side, b.layout.window.side});
  auto* look = hint->AddComponent<MagicHint>();
  look->undo = b.undo;
  constexpr float kDisc = 168;
  GameObject* bucket = UiObject(scene, "Bucket", hint->transform(), centre + Vector2{0, 40}, {kDisc, kDisc});
  Image(bucket, Art::Disc(kDisc), {1, 1, 1, 0.92f});
  Image(UiObject(scene, "Icon", bucket->transform(), centre + Vector2{0, 40}, {kDisc * 0.62f, kDisc * 0.62f}),
        Icon("fill"), kTeal)
      ->preserveAspect = true;
  look->bucket = bucket->transform();
  GameObject* line = UiObject(scene, "Text", hint->transform(), centre + Vector2{0, -96}, {520, 64});
  UiKit::Rounded(line, {1, 1, 1, 0.92f}, 32);
  UiKit::Label(UiObject(scene, "Label", line->transform(), centre + Vector2{0, -96}, {496, 56}), kMagicHintText, 30,
               kInk);
}

// A fill, a stamp, a sticker placed and a sticker deleted each play a sound of their own, under the sound switch.
void WireActionSounds(Engine& eng, Tinctor::Tinctor* paint, StickersController* stickers) {
  Engine* e = &eng;
  auto play = [e](void (SoundManager::*effect)()) {
    return [e, effect] {
      if (SoundManager* sound = SoundManager::Instance(*e)) (sound->*effect)();
    };
  };
  paint->filled.AddListener(play(&SoundManager::Play_Fill));
  paint->stamped.AddListener(play(&SoundManager::Play_Stamp));
  stickers->stickerPlaced.AddListener(play(&SoundManager::Play_StickerPlaced));
  stickers->stickerDeleted.AddListener(play(&SoundManager::Play_StickerDeleted));
}

// Without a choice from the menus (the scene started directly) the screen opens "Mandala" on the first picture.
void ChooseDefaultPicture() {
  if (GlobalVariables::gameMode.empty()) GlobalVariables::gameMode = "Mandala";
  if (GlobalVariables::gameMode != "Blank" && !GlobalVariables::selectedTexture)
    GlobalVariables::selectedTexture = Resources::LoadTexture("pictures/0/00");
}

}  // namespace

GameplayWindow GameplayWindowFor(int screenWidth, int screenHeight) {
  return GameplayLayoutFor(screenWidth, screenHeight).window;
}

void BuildGameplayScene(Scene& scene) {
  Engine& eng = scene.engine();
  const ScreenSize screen = eng.platform().GetScreenSize(eng);
  // The lock tables come from the store through the one GlobalVariables object; a directly started screen
  // makes it here.
  if (!eng.FindObjectOfType<GlobalVariables>(true))
    scene.CreateObject("GlobalVariables", nullptr, false)->AddComponent<GlobalVariables>();
  if (!SoundManager::Instance(eng)) {
    SoundManager::LoadSwitches(eng.prefs);
    eng.DontDestroyOnLoad(CreateSoundManager(scene)->gameObject());
  }
  ChooseDefaultPicture();

  GameObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->localPosition = {kScreenCentre.x, kScreenCentre.y, -10};
  cameraObject->AddComponent<Camera>()->backgroundColor = kBackground;

  // The root spans the whole visible area, unscaled, whatever the screen's shape: the layout is made for that
  // shape, with the left column and the right-hand panel anchored to its edges.
  GameObject* canvasRoot = Stretched(scene, "Canvas", nullptr);
  Transform* root = canvasRoot->transform();
  Built b;
  b.layout = GameplayLayoutFor(screen.width, screen.height);
  b.menuManager = canvasRoot->AddComponent<MenuManager>();
  BuildCanvas(scene, root, b);
  BuildFrame(scene, root, b.layout.window);
  // A painting brought back by Continue is no fresh page.
  if (GlobalVariables::gameMode == "Magic" && !PaintingResume::paintingToResume) AddMagicHint(scene, root, b);

  GameObject* setUpObject = scene.CreateObject("PaintSetUpManager", nullptr, false);
  b.setUp = setUpObject->AddComponent<PaintSetUp>();
  b.setUp->paintEngine = b.paint;
  const std::vector<PaintSetUp::Family> families = LoadBrushFamilies();
  b.setUp->bmp1 = families[0];
  b.setUp->bmp2 = families[1];
  b.setUp->bmp3 = families[2];
  b.setUp->bmp4 = families[3];
  b.setUp->bmp5 = families[4];
  b.setUp->bmp6 = families[5];
  b.setUp->bmp7 = families[6];
  b.setUp->bmp8 = families[7];
  b.setUp->bmp9 = families[8];
  b.setUp->bmp10 = families[9];
  b.setUp->bmp11 = families[10];
  b.setUp->bmp12 = families[11];

  const std::vector<PaletteAsset> palettes = LoadPaletteAssets();
  if (palettes.empty()) Log::Error("Gameplay: no palettes in the content, the shades stay white");
  BuildSideMenus(scene, root, b, palettes, families);
  BuildHistoryButtons(scene, root, b);

  // The dialog's yes clears the picture, unless it asked about going home.
  SubMenusController* subMenus = b.menus;
  b.menuManager->clearPicture = [subMenus] { subMenus->DeleteButton(); };
  // The back key closes the sticker panel, then the zoomed picture, before it asks about going home.
  PinchZoom* zoom = b.paint->gameObject()->GetComponent<PinchZoom>();
  b.menuManager->closeSideMenu = [subMenus, zoom] {
    return subMenus->CloseStickerPanel() || (zoom && zoom->ZoomOut());
  };
  GameObject* popUps = PopUpBuilder::BuildSharedPopUps(scene, *b.menuManager);
  // The save button's dialog, and the painting kept on disk as it grows.
  DialogSavePictureManager::Build(scene, *b.menuManager, popUps, b.paint)->stickersHolder = b.stickers->gameObject();
  auto* autosave = scene.CreateObject("PaintingAutosave", nullptr, false)->AddComponent<PaintingAutosave>();
  autosave->paint = b.paint;
  autosave->undo = b.undo;
  autosave->stickers = b.stickers;
  WireActionSounds(eng, b.paint, b.stickers);
  PopUpBuilder::BuildTransition(scene, *b.menuManager);
}

}  // namespace scenes
