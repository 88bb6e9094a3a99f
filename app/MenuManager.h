#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Tinctor {
class PaintUndoManager;
}

class Menu;

// The menus of one screen, on its root UI object "Canvas": opens and closes panels and pop-ups, fills in the
// shared message and dialog pop-ups, changes scenes, plays the click; at start it closes the screen's panels
// and starts its music, every frame it gives the back key its meaning, and it runs the undo button.
class MenuManager : public engine::Component {
public:
  static constexpr float kHideDelay = 1.2f;
  static constexpr const char* kMessagePath = "PopUps/PopUpMessage";
  static constexpr const char* kDialogPath = "PopUps/PopUpDialog";
  static constexpr const char* kHomeQuestion = "Go to Home Screen?";

  Menu* currentMenu = nullptr;
  // The scene-transition overlay; its state "LoadScene" loads sceneToLoad at its event.
  engine::Animator* transitionScreen = nullptr;
  // Panels and pop-ups of the screen, closed at start; the back key searches them from the last one.
  std::vector<engine::GameObject*> disabledObjects;
  // Shown while an undo runs.
  engine::GameObject* loading = nullptr;
  Tinctor::PaintUndoManager* undoManager = nullptr;
  // The rate pop-up of the main screen, found at start.
  engine::GameObject* ratePopUp = nullptr;
  // The screen's own way back (the paint screen's home, the gallery's and the grown-ups' back), set by the
  // scene: the back key presses it when nothing else is open.
  engine::GameObject* backButton = nullptr;

  // Asks the ad layer for an interstitial with a placement identifier.
  std::function<void(int placement)> requestInterstitial;
  // Clears the paint screen's picture, history and stickers.
  std::function<void()> clearPicture;
  // Closes what the screen itself has open besides its pop-ups (a side menu, a zoomed picture) and returns
  // true when it closed something, so that the back key goes no further. Unset on screens without any.
  std::function<bool()> closeSideMenu;

  void ShowMenu(engine::GameObject* menu);
  void CloseMenu(engine::GameObject* menu);
  // Activates the panel and opens it; a pending hide of this panel no longer deactivates it.
  void ShowPopUpMenu(engine::GameObject* menu);
  // Closes the panel and deactivates it kHideDelay seconds later, in the routine "HidePopUp".
  void ClosePopUpMenu(engine::GameObject* menu);
  engine::Routine HidePopUp(engine::GameObject* menu);
  void EnableObject(engine::GameObject* object);
  void DisableObject(engine::GameObject* object);

  void ShowPopUpMessage(const std::string& title, const std::string& message);
  // Sets the title only; the pop-up stays as it is.
  void ShowPopUpMessageTitleText(const std::string& title);
  void ShowPopUpMessageCustomMessageText(const std::string& message);
  void ShowPopUpDialog(const std::string& title, const std::string& message);
  void ShowPopUpDialogTitleText(const std::string& title);
  void ShowPopUpDialogCustomMessageText(const std::string& message);
  // Writes the message to the log.
  void ShowMessage(const std::string& message);
  void ButtonClickSound();

  // Loads the scene at the end of the frame; an empty or unknown name is logged and the scene stays.
  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  // Plays "LoadScene" on the transition overlay, whose event loads levelName.
  void LoadSceneWithTransition(const std::string& levelName);
  void SetGameMode(const std::string& mode);

  // The dialog's yes button: home after "Go to Home Screen?", otherwise clear the picture.
  void PopUpDialogYesButton();
  // The undo button: ignored while the busy indicator shows.
  void StartUndoCoroutine();
  engine::Routine UndoRoutine();
  void ActionHomeReset();
  void ActionSavePicture();
  void ShowInterstitial();
  void ShowStartInterstitial() {}
  void ShowExitInterstitial() {}
  void RepositionUIButtons() {}
  // What the device's back key does on this screen: whatever lies on top takes it first (an ad, the
  // grown-ups' question, a change of scene under way, the topmost open pop-up, a side menu); only with
  // nothing open does it step towards home.
  void BackPressed();

  void Start() override;
  void Update() override;

private:
  engine::GameObject* Child(const std::string& path) const;
  void SetLabel(const std::string& path, const std::string& text);
  void SetOpen(engine::GameObject* panel, bool open);
  void PressChild(engine::GameObject* object, const std::string& path);
  // The topmost panel of disabledObjects that is shown and not closing, or nullptr.
  engine::GameObject* TopOpenPanel() const;
  // Returns true while the transition covers the screen on its way to another scene.
  bool ScreenChanging();
  // Gives the back key to what lies above the screen's own panels; returns true when one of them took it.
  bool BackTakenAbove();
  void StartMusic(const std::string& scene);
  void OfferRating();

  // Counts the shows of each panel, so a hide started before the latest show leaves the panel alone.
  std::unordered_map<const engine::GameObject*, unsigned> shows_;
  bool interstitialWarned_ = false;
  bool clearWarned_ = false;
};
