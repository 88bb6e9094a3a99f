#include "scenes/DemoScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Text.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/Tinctor.h"
#include "scenes/DemoTextures.h"
#include "screen/DemoCanvasInput.h"
#include "screen/PaintDemoController.h"

namespace scenes {

namespace {

using namespace engine;

constexpr int kCanvasLayer = 8;
constexpr Vector2 kScreenCentre{kReferenceWidth / 2, kReferenceHeight / 2};
// The layout needs this much width; narrower screens show it scaled down (see FitWidth).
constexpr float kLayoutWidth = kReferenceWidth;
// Offsets from the centre of the screen, or from the edge an object is anchored to.
constexpr Vector2 kCanvasOffset{0, 20};
constexpr float kCanvasSide = 512;  // the drawing's own size: one texel a reference pixel
constexpr Vector2 kButtonSize{330, 76};
constexpr float kButtonPitch = 88;
constexpr float kTopButtonY = 308;     // from the middle of the screen's height
constexpr float kColumnInset = 185;    // a column's centre from its side of the screen
constexpr float kStatusFromTop = -44;
constexpr float kRotatedFromBottom = 58;

constexpr Color kInkColor{0.16f, 0.18f, 0.26f, 1};
constexpr Color kHintColor{0.30f, 0.32f, 0.40f, 1};
constexpr Color kSurfaceColor{0.42f, 0.68f, 0.95f, 1};
constexpr Color kBrushColor{0.70f, 0.84f, 0.99f, 1};
constexpr Color kFillColor{0.70f, 0.92f, 0.74f, 1};
constexpr Color kLineColor{0.99f, 0.82f, 0.62f, 1};
constexpr Color kSwitchColor{0.85f, 0.76f, 0.98f, 1};
constexpr Color kHistoryColor{0.99f, 0.92f, 0.60f, 1};
constexpr Color kTextureColor{0.68f, 0.92f, 0.90f, 1};

// One button per operation: the object is named after the operation, so scripts can press it by path.
struct DemoButton {
  const char* operation;
  const char* hint;
  Color color;
  void (PaintDemoController::*call)();
};

const std::vector<DemoButton>& LeftColumn() {
  static const std::vector<DemoButton> buttons{
      {"DoReset", "clear the history, fresh surface", kSurfaceColor, &PaintDemoController::DoReset},
      {"SetUpQuadPaint", "reinstall the surface, locks off", kSurfaceColor, &PaintDemoController::SetUpQuadPaint},
      {"SetUpBitmapBrushType1", "blue bitmap brush", kBrushColor, &PaintDemoController::SetUpBitmapBrushType1},
      {"SetUpBitmapBrushType2", "bitmap brush with stripes", kBrushColor, &PaintDemoController::SetUpBitmapBrushType2},
      {"SetUpBitmapBrushType3", "bitmap brush with dots", kBrushColor, &PaintDemoController::SetUpBitmapBrushType3},
      {"SetUpVectorBrushType", "red rectangle 128 x 32", kBrushColor, &PaintDemoController::SetUpVectorBrushType},
      {"SetUpVectorBrushType2", "striped vector brush", kBrushColor, &PaintDemoController::SetUpVectorBrushType2},
      {"SetUppFlooodFillBrush", "blue fill bucket", kFillColor, &PaintDemoController::SetUppFlooodFillBrush},
  };
  return buttons;
}

const std::vector<DemoButton>& RightColumn() {
  static const std::vector<DemoButton> buttons{
      {"DrawLine2", "red line, size 10", kLineColor, &PaintDemoController::DrawLine2},
      {"DrawLine3", "line with a striped core", kLineColor, &PaintDemoController::DrawLine3},
      {"ToogleLockMask", "lock mask on / off", kSwitchColor, &PaintDemoController::ToogleLockMask},
      {"ToogleMultitouch", "multi-touch driver on / off", kSwitchColor, &PaintDemoController::ToogleMultitouch},
      {"DoUndo", "undo the last step", kHistoryColor, &PaintDemoController::DoUndo},
      {"DoRedo", "redo an undone step", kHistoryColor, &PaintDemoController::DoRedo},
      {"ReadUnreadableTex", "read back the balloons", kTextureColor, &PaintDemoController::ReadUnreadableTex},
      {"RotateTexture", "show the surface turned 32 degrees", kTextureColor, &PaintDemoController::RotateTexture},
  };
  return buttons;
}

// A UI object anchored to one point of its parent (fractions of the parent's rectangle), its centre at offset
// from that point in reference units.
GameObject* UiObject(Scene& scene, const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset,
                     Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->SetAnchors(anchor, anchor);
  g->rectTransform()->SetAnchoredPosition(offset);
  g->rectTransform()->sizeDelta = size;
  return g;
}

constexpr Vector2 kCentre{0.5f, 0.5f};

// Keeps a stretched root at least kLayoutWidth reference pixels wide in its own units: on a narrower screen
// (4:3) it is scaled down to fit, so the two button columns and the canvas never overlap. Text stays sharp,
// since labels are drawn at the size they take on screen.
class FitWidth : public Component {
public:
  void Update() override { Apply(); }
  void Apply() {
    RectTransform* rt = rectTransform();
    Rect area = rt->ParentRect();
    float scale = area.width > 0 ? std::min(1.0f, area.width / kLayoutWidth) : 1.0f;
    rt->localScale = {scale, scale, 1};
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->sizeDelta = {area.width / scale - area.width, area.height / scale - area.height};
  }
};

// The app's label, with the font style the demo's table gives.
Text* Label(GameObject* g, const std::string& text, int size, Color color, FontStyle style, TextAnchor alignment) {
  return UiKit::Label(g, text, size, color, style == FontStyle::Bold, alignment);
}

// A plain rectangle that the pointer passes through.
UIImage* Panel(GameObject* g, Color color) {
  auto* image = g->AddComponent<UIImage>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// A column of buttons along one side of the screen (side 0 left, 1 right), centred on the screen's height.
void AddButtons(Scene& scene, Transform* holder, const std::vector<DemoButton>& buttons, float side,
                PaintDemoController* controller) {
  const Vector2 anchor{side, 0.5f};
  const float x = side == 0 ? kColumnInset : -kColumnInset;
  float y = kTopButtonY;
  for (const DemoButton& b : buttons) {
    GameObject* g = UiObject(scene, b.operation, holder, anchor, {x, y}, kButtonSize);
    g->AddComponent<UIImage>()->color = b.color;
    auto* button = g->AddComponent<Button>();
    auto call = b.call;
    button->onClick.AddListener([controller, call] { (controller->*call)(); });
    Label(UiObject(scene, "Label", g->transform(), kCentre, {0, 12}, {kButtonSize.x - 16, 34}), b.operation, 22,
          kInkColor, FontStyle::Bold, TextAnchor::MiddleCenter);
    Label(UiObject(scene, "Hint", g->transform(), kCentre, {0, -19}, {kButtonSize.x - 16, 24}), b.hint, 16,
          kHintColor, FontStyle::Normal, TextAnchor::MiddleCenter);
    y -= kButtonPitch;
  }
}

const char* BrushName(const Tinctor::Tinctor& paint) {
  if (paint.isLinePaint) return paint.isPatternLine ? "patterned line" : "line";
  switch (paint.drawMode) {
    case Tinctor::DrawMode::Default:
      if (paint.brushMode == Tinctor::BrushProperties::Pattern) return "pattern disc";
      return paint.vectorBrushType == Tinctor::VectorBrush::Rectangular ? "rectangle" : "disc";
    case Tinctor::DrawMode::CustomBrush:
      return paint.brushMode == Tinctor::BrushProperties::Pattern ? "patterned bitmap brush" : "bitmap brush";
    case Tinctor::DrawMode::FloodFill: return "fill bucket";
    case Tinctor::DrawMode::Pattern: return "pattern brush";
    case Tinctor::DrawMode::Stamp: return "stamps";
  }
  return "unknown";
}

// The status line above the canvas: the brush in use, the engine's lock and multi-touch switches and the
// history, so that a person trying the buttons sees what each one changed (a brush setter turns the lock off).
class DemoStatus : public Component {
public:
  Text* label = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  Tinctor::PaintUndoManager* undo = nullptr;

  void Update() override {
    if (!label || !paint || !undo) return;
    const std::string text = std::string("Brush: ") + BrushName(*paint) +
                             "   Lock mask: " + (paint->useLockArea ? "on" : "off") +
                             "   Multi-touch: " + (paint->multitouchEnabled ? "on" : "off") +
                             "\nUndo steps: " + std::to_string(undo->StepCount()) +
                             "   Redo steps: " + std::to_string(undo->RedoCount());
    if (text != label->text) label->text = text;
  }
};

// Starts the demo on the blue bitmap brush, once the controller has installed the surface: the engine's own
// default brush has no image and would paint nothing a person could see.
class DemoStartBrush : public Component {
public:
  PaintDemoController* controller = nullptr;
  void Start() override {
    if (controller) controller->SetUpBitmapBrushType1();
  }
};

}  // namespace

void BuildDemoScene(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->localPosition = {kScreenCentre.x, kScreenCentre.y, -10};
  cameraObject->AddComponent<Camera>()->backgroundColor = {0.96f, 0.95f, 0.91f, 1};

  GameObject* canvasRoot = scene.CreateObject("Canvas");
  canvasRoot->AddComponent<FitWidth>()->Apply();
  Transform* root = canvasRoot->transform();

  Panel(UiObject(scene, "PaintFrame", root, kCentre, kCanvasOffset, {kCanvasSide + 16, kCanvasSide + 16}),
        {0.55f, 0.58f, 0.66f, 1});

  // The canvas: its quad and collider are built by Tinctor from the rectangle; the raw image shows the drawing
  // and is the pointer's target, so DemoCanvasInput hears presses on the canvas and buttons keep theirs.
  GameObject* canvas = UiObject(scene, "PaintPanel", root, kCentre, kCanvasOffset, {kCanvasSide, kCanvasSide});
  canvas->layer = kCanvasLayer;
  canvas->AddComponent<MeshFilter>();
  canvas->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("Demo canvas", Shader::Canvas());
  canvas->AddComponent<RawImage>()->raycastTarget = true;
  auto* paint = canvas->AddComponent<Tinctor::Tinctor>();
  paint->createCanvasMesh = true;
  paint->paintLayerMask = 1 << kCanvasLayer;
  paint->undoEnabled = true;
  auto* undo = canvas->AddComponent<Tinctor::PaintUndoManager>();
  undo->paintEngine = paint;
  paint->undoController = undo;
  canvas->AddComponent<DemoCanvasInput>()->paintEngine = paint;

  GameObject* status = UiObject(scene, "Status", root, {0.5f, 1}, {0, kStatusFromTop}, {kCanvasSide + 20, 70});
  Text* statusText = Label(status, "", 20, kInkColor, FontStyle::Bold, TextAnchor::MiddleCenter);

  const Vector2 bottom{0.5f, 0};
  Label(UiObject(scene, "RotatedCaption", root, bottom, {-80, kRotatedFromBottom}, {220, 60}),
        "RotateTexture result:", 18, kHintColor, FontStyle::Bold, TextAnchor::MiddleRight);
  Panel(UiObject(scene, "RotatedFrame", root, bottom, {90, kRotatedFromBottom}, {100, 100}), {0.85f, 0.86f, 0.90f, 1});
  GameObject* rotated = UiObject(scene, "RotatedTexture", root, bottom, {90, kRotatedFromBottom}, {96, 96});
  rotated->AddComponent<RawImage>()->raycastTarget = false;

  // Created after the canvas, so the engine starts Tinctor (buffers, quad) before the controller installs
  // its drawing.
  DemoTextures textures = MakeDemoTextures();
  GameObject* controllerObject = scene.CreateObject("PaintDemoController", nullptr, false);
  auto* controller = controllerObject->AddComponent<PaintDemoController>();
  controller->paintEngine = paint;
  controller->undoManager = undo;
  controller->paintSurface = textures.paintSurface;
  controller->maskTexture = textures.maskTexture;
  controller->brushExample1 = textures.brushExample1;
  controller->brushExample2 = textures.brushExample2;
  controller->brushExample3 = textures.brushExample3;
  controller->patternExample1 = textures.patternExample1;
  controller->patternExample3 = textures.patternExample3;
  controller->patternSprite = textures.patternSprite;
  controller->patternSprite2 = textures.patternSprite2;
  controller->unreadableTex2D = textures.unreadableTex2D;
  controller->rotatedTextureDisplay = rotated;

  scene.CreateObject("DemoStartBrush", nullptr, false)->AddComponent<DemoStartBrush>()->controller = controller;

  GameObject* buttons = scene.CreateObject("DemoButtons", root);
  buttons->rectTransform()->Stretch();
  AddButtons(scene, buttons->transform(), LeftColumn(), 0, controller);
  AddButtons(scene, buttons->transform(), RightColumn(), 1, controller);

  auto* statusLine = status->AddComponent<DemoStatus>();
  statusLine->label = statusText;
  statusLine->paint = paint;
  statusLine->undo = undo;
}

}  // namespace scenes
