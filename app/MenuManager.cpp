/*
 * Opens and closes menus and pop-ups, starts scene changes, undo and music, and decides what the
 * Back key does. Start switches off the panels in disabledObjects, then starts the music and, on
 * the main screen, may offer a rating. A panel is switched on before its Menu is told to open, and
 * a closing pop-up stays on for a delay, with shows_ telling whether it was reopened meanwhile.
 * Update hands Back to BackPressed, which mostly presses the button a finger would have, so key
 * and tap take the same path.
 */
#include "app/MenuManager.h"

#include "app/GlobalVariables.h"
#include "app/Menu.h"
#include "app/ParentalGate.h"
#include "app/Rate.h"
#include "app/SelectionManager1.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bridge/AdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "paint/undo/PaintUndoManager.h"
#include "sound/SoundManager.h"

namespace {

// Both paths are appended to kMessagePath and to kDialogPath, so the two pop-ups must keep the
// same inner layout; the leading slash joins the parts.
constexpr const char* kTitleLabel = "/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageLabel = "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

}  // namespace

engine::GameObject* MenuManager::Child(const std::string& path) const {
  engine::Transform* t = transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The panel must not be null. One without a Menu has no open state, so it is merely switched on
// and off by the callers.
void MenuManager::SetOpen(engine::GameObject* panel, bool open) {
  if (Menu* menu = panel->GetComponent<Menu>()) menu->SetIsOpen(open);
}

// The previous menu is only told to close here; its object stays active. A menu object without a
// Menu component leaves currentMenu null, so the next call has nothing to close.
void MenuManager::ShowMenu(engine::GameObject* menu) {
  if (!menu) return;
  if (currentMenu) currentMenu->SetIsOpen(false);
  ++shows_[menu];
  menu->SetActive(true);
  currentMenu = menu->GetComponent<Menu>();
  if (currentMenu) currentMenu->SetIsOpen(true);
}

// Switches the panel off at once, so no closing animation is seen; ClosePopUpMenu is the way that
// leaves time for one.
void MenuManager::CloseMenu(engine::GameObject* menu) {
  if (!menu) return;
  SetOpen(menu, false);
  menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(engine::GameObject* menu) {
  if (!menu) return;
  ++shows_[menu];
  menu->SetActive(true);
  SetOpen(menu, true);
}

void MenuManager::ClosePopUpMenu(engine::GameObject* menu) {
  if (!menu) return;
  StartCoroutine("HidePopUp", HidePopUp(menu));
}

engine::Routine MenuManager::HidePopUp(engine::GameObject* menu) {
  // The count is taken before the wait and compared after it. If it was 4 and ShowPopUpMenu runs
  // during the delay, it is 5 and this routine leaves the panel on.
  const unsigned shown = shows_[menu];
  SetOpen(menu, false);
  co_await engine::WaitSeconds{kHideDelay};
  // Shown again while it was closing: the child is using it now.
  if (shows_[menu] == shown) menu->SetActive(false);
}

void MenuManager::EnableObject(engine::GameObject* object) {
  if (object && !object->activeSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(engine::GameObject* object) {
  if (object && object->activeSelf()) object->SetActive(false);
}

void MenuManager::SetLabel(const std::string& path, const std::string& text) {
  engine::GameObject* g = Child(path);
  engine::Text* label = g ? g->GetComponent<engine::Text>() : nullptr;
  if (!label) {
    engine::Log::Warning("Menus: no label at " + path);
    return;
  }
  label->text = text;
}

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& message) {
  SetLabel(std::string(kMessagePath) + kTitleLabel, title);
  SetLabel(std::string(kMessagePath) + kMessageLabel, message);
  ShowPopUpMenu(Child(kMessagePath));
}

// Changes the title without opening the pop-up. ShowPopUpMessageCustomMessageText opens it and
// leaves the title alone, so a new title has to be set first.
void MenuManager::ShowPopUpMessageTitleText(const std::string& title) {
  SetLabel(std::string(kMessagePath) + kTitleLabel, title);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& message) {
  SetLabel(std::string(kMessagePath) + kMessageLabel, message);
  ShowPopUpMenu(Child(kMessagePath));
}

void MenuManager::ShowPopUpDialog(const std::string& title, const std::string& message) {
  SetLabel(std::string(kDialogPath) + kTitleLabel, title);
  SetLabel(std::string(kDialogPath) + kMessageLabel, message);
  ShowPopUpMenu(Child(kDialogPath));
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& title) {
  SetLabel(std::string(kDialogPath) + kTitleLabel, title);
}

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& message) {
  SetLabel(std::string(kDialogPath) + kMessageLabel, message);
  ShowPopUpMenu(Child(kDialogPath));
}

void MenuManager::ShowMessage(const std::string& message) { engine::Log::Info(message); }

void MenuManager::ButtonClickSound() {
  if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_ButtonClick();
}

void MenuManager::LoadScene(const std::string& levelName) {
  if (levelName.empty()) {
    engine::Log::Warning("Can't load scene: Level name to set");
    return;
  }
  if (!engine().sceneManager.Has(levelName)) {
    engine::Log::Warning("Can't load scene: there is no scene named '" + levelName + "'");
    return;
  }
  engine().sceneManager.LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
  // Scene loads already wait for the end of the frame, so the screen never stalls mid-frame.
  LoadScene(levelName);
}

void MenuManager::LoadSceneWithTransition(const std::string& levelName) {
  // Set before the animation starts, because its load event takes the scene name from here.
  GlobalVariables::sceneToLoad = levelName;
  if (!transitionScreen || !transitionScreen->HasState("LoadScene")) {
    engine::Log::Warning("Menus: no transition animation; loading '" + levelName + "' directly");
    LoadScene(levelName);
    return;
  }
  transitionScreen->Play("LoadScene");
}

void MenuManager::SetGameMode(const std::string& mode) { GlobalVariables::gameMode = mode; }

void MenuManager::ShowInterstitial() {
  if (requestInterstitial) {
    requestInterstitial(GlobalVariables::homeResetActionID);
  } else if (!interstitialWarned_) {
    interstitialWarned_ = true;
    engine::Log::Warning("Menus: requestInterstitial is not wired; no interstitial is asked for");
  }
}

void MenuManager::ActionHomeReset() { ShowInterstitial(); }
void MenuManager::ActionSavePicture() { ShowInterstitial(); }

void MenuManager::PopUpDialogYesButton() {
  ShowInterstitial();
  engine::GameObject* title = Child(std::string(kDialogPath) + kTitleLabel);
  engine::Text* label = title ? title->GetComponent<engine::Text>() : nullptr;
  // One dialog serves two questions and only its title tells them apart, so the title shown must
  // equal kHomeQuestion exactly. Any other title, or a missing label, counts as the question about
  // clearing the picture.
  if (label && label->text == kHomeQuestion) {
    LoadSceneWithTransition("MainScene");
    return;
  }
  if (clearPicture) {
    clearPicture();
  } else if (!clearWarned_) {
    clearWarned_ = true;
    engine::Log::Warning("Menus: clearPicture is not wired; the picture stays");
  }
  ClosePopUpMenu(Child(kDialogPath));
}

void MenuManager::StartUndoCoroutine() {
  // The visible indicator blocks further undos. When loading is unset, the check by routine name
  // below is the only block, so that name must match the one passed to StartCoroutine.
  if (loading && loading->activeSelf()) return;
  // Until the indicator shows in the routine's first step, a second press in this frame must wait too.
  if (IsCoroutineRunning("Undo")) return;
  StartCoroutine("Undo", UndoRoutine());
}

engine::Routine MenuManager::UndoRoutine() {
  if (loading) loading->SetActive(true);
  // The short wait comes before the undo so that the indicator can be drawn before the work
  // begins.
  co_await engine::WaitSeconds{0.02f};
  if (undoManager) {
    undoManager->UndoLastStep();
    while (undoManager->doingWork) co_await engine::EndOfFrame{};
  } else {
    engine::Log::Warning("Menus: the undo button has no undo manager");
  }
  // Keeps the indicator up for a further second, and with it the block on the next undo: presses
  // count again after at least 1.02 seconds.
  co_await engine::WaitSeconds{1.0f};
  if (loading) loading->SetActive(false);
}

void MenuManager::PressChild(engine::GameObject* object, const std::string& path) {
  engine::Transform* t = object->transform()->Find(path);
  engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (button)
    button->Press();
  else
    engine::Log::Warning("Menus: no button " + path + " on '" + object->name + "'");
}

engine::GameObject* MenuManager::TopOpenPanel() const {
  // Searches from the end, so the order of disabledObjects is the order of precedence: with two
  // listed panels open, the later one gets the key. A panel that is not listed is not found.
  for (auto it = disabledObjects.rbegin(); it != disabledObjects.rend(); ++it) {
    engine::GameObject* g = *it;
    if (!g || !g->activeInHierarchy()) continue;
    // A pop-up on its way out has had its answer; the key belongs to what is under it.
    const Menu* menu = g->GetComponent<Menu>();
    if (menu && menu->IsClosing()) continue;
    return g;
  }
  return nullptr;
}

bool MenuManager::ScreenChanging() {
  return transitionScreen && transitionScreen->isActiveAndEnabled() && transitionScreen->IsInState("LoadScene");
}

bool MenuManager::BackTakenAbove() {
  // An ad covers every screen: as on a phone, the key is the ad's and never reaches the app behind it.
  if (auto* ads = engine().FindObjectOfType<engine::AdMediation>(); ads && ads->IsAdOnScreen()) {
    ads->CloseAdOnBack();
    return true;
  }
  if (auto* gate = engine().activeScene().FindObjectOfType<app::ParentalGate>(); gate && gate->IsOpen()) {
    gate->Close();
    return true;
  }
  // While the transition plays the key is swallowed, so it cannot press a button on the screen
  // that is being left.
  return ScreenChanging();
}

void MenuManager::BackPressed() {
  engine::Log::Info("Back pressed");
  if (BackTakenAbove()) return;
  engine::GameObject* open = TopOpenPanel();
  const std::string& scene = engine().activeScene().name();
  SelectionManager1* selection = nullptr;
  if (engine::GameObject* s = engine().Find("SelectionManager")) selection = s->GetComponent<SelectionManager1>();
  auto press = [](engine::GameObject* g) {
    if (engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr) b->Press();
  };
  // The first case that applies takes the key, even if its button turns out to be missing: an open
  // panel keeps it from the side menu, the scene's buttons and quitting. The dialogs answer No, so
  // Back never confirms a question.
  if (open) {
    if (open->name == "PopUpMessage")
      PressChild(open, "AnimationHolder/Body/ButtonsHolder/ButtonOk");
    else if (open->name == "PopUpDialogSavePicture" || open->name == "PopUpDialog")
      PressChild(open, "AnimationHolder/Body/ButtonsHolder/ButtonNo");
    else if (open->name == "SelectMandala")
      press(selection ? selection->backButton : nullptr);
    else
      PressChild(open, "AnimationHolder/Body/ButtonExit");
  } else if (closeSideMenu && closeSideMenu()) {
    return;
  } else if (scene == "Selection") {
    press(selection ? selection->homeButton : nullptr);
  } else if (backButton) {
    // A wired backButton comes before the main screen's quit, so the app quits only where none is
    // set.
    press(backButton);
  } else if (scene == "MainScene") {
    engine().application.Quit();
  }
}

void MenuManager::StartMusic(const std::string& scene) {
  SoundManager* sound = SoundManager::Instance(engine());
  if (!sound) return;
  if (scene == "MainScene") {
    sound->Stop_GameplayMusic();
    sound->Play_MenuMusic();
  } else if (scene == "Gameplay") {
    sound->Stop_MenuMusic();
    sound->Play_GameplayMusic();
  } else if (scene == "Selection") {
    // Opened straight from the command line or from painting: the menu tune, without restarting it.
    sound->Stop_GameplayMusic();
    // Arriving here from the main screen, the tune goes on from where it is.
    if (sound->menuMusic && !sound->menuMusic->isPlaying()) sound->Play_MenuMusic();
  }
}

void MenuManager::OfferRating() {
  engine::KeyValueStore& prefs = engine().prefs;
  Rate::alreadyRated = prefs.GetInt("alreadyRated", 0);
  // Any stored value other than 0 ends the offers for good, and the starts are no longer counted.
  if (Rate::alreadyRated != 0) return;
  // One start per arrival on the main screen, stored before it is compared.
  Rate::appStartedNumber = prefs.GetInt("appStartedNumber", 0) + 1;
  prefs.SetInt("appStartedNumber", Rate::appStartedNumber);
  if (!prefs.Save()) engine::Log::Error("Menus: the start counter could not be saved");
  // From a stored 0, arrivals give 1, 2 and 3. The third passes this test, sets the counter back
  // to 0 and opens the pop-up, so an unanswered offer returns on the sixth arrival.
  if (Rate::appStartedNumber < 3) return;
  Rate::appStartedNumber = 0;
  prefs.SetInt("appStartedNumber", 0);
  if (!prefs.Save()) engine::Log::Error("Menus: the start counter could not be saved");
  ShowPopUpMenu(ratePopUp);
}

void MenuManager::Start() {
  const std::string& scene = engine().activeScene().name();
  engine().input.multiTouchEnabled = true;
  if (scene == "MainScene") {
    engine::GameObject* rate = Child("PopUps/PopUpRate");
    // Must run before the loop below, which may switch the pop-up off. One that is already
    // inactive here leaves ratePopUp null, and ShowPopUpMenu then does nothing.
    ratePopUp = rate && rate->activeInHierarchy() ? rate : nullptr;
  }
  engine().input.multiTouchEnabled = scene == "Gameplay";
  for (engine::GameObject* g : disabledObjects)
    if (g) g->SetActive(false);
  StartMusic(scene);
  // Comes after the loop that switches panels off, which would otherwise close the pop-up just
  // opened.
  if (scene == "MainScene") OfferRating();
}

void MenuManager::Update() {
  if (engine().input.GetKeyDown(engine::Key::Back)) BackPressed();
}
