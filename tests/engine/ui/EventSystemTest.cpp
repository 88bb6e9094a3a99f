/*
 * Drives a headless scene with queued pointer input or short scripts and checks which UI element
 * receives each event. Input waits in a queue until a frame runs; the event system then hit tests
 * the topmost element and hands the event to the nearest object, from there upwards, that takes
 * its kind. Recorder components write what they receive into one log per scene, so the tests can
 * compare both the receivers and the order. Buttons, sliders and labels are checked through their
 * own callbacks and state, and two pure coordinate conversions need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/GraphicsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using graphics_test::TestScene;

namespace {

// Writes every pointer event it receives as "Name.Kind(pointer)".
class Recorder : public Component {
public:
  // The mask only tells the event system which kinds this object takes. All six handlers record
  // regardless, so an event delivered outside the mask would show up in the log and fail the test.
  Recorder(std::vector<std::string>* log, unsigned kinds = kAllPointerEvents) : log_(log), kinds_(kinds) {}
  bool ReceivesPointerEvents() const override { return true; }
  unsigned PointerEventsHandled() const override { return kinds_; }
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }

private:
  void Note(const char* kind, const PointerEventData& e) {
    log_->push_back(gameObject()->name + "." + kind + "(" + std::to_string(e.pointerId) + ")");
  }
  // Borrowed from the scene. The recorders of one scene share it, which keeps the order of events
  // across different objects.
  std::vector<std::string>* log_;
  unsigned kinds_;
};

using Log = std::vector<std::string>;

// The canvas world spans 0..1280 x 0..720 and, without a camera, screen pixels equal world units; positions
// given to Box are relative to the canvas centre (640, 360).
struct UiScene : TestScene {
  Log log;
  UiScene() : TestScene(false) {}
  Recorder* Record(GameObject* g, unsigned kinds = kAllPointerEvents) { return g->AddComponent<Recorder>(&log, kinds); }
};

}  // namespace

TEST(EventSystem, AButtonOverTheCanvasTakesTheTapAndTheCanvasDoesNot) {
  UiScene s;
  // Boxes made later lie over earlier ones. Paper covers x 240..1040 and y 60..660, the button x
  // 590..690 and y 330..390, so (640, 360) hits both and (300, 200) only the paper.
  UIImage* paper = s.Box("Paper", {0, 0}, {800, 600});
  s.Record(paper->gameObject());
  UIImage* look = s.Box("Button", {0, 0}, {100, 60}, {0.3f, 0.5f, 0.9f, 1});
  auto* button = look->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  s.Run("tap 640 360\nframes 1\ntap 300 200\nframes 1\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s.log, (Log{"Paper.Down(-1)", "Paper.Up(-1)", "Paper.Click(-1)"})) << "only the tap beside the button";
}

TEST(EventSystem, IsPointerOverUIAnswersForTheMouseAndForFingers) {
  UiScene s;
  s.Box("Button", {0, 0}, {100, 60});
  EventSystem& events = s.engine->eventSystem();
  // A press queued without an id is the mouse, pointer -1, which is also answered for as touch 0.
  // The second press is finger 2, away from the button.
  s.engine->input.QueuePointerDown({640, 360});
  s.engine->input.QueuePointerDown({100, 100}, 2);
  s.Frames(1);
  EXPECT_TRUE(events.IsPointerOverUI(-1));
  EXPECT_TRUE(events.IsPointerOverUI(0)) << "the held mouse is also touch 0";
  EXPECT_FALSE(events.IsPointerOverUI(2));
  EXPECT_FALSE(events.IsPointerOverUI(5)) << "no such pointer";
  EXPECT_EQ(events.PointerTarget(-1)->name, "Button");
  EXPECT_EQ(events.RaycastTop({600, 340})->name, "Button");
  // The button's left edge is at 640 - 50 = 590, so 589 is just outside.
  EXPECT_EQ(events.RaycastTop({589, 360}), nullptr);

  // Held, the pointers are hit tested when asked, against the frame's objects.
  s.Frames(1);
  EXPECT_TRUE(events.IsPointerOverUI(-1)) << "held still";
  s.engine->input.QueuePointerMove({300, 360});
  s.Frames(1);
  EXPECT_FALSE(events.IsPointerOverUI(-1)) << "moved off the button";
  s.engine->input.QueuePointerMove({640, 360});
  s.Frames(1);
  EXPECT_EQ(events.PointerTarget(0)->name, "Button") << "and back";
}

// An object freed while it holds a press or a drag gets no more of its events, and neither does one made after it
// (which may take its address).
TEST(EventSystem, AnObjectFreedWhilePressedIsForgotten) {
  UiScene s;
  GameObject* first = s.Box("First", {0, 0}, {100, 100})->gameObject();
  s.Record(first);
  s.engine->input.QueuePointerDown({640, 360});
  s.Frames(1);
  // A frame runs before the second box is made, so the first object is gone by then and its memory
  // may be reused.
  s.engine->Destroy(first);
  s.Frames(1);
  s.Record(s.Box("Second", {0, 0}, {100, 100})->gameObject());
  // A move of 60 units is far enough to begin a drag. Had the press passed to the second object,
  // it would log a drag here or an Up at the release.
  s.engine->input.QueuePointerMove({700, 360});
  s.Frames(1);
  s.engine->input.QueuePointerUp({700, 360});
  s.Frames(1);
  EXPECT_EQ(s.log, (Log{"First.Down(-1)"}));
}

TEST(EventSystem, ClickNeedsDownAndUpOnTheSameElementWithoutADrag) {
  // A covers x 560..640 and B x 660..740. Moving by (6, 4), about 7 units, still gives a click,
  // while 20 units start a drag. Once begun, a drag cancels the click even if the pointer returns
  // to its starting point. The pressed element keeps receiving the events when the pointer is over
  // another one, and Up comes before EndDrag.
  struct Case {
    const char* name;
    const char* script;
    Log expected;
  } cases[] = {
      {"tap", "tap 600 360\n", {"A.Down(-1)", "A.Up(-1)", "A.Click(-1)"}},
      {"small wobble", "down 600 360\nmove 606 364\nup 606 364\n", {"A.Down(-1)", "A.Up(-1)", "A.Click(-1)"}},
      {"released on another element", "down 600 360\nmove 700 360\nup 700 360\n",
       {"A.Down(-1)", "A.BeginDrag(-1)", "A.Drag(-1)", "A.Up(-1)", "A.EndDrag(-1)"}},
      {"dragged out and back", "down 600 360\nmove 620 360\nmove 600 360\nup 600 360\n",
       {"A.Down(-1)", "A.BeginDrag(-1)", "A.Drag(-1)", "A.Drag(-1)", "A.Up(-1)", "A.EndDrag(-1)"}},
      {"finger ids travel with the events", "down 600 360 3\nmove 630 360 3\nup 630 360 3\n",
       {"A.Down(3)", "A.BeginDrag(3)", "A.Drag(3)", "A.Up(3)", "A.EndDrag(3)"}},
  };
  for (const Case& c : cases) {
    // A new scene for each case starts with an empty log and no pointer held over from the case
    // before.
    UiScene s;
    s.Record(s.Box("A", {-40, 0}, {80, 80})->gameObject());
    // B takes clicks alone, so a release over it that wrongly counted as a click would appear in
    // the log.
    s.Record(s.Box("B", {60, 0}, {80, 80})->gameObject(), kPointerClick);
    s.Run(c.script);
    EXPECT_EQ(s.log, c.expected) << c.name;
  }
}

TEST(EventSystem, EventsGoToTheNearestAncestorThatTakesThem) {
  UiScene s;
  // A scroll-view-like list takes drags; the button inside it takes presses and clicks.
  UIImage* list = s.Box("List", {0, 0}, {400, 300});
  // The list would take presses too, but the cell inside it is nearer and claims them first. Only
  // the drag events, which the cell does not take, climb up to the list.
  s.Record(list->gameObject(), kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag);
  UIImage* cell = s.Box("Cell", {0, 0}, {100, 100}, Color::White(), list->gameObject());
  s.Record(cell->gameObject(), kPointerDown | kPointerUp | kPointerClick);
  s.Box("Icon", {0, 0}, {50, 50}, Color::White(), cell->gameObject());  // takes nothing itself

  s.Run("tap 640 360\nframes 1\n");
  EXPECT_EQ(s.log, (Log{"Cell.Down(-1)", "Cell.Up(-1)", "Cell.Click(-1)"}));
  s.log.clear();
  s.Run("drag 640 360 640 300 0.1\nframes 1\n");
  // The number of Drag lines depends on how the movement is split over frames, so only the fixed
  // entries are compared. The least possible is five: Down, BeginDrag, Up, one Drag and EndDrag.
  ASSERT_GE(s.log.size(), 5u);
  EXPECT_EQ(s.log[0], "Cell.Down(-1)");
  EXPECT_EQ(s.log[1], "List.BeginDrag(-1)");
  EXPECT_EQ(s.log[2], "Cell.Up(-1)") << "the press ends when the list takes the drag";
  EXPECT_EQ(s.log.back(), "List.EndDrag(-1)");
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Cell.Click(-1)"), 0);
}

TEST(EventSystem, GroupsRaycastTargetsAndActiveFlagsDecideWhatIsHit) {
  UiScene s;
  s.Record(s.Box("Under", {0, 0}, {400, 400})->gameObject());
  UIImage* over = s.Box("Over", {0, 0}, {200, 200});
  s.Record(over->gameObject());
  // Tiny's centre is 80 right of and above Over's, at (720, 440), so it covers x 710..730 and y
  // 430..450 and contains the second tap point, (725, 445).
  GameObject* tiny = s.Box("Tiny", {80, 80}, {20, 20}, Color::White(), over->gameObject())->gameObject();
  // Empties the log, taps once and returns the first entry. That is the Down, which names the
  // object that took the tap.
  auto tapAt = [&s](Vector2 p) {
    s.log.clear();
    s.Run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1\n");
    return s.log.empty() ? std::string("nothing") : s.log.front();
  };
  EXPECT_EQ(tapAt({640, 360}), "Over.Down(-1)");
  EXPECT_EQ(tapAt({725, 445}), "Over.Down(-1)") << "the child has no handler: its parent takes it";
  auto* group = over->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(tapAt({640, 360}), "Under.Down(-1)");
  EXPECT_EQ(tapAt({725, 445}), "Under.Down(-1)") << "the whole subtree lets hits through";
  group->blocksRaycasts = true;
  // Unlike the group's flag, this one affects the element alone. Tiny can still be hit, and its
  // events then climb to Over, which handles them although it is no target itself.
  over->raycastTarget = false;
  EXPECT_EQ(tapAt({640, 360}), "Under.Down(-1)");
  EXPECT_EQ(tapAt({725, 445}), "Over.Down(-1)") << "the child is still a target";
  tiny->SetActive(false);
  // Made a target again, so that only the inactive flag can explain why the next tap passes
  // through.
  over->raycastTarget = true;
  over->gameObject()->SetActive(false);
  EXPECT_EQ(tapAt({640, 360}), "Under.Down(-1)");
}

TEST(EventSystem, HitsFollowRotationAndScale) {
  UiScene s;
  UIImage* diamond = s.Box("Diamond", {0, 0}, {100, 100});
  diamond->rectTransform()->localRotation = Quaternion::Euler(0, 0, 45);
  // Scaling doubles the half side to 100, and the turn by 45 degrees puts the corners on the axes
  // at 100 * 1.414 = 141. A point is inside when |x| + |y| is at most 141: 135 + 0 is, 95 + 95 =
  // 190 is not.
  diamond->rectTransform()->localScale = {2, 2, 1};
  s.Record(diamond->gameObject(), kPointerDown);
  EventSystem& events = s.engine->eventSystem();
  EXPECT_NE(events.RaycastTop({640 + 135, 360}), nullptr) << "the corner reaches 141 units out";
  EXPECT_EQ(events.RaycastTop({640 + 95, 360 + 95}), nullptr) << "inside the unrotated square, outside the diamond";
}

TEST(Button, InteractableGroupsAndPressFromCode) {
  UiScene s;
  GameObject* panel = s.UiObject("Panel", s.canvas, {0, 0}, {600, 400});
  UIImage* look = s.Box("Button", {0, 0}, {100, 60}, Color::White(), panel);
  auto* button = look->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  // The press is held over a frame of its own, so the pressed state and tint can be seen before
  // the release.
  s.engine->input.QueuePointerDown({640, 360});
  s.Frames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(look->stateTint, button->pressedColor);
  s.engine->input.QueuePointerUp({640, 360});
  s.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(look->stateTint, button->normalColor);

  // A press from code runs the same listeners without a pointer, and its result tells whether the
  // button accepted it.
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(clicks, 2);
  auto* group = panel->AddComponent<CanvasGroup>();
  // The group sits on the parent panel, so this also shows that the flag reaches buttons further
  // down. Taps and presses from code are both refused, and the tint changes to the disabled
  // colour.
  group->interactable = false;
  s.Run("tap 640 360\nframes 2\n");
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(look->stateTint, button->disabledColor);
  group->interactable = true;
  // The platform's way of pressing a button respects the group as well, and returns false for an
  // object that has no Button.
  EXPECT_TRUE(s.engine->platform().PressButton(*s.engine, *look->gameObject()));
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(s.engine->platform().PressButton(*s.engine, *panel)) << "no button there";
}

TEST(Slider, PressAndDragSetTheValueAndNotify) {
  UiScene s;
  UIImage* track = s.Box("Slider", {0, 0}, {200, 20});  // world x 540..740
  GameObject* handle = s.Box("Handle", {0, 0}, {20, 30}, Color::White(), track->gameObject())->gameObject();
  UIImage* fill = s.Box("Fill", {0, 0}, {200, 20}, Color::White(), track->gameObject());
  fill->type = UIImage::Type::Filled;
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->handleRect = handle->rectTransform();
  slider->fillRect = fill->rectTransform();
  slider->minValue = 0;
  slider->maxValue = 4;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
  // The handle is placed during a frame. At value 0 it sits at the left end, 100 units left of the
  // track's centre.
  s.Frames(1);
  EXPECT_NEAR(handle->transform()->localPosition.x, -100, 1e-4);

  // The 200 units of track stand for 0..4, so 50 units make one step. At 690 the value is 150 / 50
  // = 3; at 735 it is 3.9, rounded to 4; at 900 it is held at 4, which is no change and so no
  // notification.
  s.Run("down 690 360\nframes 1\nmove 735 360\nframes 1\nmove 900 360\nup 900 360\nframes 1\n");
  EXPECT_EQ(seen, (std::vector<float>{3, 4}));  // 690 is 3/4 along (rounded), then the end; beyond it stays 4
  EXPECT_EQ(slider->value(), 4);
  EXPECT_NEAR(fill->fillAmount, 1, 1e-6);
  EXPECT_NEAR(handle->transform()->localPosition.x, 100, 1e-4);

  // 2.4 is rounded to 2 and notifies, the third entry in seen. The silent change to 1 adds none,
  // so the size stays 3.
  slider->SetValue(2.4f);
  EXPECT_EQ(slider->value(), 2);
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(seen.size(), 3u);
  slider->SetValue(-9);
  EXPECT_EQ(slider->value(), 0) << "values are clamped to the range";
}

TEST(Script, TapObjectGoesThroughTheHitTestAndChangesTheLabel) {
  UiScene s;
  auto* label = s.UiObject("Label", s.canvas, {0, 200}, {300, 60})->AddComponent<Text>();
  label->text = "Before";
  UIImage* look = s.Box("Button", {200, -100}, {160, 80});
  look->gameObject()->AddComponent<Button>()->onClick.AddListener([label] { label->text = "After"; });
  s.Box("Cover", {0, 0}, {200, 200});  // over the canvas centre, not over the button

  // The path names the object, but the tap goes through the ordinary hit test at its position,
  // here around (840, 260), and reaches the button because nothing covers it there.
  s.Run("tapobj Canvas/Button\nframes 1\n");
  EXPECT_EQ(label->text, "After");
  EXPECT_EQ(s.engine->application.exitCode, 0);

  // A button under another element: the tap lands on the lid, as a finger would.
  UIImage* hidden = s.Box("Hidden", {-300, -200}, {40, 40});
  hidden->gameObject()->AddComponent<Button>()->onClick.AddListener([label] { label->text = "Hidden"; });
  // The lid is made after the button with the same centre, so it is on top. It handles nothing,
  // and an event climbs to ancestors, never to a sibling underneath, so the button stays
  // unpressed.
  s.Box("Lid", {-300, -200}, {100, 100});
  s.Run("tapobj Canvas/Hidden\nframes 1\n");
  EXPECT_EQ(label->text, "After");
}

TEST(SdlPlatform, WindowAndTouchPositionsBecomeScreenPixelsFromTheBottomLeft) {
  // A window of 640 x 360 units drawn with 1280 x 720 pixels (a high-density display).
  EXPECT_EQ(WindowPointToScreen({0, 0}, {640, 360}, {1280, 720}), (Vector2{1, 719}));
  // A window position is taken at the middle of its unit, and y is turned upside down: (639 + 0.5)
  // * 2 = 1279 across, and 720 - (359 + 0.5) * 2 = 1 up.
  EXPECT_EQ(WindowPointToScreen({639, 359}, {640, 360}, {1280, 720}), (Vector2{1279, 1}));
  EXPECT_EQ(WindowPointToScreen({10, 20}, {1280, 720}, {1280, 720}), (Vector2{10.5f, 699.5f}));
  // Touch positions are fractions of the window, with no half unit added: 0.25 * 1280 = 320
  // across, and (1 - 0.75) * 720 = 180 up.
  EXPECT_EQ(TouchPointToScreen({0.25f, 0.75f}, {1280, 720}), (Vector2{320, 180}));
}

TEST(EventSystem, AClickThatLoadsASceneAtOnceEndsTheFramesEvents) {
  UiScene s;
  s.engine->sceneManager.Register("Next", [](Scene& scene) { scene.CreateObject("Fresh"); });
  UIImage* look = s.Box("Button", {0, 0}, {100, 60});
  Engine* engine = s.engine.get();
  // The scene is replaced inside the click handler, while the event system is still working
  // through the frame's events.
  look->gameObject()->AddComponent<Button>()->onClick.AddListener([engine] { engine->LoadSceneNow("Next"); });
  s.Record(s.Box("Other", {300, 0}, {100, 100})->gameObject());
  // The mouse clicks the button while a finger lifts from another element in the same frame.
  s.engine->input.QueuePointerDown({940, 360}, 1);
  s.engine->input.QueuePointerDown({640, 360});
  s.Frames(1);
  // The mouse release is queued first, so its click loads the new scene before the finger's
  // release is handled. That release belonged to Other, which must not hear of it.
  s.engine->input.QueuePointerUp({640, 360});
  s.engine->input.QueuePointerUp({940, 360}, 1);
  s.Frames(2);
  EXPECT_NE(s.engine->Find("Fresh"), nullptr);
  EXPECT_EQ(s.log, (Log{"Other.Down(1)"})) << "nothing reaches the objects of the old scene";
}
