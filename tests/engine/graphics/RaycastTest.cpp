/*
 * Casts rays from screen points into small scenes and checks which collider they meet, how far
 * away it is and with which texture coordinate. The ray tests share a fixture whose camera turns a
 * screen point into a ray, so an expected hit follows from the object's transform by hand
 * arithmetic. Objects are placed first and cast at afterwards; a later change of active or enabled
 * state has to show in the next cast. The last test covers which camera is taken as the main one.
 */
#include <gtest/gtest.h>

#include "GraphicsFixture.h"
#include "engine/graphics/Collider.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Physics.h"

using namespace engine;
using graphics_test::TestScene;

namespace {

// A w x h quad with its lower-left corner at the object's origin and uvs 0..1 across it.
std::shared_ptr<Mesh> Quad(float w, float h) {
  // One uv per vertex, in the same order. The two triangles share the diagonal from vertex 0 to
  // vertex 2, so the quad's centre lies on the seam between them.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

GameObject* QuadObject(Scene& scene, const std::string& name, Transform* parent, float w, float h) {
  GameObject* g = scene.CreateObject(name, parent, false);
  g->AddComponent<MeshFilter>()->mesh = Quad(w, h);
  // The collider is handed no mesh itself, so the shape it is hit on has to come from the filter
  // beside it.
  g->AddComponent<MeshCollider>();
  return g;
}

// At the default 1280 x 720 one world unit is one pixel and the camera's centre (640, 360) is the
// middle of the screen, so screen and world x and y agree. The camera stands at z -10, which makes
// the distance to an object its z plus 10.
struct RaycastScene : TestScene {
  Camera* camera;
  RaycastScene(int w = 1280, int h = 720) : TestScene(false, w, h) {
    GameObject* c = scene().CreateObject("Main Camera", nullptr, false);
    c->tag = "MainCamera";
    c->transform()->localPosition = {640, 360, -10};
    camera = c->AddComponent<Camera>();
  }
  bool Cast(Vector2 screen, RaycastHit& hit, int mask = Physics::kAllLayers) {
    return Physics::Raycast(*engine, camera->ScreenPointToRay({screen.x, screen.y, 0}), hit, Physics::kInfinity, mask);
  }
};

}  // namespace

TEST(Raycast, TextureCoordinateOnAQuadUnderAMovedAndScaledParent) {
  RaycastScene s;
  GameObject* parent = s.scene().CreateObject("Parent", nullptr, false);
  parent->transform()->localPosition = {300, 200, 0};
  parent->transform()->localScale = {2, 2, 1};
  GameObject* quad = QuadObject(s.scene(), "Quad", parent->transform(), 200, 100);
  quad->transform()->localPosition = {10, 20, 0};
  // In the world the quad spans x 320..720 and y 240..440.
  struct Case {
    Vector2 screen;
    Vector2 uv;
  } cases[] = {{{320, 240}, {0, 0}}, {{720, 440}, {1, 1}}, {{520, 340}, {0.5f, 0.5f}},
               {{420, 420}, {0.25f, 0.9f}}, {{700, 250}, {0.95f, 0.05f}}};
  // A uv is the offset into the world span over its size: (420, 420) gives (420 - 320) / 400 =
  // 0.25 and (420 - 240) / 200 = 0.9. The first two cases sit on exact corners, so the border
  // counts as a hit.
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(s.Cast(c.screen, hit)) << c.screen.x << ", " << c.screen.y;
    EXPECT_EQ(hit.collider, quad->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4) << c.screen.x << ", " << c.screen.y;
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4) << c.screen.x << ", " << c.screen.y;
    EXPECT_NEAR(hit.point.x, c.screen.x, 1e-3);
    EXPECT_NEAR(hit.distance, 10, 1e-4);
  }
  RaycastHit miss;
  // Filled in beforehand, so that the null check below proves the cast cleared it.
  miss.collider = quad->GetComponent<MeshCollider>();
  EXPECT_FALSE(s.Cast({319, 300}, miss));
  EXPECT_EQ(miss.collider, nullptr) << "a miss leaves no collider behind";
  EXPECT_FALSE(s.Cast({500, 441}, miss));
}

TEST(Raycast, RotatedAndMirroredQuadsAndALetterboxedScreen) {
  RaycastScene s(1000, 1000);  // the 4:3 view sits in a 1000 x 750 band
  GameObject* quad = QuadObject(s.scene(), "Quad", nullptr, 200, 100);
  quad->transform()->localPosition = {640, 360, 0};
  // Mirrored in y, then turned by 90 degrees: local (x, y) lands at (640 + y, 360 + x), so the quad spans
  // x 640..740 and y 360..560.
  quad->transform()->localRotation = Quaternion::Euler(0, 0, 90);
  // One negative axis also reverses the triangles' winding, so the hit must not depend on which
  // side faces the camera.
  quad->transform()->localScale = {1, -1, 1};
  CameraView view = s.camera->View();
  EXPECT_NEAR(view.pixelRect().y, 125.0f, 1e-3);
  // Pixels and world units differ here: x becomes 500 + (700 - 640) * 1000 / 960 = 562.5.
  Vector3 screen = s.camera->WorldToScreenPoint({700, 400, 0});
  EXPECT_NEAR(s.camera->ScreenToWorldPoint(screen).x, 700, 1e-3);
  RaycastHit hit;
  ASSERT_TRUE(s.Cast(screen.xy(), hit));
  // World (700, 400) is local (40, 60).
  EXPECT_NEAR(hit.textureCoord.x, 40.0f / 200, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, 60.0f / 100, 1e-4);
  // Without the mirroring the turned quad would cover x 540..640 and this point would hit it.
  EXPECT_FALSE(s.Cast(s.camera->WorldToScreenPoint({600, 400, 0}).xy(), hit));
}

TEST(Raycast, LayerMasksActiveFlagsAndTheNearestHit) {
  RaycastScene s;
  // Created before the front quad, so creation order cannot be what makes the front one win.
  GameObject* back = QuadObject(s.scene(), "Back", nullptr, 100, 100);
  back->transform()->localPosition = {600, 300, 5};
  back->layer = 3;
  GameObject* front = QuadObject(s.scene(), "Front", nullptr, 100, 100);
  front->transform()->localPosition = {600, 300, 1};
  front->layer = 8;
  struct Case {
    const char* name;
    int mask;
    const char* expected;  // nullptr: no hit
  } cases[] = {{"all", Physics::kAllLayers, "Front"}, {"front only", 1 << 8, "Front"},
               {"back only", 1 << 3, "Back"},       {"neither", 1 << 4, nullptr},
               {"zero matches none", 0, nullptr}};
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = s.Cast({650, 350}, hit, c.mask);
    EXPECT_EQ(got, c.expected != nullptr) << c.name;
    if (got && c.expected) {
      EXPECT_EQ(hit.transform()->gameObject()->name, c.expected) << c.name;
    }
  }
  RaycastHit hit;
  front->SetActive(false);
  ASSERT_TRUE(s.Cast({650, 350}, hit));
  EXPECT_EQ(hit.transform()->gameObject()->name, "Back");
  back->GetComponent<MeshCollider>()->SetEnabled(false);
  EXPECT_FALSE(s.Cast({650, 350}, hit));
  EXPECT_EQ(Physics::RaycastAll(*s.engine, s.camera->ScreenPointToRay({650, 350, 0})).size(), 0u);
  front->SetActive(true);
  EXPECT_FALSE(Physics::Raycast(*s.engine, s.camera->ScreenPointToRay({650, 350, 0}), 10.5f))
      << "the front quad is 11 units away";
}

TEST(Raycast, BoxCollidersHitTheRectangleAndSurvivingObjectsCount) {
  RaycastScene s;
  GameObject* panel = s.UiObject("Panel", nullptr, {400, 300}, {200, 100});
  // With the pivot in the corner the rectangle spans x 400..600 and y 300..400, so (450, 375)
  // gives 50 / 200 and 75 / 100.
  panel->rectTransform()->pivot = {0, 0};
  panel->AddComponent<BoxCollider>();
  s.engine->DontDestroyOnLoad(panel);
  RaycastHit hit;
  ASSERT_TRUE(s.Cast({450, 375}, hit));
  EXPECT_EQ(hit.collider, panel->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4);
  EXPECT_FALSE(s.Cast({399, 350}, hit));
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
  TestScene s(false);
  EXPECT_EQ(Camera::Main(*s.engine), nullptr);
  CameraView fallback = Camera::MainView(*s.engine);
  EXPECT_EQ(fallback.WorldToScreenPoint({10, 20, 0}).xy(), (Vector2{10, 20})) << "no camera: world units are pixels";
  // Untagged and created first: it must lose to the tagged camera, yet serve once that one is
  // inactive.
  auto* first = s.scene().CreateObject("A", nullptr, false)->AddComponent<Camera>();
  GameObject* taggedObject = s.scene().CreateObject("B", nullptr, false);
  taggedObject->tag = "MainCamera";
  auto* tagged = taggedObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*s.engine), tagged);
  taggedObject->SetActive(false);
  EXPECT_EQ(Camera::Main(*s.engine), first);
}
