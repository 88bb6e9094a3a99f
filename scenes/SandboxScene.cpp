/*
 * Builds a scene that exercises the engine's drawing and input: a paintable mesh quad on the left
 * and a column of UI widgets on the right. The widgets are joined by listeners, the button
 * counting into the label and the slider turning the image. Painting runs each frame in
 * QuadPainter, from touch to ray to texture coordinate to pixels. The checkerboard is one texture
 * shared by the quad's material and the painter, which is how dots become visible.
 */
#include "scenes/SandboxScene.h"

#include <memory>
#include <string>

#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Physics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace scenes {

namespace {

using namespace engine;

constexpr int kQuadTextureSide = 256;
constexpr float kQuadSide = 400;

// Adds the cell column and cell row and takes the parity, so neighbouring cells differ. With cell
// 32, pixel (40, 10) lies in cell (1, 0); the sum 1 is odd, so it gets the blue tint. cell must
// not be zero.
std::shared_ptr<Texture2D> Checkerboard(int side, int cell) {
  auto tex = std::make_shared<Texture2D>(side, side);
  tex->name = "Sandbox checkerboard";
  // Point filtering keeps the cell edges and painted dots hard when the texture is enlarged.
  tex->filterMode = FilterMode::Point;
  std::vector<Color32> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      bool light = ((x / cell) + (y / cell)) % 2 == 0;
      pixels[static_cast<size_t>(y) * side + x] = light ? Color32{250, 246, 232, 255} : Color32{214, 232, 250, 255};
    }
  tex->SetPixels32(pixels);
  tex->Apply();
  return tex;
}

// Red grows with x and blue with y while green stays at 120. The division is by side, not side -
// 1, so the last column falls just short of full: for side 128, 255 * 127 / 128 gives 253.
std::shared_ptr<Texture2D> Gradient(int side) {
  auto tex = std::make_shared<Texture2D>(side, side);
  tex->name = "Sandbox gradient";
  std::vector<Color32> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      pixels[static_cast<size_t>(y) * side + x] = {static_cast<std::uint8_t>(255 * x / side), 120,
                                                   static_cast<std::uint8_t>(255 * y / side), 255};
  tex->SetPixels32(pixels);
  tex->Apply();
  return tex;
}

// The corners lie around the origin, so the object's position is the middle of the quad: side 400
// puts them at -200 and 200. The uv entries follow the vertex order and span the whole texture,
// which QuadPainter needs to turn a hit into a pixel. Both triangles wind the same way, so their
// normals agree.
std::shared_ptr<Mesh> CentredQuad(float side) {
  auto mesh = std::make_shared<Mesh>();
  float h = side / 2;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  mesh->RecalculateNormals();
  return mesh;
}

// Paints dots where a pointer held outside the UI meets the quad: a ray cast from the camera gives the
// texture coordinate, and the texture is uploaded once per frame that changed it.
class QuadPainter : public Component {
public:
  // Must be the texture the material draws; Update does nothing while it is null.
  std::shared_ptr<Texture2D> texture;
  Color32 ink{230, 70, 90, 255};

  void Update() override {
    Engine& e = engine();
    Camera* camera = Camera::Main(e);
    auto* collider = gameObject()->GetComponent<MeshCollider>();
    if (!camera || !collider || !texture) return;
    bool changed = false;
    for (const Touch& t : e.input.touches()) {
      // A finger that has just lifted or been cancelled leaves no further dot.
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      if (e.eventSystem().IsPointerOverUI(t.fingerId)) continue;
      RaycastHit hit;
      if (!Physics::Raycast(e, camera->ScreenPointToRay({t.position.x, t.position.y, 0}), hit)) continue;
      // The ray may meet another collider first, whose coordinates would mean nothing on this
      // texture.
      if (hit.collider != collider) continue;
      // Scales the 0 to 1 coordinate to pixels: (0.5, 0.25) on a 256 by 256 texture becomes (128,
      // 64). A coordinate of exactly 1 gives 256, one past the last pixel, which Dot clips.
      Dot(static_cast<int>(hit.textureCoord.x * texture->width()), static_cast<int>(hit.textureCoord.y * texture->height()));
      changed = true;
    }
    if (changed) texture->Apply();
  }

private:
  // Fills a disc of radius 3 by walking its 7 by 7 box and skipping what lies farther out: offset
  // (2, 2) gives 8 and is painted, (3, 1) gives 10 and is not. It changes only the pixel data;
  // Update calls Apply once after all touches.
  void Dot(int cx, int cy) {
    std::span<std::uint8_t> bytes = texture->MutableRawTextureData();
    const int w = texture->width(), h = texture->height();
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) {
        // The bounds test must come before the pointer is formed, since a dot near an edge reaches
        // outside the texture.
        if (x < 0 || y < 0 || x >= w || y >= h || (x - cx) * (x - cx) + (y - cy) * (y - cy) > 9) continue;
        // Rows are packed without gaps at four bytes a pixel, so the texture has to be in a
        // four-byte red, green, blue, alpha layout.
        std::uint8_t* p = bytes.data() + (static_cast<size_t>(y) * w + x) * 4;
        p[0] = ink.r;
        p[1] = ink.g;
        p[2] = ink.b;
        p[3] = ink.a;
      }
  }
};

// A UI object anchored to one point of its parent (fractions of the parent's rectangle), its pivot at
// position from that point.
GameObject* UiObject(Scene& scene, const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent);
  g->rectTransform()->SetAnchors(anchor, anchor);
  g->rectTransform()->SetAnchoredPosition(position);
  g->rectTransform()->sizeDelta = size;
  return g;
}

constexpr Vector2 kCentre{0.5f, 0.5f};
// The widgets' column keeps its distance to the right edge, the quad to the left one.
constexpr Vector2 kRightEdge{1, 0.5f};
constexpr Vector2 kLeftEdge{0, 0.5f};
// Negative because it is measured leftwards from the right edge. With a centred pivot, the widest
// widget, the 460 wide label, still ends 20 units inside the edge.
constexpr float kColumnFromRight = -250;

}  // namespace

void BuildSandboxScene(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
  cameraObject->tag = "MainCamera";
  // Centred on the reference area and set back along z, so the quad lies in front of it.
  cameraObject->transform()->localPosition = {kReferenceWidth / 2, kReferenceHeight / 2, -10};
  cameraObject->AddComponent<Camera>()->backgroundColor = {0.98f, 0.95f, 0.88f, 1};

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->rectTransform()->Stretch();
  Transform* c = canvas->transform();

  // The quad is a mesh in world units; its holder carries it along the left edge.
  GameObject* quadArea = UiObject(scene, "QuadArea", c, kLeftEdge, {240, 20}, {kQuadSide, kQuadSide});
  GameObject* quad = scene.CreateObject("Quad", quadArea->transform(), false);
  auto quadTexture = Checkerboard(kQuadTextureSide, 32);
  auto material = std::make_shared<Material>("Sandbox quad", Shader::Unlit());
  material->SetTexture("_MainTex", quadTexture);
  quad->AddComponent<MeshFilter>()->mesh = CentredQuad(kQuadSide);
  quad->AddComponent<MeshRenderer>()->material = material;
  quad->AddComponent<MeshCollider>();
  // Works together with the MeshCollider added above, without which Update returns early.
  quad->AddComponent<QuadPainter>()->texture = quadTexture;

  GameObject* image = UiObject(scene, "Image", c, kRightEdge, {kColumnFromRight, 110}, {220, 220});
  image->AddComponent<UIImage>()->sprite = Sprite::Create(Gradient(128));
  image->transform()->localRotation = Quaternion::Euler(0, 0, 15);

  GameObject* label = UiObject(scene, "Label", c, kRightEdge, {kColumnFromRight, 290}, {460, 70});
  Text* labelText = UiKit::Label(label, "Taps: 0", 44, {0.2f, 0.2f, 0.3f, 1});

  GameObject* buttonObject = UiObject(scene, "Button", c, kRightEdge, {kColumnFromRight, -150}, {320, 96});
  buttonObject->AddComponent<UIImage>()->color = {0.33f, 0.6f, 0.95f, 1};
  auto* button = buttonObject->AddComponent<Button>();
  UiKit::Label(UiObject(scene, "Text", buttonObject->transform(), kCentre, {0, 0}, {320, 96}), "Tap me", 40,
               Color::White());
  // The count is shared with the listener, so it outlives this function, and the lambda can raise
  // it without being mutable. The label is held by a bare pointer and must exist for as long as
  // the button can be clicked.
  auto taps = std::make_shared<int>(0);
  button->onClick.AddListener([labelText, taps] { labelText->text = "Taps: " + std::to_string(++*taps); });

  GameObject* sliderObject = UiObject(scene, "Slider", c, kRightEdge, {kColumnFromRight, -280}, {320, 28});
  sliderObject->AddComponent<UIImage>()->color = {0.85f, 0.85f, 0.9f, 1};
  GameObject* fill = UiObject(scene, "Fill", sliderObject->transform(), kCentre, {0, 0}, {320, 28});
  auto* fillImage = fill->AddComponent<UIImage>();
  fillImage->color = {0.45f, 0.8f, 0.5f, 1};
  fillImage->type = UIImage::Type::Filled;
  // Lets pointer hits pass through the fill to the slider's own image.
  fillImage->raycastTarget = false;
  GameObject* handle = UiObject(scene, "Handle", sliderObject->transform(), kCentre, {0, 0}, {34, 48});
  handle->AddComponent<UIImage>()->color = {0.3f, 0.5f, 0.35f, 1};
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->minValue = -45;
  slider->maxValue = 45;
  // Matches the 15 degrees the image was given above, so both agree before the first drag. In the
  // range -45 to 45 this is two thirds of the way along: (15 + 45) / 90. Change the two values
  // together.
  slider->SetValueWithoutNotify(15);
  Transform* imageTransform = image->transform();
  slider->onValueChanged.AddListener(
      [imageTransform](float degrees) { imageTransform->localRotation = Quaternion::Euler(0, 0, degrees); });
}

}  // namespace scenes
