/*
 * Drives MenuManager inside a whole headless engine: a test calls it directly or queues taps and
 * back presses, lets frames pass, and then reads the scene, the pop-ups and the log. Objects a
 * test needs besides the shared ones are added through `extra`, which has to be set before Open
 * because the scene builder calls it during the load. Frames last a fixed 1/60 second, so every
 * wait is a count of frames, 30 for half a second. Each scene load builds a new manager, so the
 * reference returned by Open belongs to that scene alone.
 */
#include <gtest/gtest.h>

#include "app/MenuFixture.h"
#include "app/ParentalGate.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/StrokeRecorder.h"

using namespace menu_test;
using engine::LogCapture;
using engine::LogLevel;

TEST(Menus, SceneLoadsRefuseEmptyAndUnknownNames) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  LogCapture log;
  menus.LoadScene("");
  menus.LoadScene("NoSuchScene");
  // Gives a load that was wrongly accepted time to happen before the scene name is checked.
  s.Frames(2);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Can't load scene: Level name to set"));
  EXPECT_EQ(log.Count("Can't load scene: there is no scene named 'NoSuchScene'"), 1);
  EXPECT_EQ(s.eng->activeScene().name(), "Other");
  s.menus()->LoadSceneAsync("Selection");
  // The asynchronous load needs a frame to pass before the new scene is the active one.
  s.Frames(1);
  EXPECT_EQ(s.eng->activeScene().name(), "Selection");
}

TEST(Menus, SharedPopUpsFillTheirLabelsAndShowOnlyWithAMessage) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  EXPECT_FALSE(s.Active(kMessage)) << "closed at start";
  // The title alone only fills its label; setting the message text is what opens the pop-up, so
  // the title has to be set first.
  menus.ShowPopUpMessageTitleText("Sorry");
  s.Frames(1);
  EXPECT_FALSE(s.Active(kMessage));
  menus.ShowPopUpMessageCustomMessageText("Video is currently unavailable, please try again later");
  s.Frames(1);
  EXPECT_TRUE(s.Active(kMessage));
  EXPECT_TRUE(s.Find(kMessage)->GetComponent<Menu>()->IsOpen());
  EXPECT_EQ(s.LabelText(std::string(kMessage) + kTitle), "Sorry");
  EXPECT_EQ(s.LabelText(std::string(kMessage) + kText), "Video is currently unavailable, please try again later");

  // This call fills both labels and opens the dialog at once: the checks below run without a frame
  // in between.
  menus.ShowPopUpDialog("Go to Home Screen?", "Your picture stays here.");
  EXPECT_TRUE(s.Active(kDialog));
  EXPECT_EQ(s.LabelText(std::string(kDialog) + kTitle), "Go to Home Screen?");
}

TEST(Menus, AHideRunsOutOnlyOnThePanelsItStillOwns) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  engine::GameObject* message = s.Find(kMessage);
  engine::GameObject* dialog = s.Find(kDialog);
  menus.ShowPopUpMenu(message);
  menus.ShowPopUpMenu(dialog);
  s.Frames(1);
  menus.ClosePopUpMenu(message);
  menus.ClosePopUpMenu(dialog);
  // A closed pop-up stays active while its hide plays, so IsOpen and activeSelf differ during this
  // time.
  s.Frames(2);
  EXPECT_FALSE(message->GetComponent<Menu>()->IsOpen());
  EXPECT_TRUE(message->activeSelf()) << "still closing";
  s.Seconds(0.5f);
  menus.ShowPopUpMenu(message);  // the child opens it again before the old hide runs out
  // About 1.5 seconds have passed since both were closed, enough for the dialog's hide to end. The
  // message must have dropped its own hide when it was shown again, or it would vanish here while
  // open.
  s.Seconds(1.0f);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_TRUE(message->GetComponent<Menu>()->IsOpen());
  EXPECT_FALSE(dialog->activeSelf()) << "the other panel's hide still ran";

  // Cancelling by name stops every pending hide.
  menus.ClosePopUpMenu(message);
  s.Frames(2);
  menus.StopCoroutine("HidePopUp");
  s.Seconds(1.5f);
  // With its hide cancelled the panel is closed but still active, since nothing is left to
  // deactivate it.
  EXPECT_TRUE(message->activeSelf());
}

TEST(Menus, ShowMenuClosesThePreviousMenuButLeavesItActive) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  engine::GameObject* a = s.Find(kMessage);
  engine::GameObject* b = s.Find(kDialog);
  // The two pop-ups serve as menus here because each carries a Menu component.
  menus.ShowMenu(a);
  menus.ShowMenu(b);
  EXPECT_EQ(menus.currentMenu, b->GetComponent<Menu>());
  EXPECT_FALSE(a->GetComponent<Menu>()->IsOpen());
  EXPECT_TRUE(a->activeSelf());
  // Unlike the switch above, CloseMenu deactivates the object itself, and without waiting for a
  // frame.
  menus.CloseMenu(b);
  EXPECT_FALSE(b->activeSelf());
}

TEST(Menus, TransitionLoadsTheSceneAtItsEvent) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  menus.LoadSceneWithTransition("Selection");
  // The target waits in this static until the transition reaches its load event, so it is set
  // before the scene changes.
  EXPECT_EQ(GlobalVariables::sceneToLoad, "Selection");
  s.Frames(5);
  EXPECT_EQ(s.eng->activeScene().name(), "Other") << "the cover is still coming in";
  EXPECT_TRUE(s.Active("Canvas/Transition/Cover"));
  s.Seconds(0.5f);
  EXPECT_EQ(s.eng->activeScene().name(), "Selection");
}

TEST(Menus, BackKeyPressesTheTopmostOpenPopUpOnly) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  menus.ShowPopUpMessage("Hello", "First");
  menus.ShowPopUpDialog("Clear the picture?", "Second");
  s.Frames(1);
  // Both pop-ups are open and the dialog was shown last, which makes it the topmost one.
  LogCapture log;
  s.eng->input.QueueBack();
  s.Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Back pressed"));
  EXPECT_FALSE(s.Find(kDialog)->GetComponent<Menu>()->IsOpen()) << "No was pressed";
  EXPECT_TRUE(s.Find(kMessage)->GetComponent<Menu>()->IsOpen()) << "the message was left alone";

  // The dialog still plays its hide, but it has had its answer: the next back is the message's.
  s.Frames(6);
  // The dialog must still be visible here, otherwise the second press would not show that a
  // closing pop-up is passed over.
  ASSERT_TRUE(s.Active(kDialog));
  s.eng->input.QueueBack();
  s.Frames(1);
  EXPECT_FALSE(s.Find(kMessage)->GetComponent<Menu>()->IsOpen()) << "OK was pressed";
}

// A pop-up that has started to close lets the next tap through to the screen below at once, while it still
// plays its hide; shown again, it takes the taps once more.
TEST(Menus, AClosingPopUpTakesNoTaps) {
  for (const char* path : {kMessage, kDialog}) {
    SCOPED_TRACE(path);
    MenuScenes s;
    int below = 0;
    s.extra = [&](engine::Scene& scene, MenuManager& menus) {
      menus.gameObject()->rectTransform()->Stretch();
      engine::GameObject* button = scene.CreateObject("Below", menus.gameObject()->transform());
      // As first sibling the button lies beneath everything else on the canvas, so a tap reaches
      // it only when nothing above takes it.
      button->transform()->SetAsFirstSibling();
      button->rectTransform()->Stretch();
      button->AddComponent<engine::UIImage>();
      button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++below; });
    };
    MenuManager& menus = s.Open("Other");
    engine::GameObject* popUp = s.Find(path);
    auto tap = [&] {
      // Press and release go into separate frames, so one tap takes two frames. The point lies
      // beside the pop-up's panel.
      s.eng->input.QueuePointerDown({100, 100});
      s.Frames(1);
      s.eng->input.QueuePointerUp({100, 100});
      s.Frames(1);
    };
    menus.ShowPopUpMenu(popUp);
    s.Frames(30);
    tap();
    EXPECT_EQ(below, 0) << "an open pop-up takes the taps beside its panel";
    menus.ClosePopUpMenu(popUp);
    // One frame for the close to take effect; the tap then lands within three frames of it, long
    // before the hide is over.
    s.Frames(1);
    tap();
    EXPECT_EQ(below, 1) << "the tap right after closing reaches the screen";
    EXPECT_TRUE(popUp->activeSelf()) << "the hide still plays";
    s.Seconds(1.3f);
    EXPECT_FALSE(popUp->activeSelf());

    menus.ShowPopUpMenu(popUp);
    s.Frames(30);
    tap();
    // The count stays at 1 from the earlier tap; a 2 would mean that the reopened pop-up still
    // lets taps through.
    EXPECT_EQ(below, 1) << "shown again, it takes the taps";
  }
}

TEST(Menus, BackKeyClosesTheGrownUpsQuestionBeforeLeavingTheApp) {
  MenuScenes s;
  app::ParentalGate* gate = nullptr;
  // The scene builder fills in the pointer during Open, so gate is null before that and belongs to
  // this one scene.
  s.extra = [&](engine::Scene& scene, MenuManager&) { gate = app::ParentalGate::Build(scene, 1); };
  s.Open("MainScene");
  gate->Ask([] {});
  s.Frames(1);
  s.eng->input.QueueBack();
  s.Frames(1);
  // On the main screen a back press with nothing open quits the app, so the first press must be
  // used up by the question.
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_FALSE(s.eng->application.quitRequested());
  s.eng->input.QueueBack();
  s.Frames(1);
  EXPECT_TRUE(s.eng->application.quitRequested());
}

// While the screen is covered on its way to another scene, the key has nothing left to act on.
TEST(Menus, BackKeyIsIgnoredWhileTheSceneChanges) {
  MenuScenes s;
  MenuManager& menus = s.Open("MainScene");
  menus.LoadSceneWithTransition("Selection");
  // The cover is still coming in after three frames, so the key arrives while MainScene is active,
  // the very screen where it would otherwise quit.
  s.Frames(3);
  s.eng->input.QueueBack();
  s.Frames(1);
  EXPECT_FALSE(s.eng->application.quitRequested());
  s.Seconds(0.5f);
  EXPECT_EQ(s.eng->activeScene().name(), "Selection");
}

TEST(Menus, BackKeyWithNothingOpenDependsOnTheScreen) {
  MenuScenes s;
  int homePressed = 0;
  s.extra = [&](engine::Scene& scene, MenuManager& menus) {
    // Only the Gameplay scene gets a backButton; the other screens leave it unset.
    if (scene.name() != "Gameplay") return;
    engine::GameObject* ui = scene.CreateObject("UI", menus.gameObject()->transform());
    engine::GameObject* holder = scene.CreateObject("AnimationHolder", ui->transform());
    engine::GameObject* home = scene.CreateObject("Home", holder->transform());
    home->AddComponent<engine::Button>()->onClick.AddListener([&] { ++homePressed; });
    menus.backButton = home;
  };
  s.Open("Gameplay");
  s.eng->input.QueueBack();
  s.Frames(1);
  // The key presses the screen's own button through its onClick and does not ask the app to quit.
  EXPECT_EQ(homePressed, 1);
  EXPECT_FALSE(s.eng->application.quitRequested());

  s.Open("MainScene");
  s.eng->input.QueueBack();
  s.Frames(1);
  EXPECT_TRUE(s.eng->application.quitRequested());
}

TEST(Menus, DialogYesGoesHomeOrClearsThePicture) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  std::vector<int> interstitials;
  int cleared = 0;
  menus.requestInterstitial = [&](int id) { interstitials.push_back(id); };
  menus.clearPicture = [&] { ++cleared; };

  menus.ShowPopUpDialog("Start again?", "The picture will be cleared.");
  // A title other than kHomeQuestion makes Yes clear the picture, and the request for an
  // interstitial goes out as well.
  menus.PopUpDialogYesButton();
  s.Seconds(1.3f);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(s.Active(kDialog));
  EXPECT_EQ(interstitials, std::vector<int>{GlobalVariables::homeResetActionID});

  // The same Yes button goes home when the dialog was opened with kHomeQuestion, so cleared must
  // stay at 1.
  menus.ShowPopUpDialog(MenuManager::kHomeQuestion, "");
  menus.PopUpDialogYesButton();
  s.Seconds(0.6f);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(s.eng->activeScene().name(), "MainScene");
}

TEST(Menus, UnwiredHooksWarnOnceAndDoNothing) {
  MenuScenes s;
  MenuManager& menus = s.Open("Other");
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    menus.ShowPopUpDialog("Start again?", "");
    menus.PopUpDialogYesButton();
  }
  // Three presses meet both missing hooks three times, yet each hook is reported once.
  EXPECT_EQ(log.Count("requestInterstitial is not wired"), 1);
  EXPECT_EQ(log.Count("clearPicture is not wired"), 1);
}

TEST(Menus, RatePromptComesOnTheThirdArrivalAndAfterAStoredFive) {
  MenuScenes s;
  s.extra = [](engine::Scene& scene, MenuManager& menus) {
    PopUpBuilder::PopUp rate = PopUpBuilder::BuildPopUp(scene, scene.Find("Canvas/PopUps")->transform(), "PopUpRate",
                                                        {600, 400}, "Rate");
    rate.popUp->AddComponent<Rate>();
    menus.disabledObjects.push_back(rate.popUp);
  };
  for (int arrival = 1; arrival <= 3; ++arrival) {
    // A restart on the same data folder is what counts as an arrival, so the counter has to come
    // back from the stored preferences.
    s.Restart();
    s.Open("MainScene");
    EXPECT_EQ(s.Active("Canvas/PopUps/PopUpRate"), arrival == 3) << "arrival " << arrival;
    // The stored counter goes 1, 2 and then back to 0 when the prompt appears.
    EXPECT_EQ(s.eng->prefs.GetInt("appStartedNumber", -1), arrival == 3 ? 0 : arrival);
  }
  s.Open("Selection");
  EXPECT_EQ(s.eng->prefs.GetInt("appStartedNumber", -1), 0) << "only the main screen counts";

  // A stored five is already past the third arrival, so the prompt must also come above the
  // threshold and not only exactly on it.
  s.eng->prefs.SetInt("appStartedNumber", 5);
  s.eng->prefs.Save();
  s.Restart();
  s.Open("MainScene");
  EXPECT_TRUE(s.Active("Canvas/PopUps/PopUpRate"));
  EXPECT_EQ(s.eng->prefs.GetInt("appStartedNumber", -1), 0);

  s.eng->prefs.SetInt("alreadyRated", 1);
  s.eng->prefs.SetInt("appStartedNumber", 7);
  // Saved before the restart, because the new engine reads its preferences from the folder.
  s.eng->prefs.Save();
  s.Restart();
  s.Open("MainScene");
  EXPECT_FALSE(s.Active("Canvas/PopUps/PopUpRate"));
  // Once rated, the arrival is not even counted: the 7 stays a 7.
  EXPECT_EQ(s.eng->prefs.GetInt("appStartedNumber", -1), 7);
}

TEST(Menus, MultiTouchStaysOnlyOnThePaintScreen) {
  MenuScenes s;
  s.Open("MainScene");
  EXPECT_FALSE(s.eng->input.multiTouchEnabled);
  s.Open("Gameplay");
  // The flag sits on the engine's input and outlives the scene, so it has to be set again for each
  // screen.
  EXPECT_TRUE(s.eng->input.multiTouchEnabled);
}

TEST(Menus, UndoPressedTwiceRunsOneUndo) {
  MenuScenes s;
  Tinctor::PaintUndoManager* undo = nullptr;
  Tinctor::Tinctor* paint = nullptr;
  s.extra = [&](engine::Scene& scene, MenuManager& menus) {
    engine::GameObject* panel = scene.CreateObject("PaintPanel");
    paint = panel->AddComponent<Tinctor::Tinctor>();
    paint->texWidth = paint->texHeight = 16;
    // White canvas of 16 by 16 pixels with four bytes each; both masks stay zero.
    paint->pixels.assign(16 * 16 * 4, 255);
    paint->maskPixels.assign(16 * 16 * 4, 0);
    paint->lockMaskPixels.assign(16 * 16 * 4, 0);
    paint->undoPixels = std::make_shared<const Tinctor::Bytes>(paint->pixels);
    paint->tex = std::make_shared<engine::Texture2D>(16, 16);
    undo = panel->AddComponent<Tinctor::PaintUndoManager>();
    menus.undoManager = undo;
    menus.loading = scene.CreateObject("Loading", menus.gameObject()->transform());
    menus.loading->SetActive(false);
  };
  MenuManager& menus = s.Open("Gameplay");
  paint->brushSize = 2;
  paint->canDrawOnBlack = true;
  for (int i = 0; i < 2; ++i) {
    Tinctor::Record::StartStep(*paint, 1);
    // The circles sit at x 4 and x 10, each in its own step, so there are two steps to undo.
    Tinctor::Record::DrawCircle(4 + 6 * i, 8, *paint);
    Tinctor::Record::HandOver(*paint);
  }
  // With two steps a doubled undo would leave none, which tells it apart from the single one
  // expected below.
  ASSERT_EQ(undo->StepCount(), 2u);
  menus.StartUndoCoroutine();
  menus.StartUndoCoroutine();
  s.Frames(3);
  EXPECT_TRUE(menus.loading->activeSelf());
  // This press comes while the loading sign is up and must be dropped too, not queued for later.
  menus.StartUndoCoroutine();
  s.Seconds(1.2f);
  EXPECT_EQ(undo->StepCount(), 1u);
  EXPECT_FALSE(menus.loading->activeSelf());
  // After the first undo has finished a new press works again, so the guard is released at the
  // end.
  menus.StartUndoCoroutine();
  s.Seconds(1.2f);
  EXPECT_EQ(undo->StepCount(), 0u);
}
