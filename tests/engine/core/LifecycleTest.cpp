/*
 * Pins down the order in which components are called and the moment at which objects and scenes
 * come and go. A recorder component writes its lifecycle calls, with its tag, into a trace that
 * the fixture owns and shares through a global pointer, and several tests compare that trace with
 * an expected sequence. Frames are stepped by hand, so a test can look at the state before and
 * after the end of a frame. Further tests cover path lookup, scene loads, transform maths and
 * templates.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Null until a fixture exists; each new fixture points it at its own trace.
std::vector<std::string>* gTrace = nullptr;

class Recorder : public Component {
public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

private:
  void Note(const char* what) {
    if (gTrace) gTrace->push_back(tag_ + "." + what);
  }
  std::string tag_;
};

struct EngineFixture : ::testing::Test {
  // Declared before the engine and so destroyed after it: a recorder called while the engine is
  // torn down still has a live vector to write to.
  std::vector<std::string> trace;
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 0.02, .dataDir = dir.str()}};
  EngineFixture() { gTrace = &trace; }
};

}  // namespace

TEST_F(EngineFixture, LifecycleRunsInOrderWithStartBeforeFirstUpdate) {
  GameObject* parent = eng.activeScene().CreateObject("Parent");
  parent->AddComponent<Recorder>("p");
  GameObject* child = parent->CreateChild("Child");
  child->AddComponent<Recorder>("c");
  eng.Frame();
  eng.Frame();
  // Awake and OnEnable run while the component is being added, so the parent has both before the
  // child exists. Start waits for the first frame, in which both Starts come before either Update.
  std::vector<std::string> expected = {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start",  "c.Start",
                                       "p.Update", "c.Update", "p.Update", "c.Update"};
  EXPECT_EQ(trace, expected);
}

// The engine skips the Update of classes that do not override it: a class whose base overrides it is updated, and
// one that only starts is started once.
TEST_F(EngineFixture, UpdateReachesClassesThatInheritItsOverride) {
  // Has no Update of its own, so a test for an override in the class itself would wrongly skip it.
  class Inherits : public Recorder {
  public:
    Inherits() : Recorder("Inherits") {}
  };
  class OnlyStarts : public Component {
  public:
    void Start() override { gTrace->push_back("OnlyStarts.Start"); }
  };
  GameObject* g = eng.activeScene().CreateObject("G");
  g->AddComponent<Inherits>();
  g->AddComponent<OnlyStarts>();
  // Awake and OnEnable have already run in AddComponent(); clearing leaves only what the two
  // frames add.
  trace.clear();
  eng.Frame();
  eng.Frame();
  EXPECT_EQ(trace,
            (std::vector<std::string>{"Inherits.Start", "OnlyStarts.Start", "Inherits.Update", "Inherits.Update"}));
}

TEST_F(EngineFixture, SceneBuildDefersAwakeUntilTheTreeIsComplete) {
  // The start value tells the outcomes apart: -1 means that Awake never ran, 0 that it ran before
  // the builder set the value, and 7 that it ran afterwards.
  int seenValue = -1;
  struct Reader : Component {
    int* seen;
    int value = 0;
    explicit Reader(int* s) : seen(s) {}
    void Awake() override { *seen = value; }
  };
  eng.sceneManager.Register("S", [&seenValue](Scene& scene) {
    auto* r = scene.CreateObject("A")->AddComponent<Reader>(&seenValue);
    r->value = 7;  // settings made by the builder are in place when Awake runs
  });
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  EXPECT_EQ(seenValue, 7);
}

TEST_F(EngineFixture, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject* parent = eng.activeScene().CreateObject("Parent");
  parent->AddComponent<Recorder>("p");
  parent->CreateChild("Child")->AddComponent<Recorder>("c");
  eng.Frame();
  trace.clear();

  struct Killer : Component {
    GameObject* victim;
    bool* stillThere;
    Killer(GameObject* v, bool* s) : victim(v), stillThere(s) {}
    void Update() override {
      if (!victim) return;
      engine().Destroy(victim);
      *stillThere = engine().Find("Parent/Child") != nullptr || engine().Find("Parent") == nullptr;
      // Makes the request a single one, so the pointer is not used again after the object is gone.
      victim = nullptr;
    }
  };
  bool stillThere = false;
  eng.activeScene().CreateObject("Killer")->AddComponent<Killer>(parent, &stillThere);
  eng.Frame();
  EXPECT_EQ(eng.Find("Parent"), nullptr);
  // Both recorders still get their Update in the frame of the request. Disabling then goes from
  // parent to child, while OnDestroy goes from child to parent.
  std::vector<std::string> expected = {"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"};
  EXPECT_EQ(trace, expected);
}

TEST_F(EngineFixture, FindByPathIncludesInactiveObjectsButTypeSearchSkipsThem) {
  GameObject* canvas = eng.activeScene().CreateObject("Canvas");
  GameObject* menus = canvas->CreateChild("SubMenus");
  menus->AddComponent<Recorder>("m");
  // Only the canvas is switched off. The child keeps its own flag, so it is inactive in the
  // hierarchy although activeSelf() stays true.
  canvas->SetActive(false);
  EXPECT_EQ(eng.Find("Canvas/SubMenus"), menus);
  EXPECT_EQ(eng.Find("Canvas/Missing"), nullptr);
  // An empty last part of the path is ignored, so a trailing slash finds the same object.
  EXPECT_EQ(eng.Find("Canvas/SubMenus/"), menus);
  EXPECT_EQ(eng.FindObjectOfType<Recorder>(), nullptr);
  // The argument true extends the search to inactive objects.
  EXPECT_NE(eng.FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_FALSE(menus->activeInHierarchy());
  EXPECT_TRUE(menus->activeSelf());
}

TEST_F(EngineFixture, ActivationPropagatesToChildrenParentsFirst) {
  GameObject* parent = eng.activeScene().CreateObject("Parent");
  parent->AddComponent<Recorder>("p");
  GameObject* child = parent->CreateChild("Child");
  child->AddComponent<Recorder>("c");
  trace.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  // The calls come from inside SetActive(), as no frame runs here; they do not wait for Start.
  // Both directions go from parent to child.
  std::vector<std::string> expected = {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"};
  EXPECT_EQ(trace, expected);
  // A child switched off stays off when its parent comes back.
  child->SetActive(false);
  parent->SetActive(false);
  trace.clear();
  parent->SetActive(true);
  EXPECT_EQ(trace, std::vector<std::string>{"p.OnEnable"});
}

TEST_F(EngineFixture, ObjectsMarkedToSurviveKeepTheirStateAcrossSceneLoads) {
  eng.sceneManager.Register("A", [](Scene& s) { s.CreateObject("Local"); });
  eng.sceneManager.Register("B", [](Scene& s) { s.CreateObject("Other"); });
  ASSERT_TRUE(eng.LoadSceneNow("A"));
  GameObject* keeper = eng.activeScene().CreateObject("Keeper");
  keeper->AddComponent<Recorder>("k");
  eng.DontDestroyOnLoad(keeper);
  eng.sceneManager.LoadScene("B");
  EXPECT_EQ(eng.activeScene().name(), "A");  // the load waits for the end of the frame
  eng.Frame();
  EXPECT_EQ(eng.activeScene().name(), "B");
  EXPECT_EQ(eng.Find("Local"), nullptr);
  // Comparing pointers shows that the same object was carried over, not rebuilt in the new scene.
  EXPECT_EQ(eng.Find("Keeper"), keeper);
  EXPECT_NE(eng.Find("Other"), nullptr);

  LogCapture log;
  eng.sceneManager.LoadScene("Nowhere");
  eng.Frame();
  // A load of an unknown scene leaves the current one in place and is logged once.
  EXPECT_EQ(eng.activeScene().name(), "B");
  EXPECT_EQ(log.Count("Nowhere"), 1);
}

TEST_F(EngineFixture, TransformHierarchyMathAndSiblings) {
  GameObject* parent = eng.activeScene().CreateObject("P");
  parent->transform()->localPosition = {10, 20, 0};
  parent->transform()->localScale = {2, 2, 1};
  parent->transform()->localRotation = Quaternion::Euler(0, 0, 90);
  GameObject* child = parent->CreateChild("C");
  child->transform()->localPosition = {5, 0, 0};
  // The parent scales first, then turns, then moves: (5, 0) doubles to (10, 0), the quarter turn
  // makes it (0, 10), and adding (10, 20) gives (10, 30).
  Vector3 world = child->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 30, 1e-4);
  Vector3 back = parent->transform()->InverseTransformPoint(world);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  GameObject* second = parent->CreateChild("D");
  // The first child holds index 0, so a new one is appended behind it.
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), second);

  // Reparenting with the world position kept.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().y, 30, 1e-4);

  // Corners come bottom-left, top-left, top-right, bottom-right.
  GameObject* r = eng.activeScene().CreateObject("R");
  // The rectangle is centred on its position at the origin, so 200 x 100 reaches 100 to either
  // side and 50 up and down.
  r->rectTransform()->sizeDelta = {200, 100};
  auto corners = r->rectTransform()->GetWorldCorners();
  EXPECT_EQ(corners[0], (Vector3{-100, -50, 0}));
  EXPECT_EQ(corners[1], (Vector3{-100, 50, 0}));
  EXPECT_EQ(corners[2], (Vector3{100, 50, 0}));
  EXPECT_EQ(corners[3], (Vector3{100, -50, 0}));
}

TEST_F(EngineFixture, InstantiateBuildsFromATemplateAndAwakensOnce) {
  GameObject* holder = eng.activeScene().CreateObject("Holder");
  // A template is a function that builds a new tree under the given parent and returns its root,
  // so each Instantiate() yields separate objects.
  ObjectTemplate sticker = [](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("Sticker", parent);
    root->AddComponent<Recorder>("s");
    root->CreateChild("Frame");
    return root;
  };
  GameObject* a = eng.Instantiate(sticker, holder->transform());
  eng.Instantiate(sticker, holder->transform());
  EXPECT_EQ(holder->transform()->childCount(), 2);
  EXPECT_EQ(a->transform()->Find("Frame")->gameObject()->name, "Frame");
  // One Awake for each of the two copies, and already without a frame having run.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "s.Awake"), 2);
}
