#include "scenes/DemoScene.h"

#include <memory>
#include <string>
#include <vector>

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
constexpr Vector2 kCanvasCentre{640, 380};
constexpr float kCanvasSide = 500;
constexpr Vector2 kButtonSize{330, 76};
constexpr float kButtonPitch = 88;
constexpr float kTopButtonY = 668;
constexpr float kLeftColumnX = 185;
constexpr float kRightColumnX = 1095;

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

// A UI object placed by its centre in reference (world) units.
GameObject* UiObject(Scene& scene, const std::string& name, Transform* parent, Vector2 worldCentre, Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent);
  const Vector2 parentCentre = parent ? parent->position().xy() : Vector2{};
  g->rectTransform()->SetAnchoredPosition(worldCentre - parentCentre);
  g->rectTransform()->sizeDelta = size;
  return g;
}

Text* Label(GameObject* g, const std::string& text, int size, Color color, FontStyle style, TextAnchor alignment) {
  auto* label = g->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->fontStyle = style;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

// A plain rectangle that the pointer passes through.
UIImage* Panel(GameObject* g, Color color) {
  auto* image = g->AddComponent<UIImage>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

void AddButtons(Scene& scene, Transform* holder, const std::vector<DemoButton>& buttons, float x,
                PaintDemoController* controller) {
  float y = kTopButtonY;
  for (const DemoButton& b : buttons) {
    GameObject* g = UiObject(scene, b.operation, holder, {x, y}, kButtonSize);
    g->AddComponent<UIImage>()->color = b.color;
    auto* button = g->AddComponent<Button>();
    auto call = b.call;
    button->onClick.AddListener([controller, call] { (controller->*call)(); });
    Label(UiObject(scene, "Label", g->transform(), {x, y + 12}, {kButtonSize.x - 16, 34}), b.operation, 22,
          kInkColor, FontStyle::Bold, TextAnchor::MiddleCenter);
    Label(UiObject(scene, "Hint", g->transform(), {x, y - 19}, {kButtonSize.x - 16, 24}), b.hint, 16, kHintColor,
          FontStyle::Normal, TextAnchor::MiddleCenter);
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

  GameObject* canvasRoot = UiObject(scene, "Canvas", nullptr, kScreenCentre, {kReferenceWidth, kReferenceHeight});
  Transform* root = canvasRoot->transform();

  Panel(UiObject(scene, "PaintFrame", root, kCanvasCentre, {kCanvasSide + 16, kCanvasSide + 16}),
        {0.55f, 0.58f, 0.66f, 1});

  // The canvas: its quad and collider are built by Tinctor from the rectangle; the raw image shows the drawing
  // and is the pointer's target, so DemoCanvasInput hears presses on the canvas and buttons keep theirs.
  GameObject* canvas = UiObject(scene, "PaintPanel", root, kCanvasCentre, {kCanvasSide, kCanvasSide});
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

  GameObject* status = UiObject(scene, "Status", root, {640, 676}, {kCanvasSide + 20, 70});
  Text* statusText = Label(status, "", 20, kInkColor, FontStyle::Bold, TextAnchor::MiddleCenter);

  Label(UiObject(scene, "RotatedCaption", root, {560, 58}, {220, 60}), "RotateTexture result:", 18, kHintColor,
        FontStyle::Bold, TextAnchor::MiddleRight);
  Panel(UiObject(scene, "RotatedFrame", root, {730, 58}, {100, 100}), {0.85f, 0.86f, 0.90f, 1});
  GameObject* rotated = UiObject(scene, "RotatedTexture", root, {730, 58}, {96, 96});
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

  GameObject* buttons = UiObject(scene, "DemoButtons", root, kScreenCentre, {kReferenceWidth, kReferenceHeight});
  AddButtons(scene, buttons->transform(), LeftColumn(), kLeftColumnX, controller);
  AddButtons(scene, buttons->transform(), RightColumn(), kRightColumnX, controller);

  auto* statusLine = status->AddComponent<DemoStatus>();
  statusLine->label = statusText;
  statusLine->paint = paint;
  statusLine->undo = undo;
}

}  // namespace scenes
