/*
 * Assembles pop-up panels, the shared message and question dialogs, and the full-screen cover
 * played between screens, out of scene objects, animators and button listeners. BuildPopUp makes
 * the common frame, and BuildSharedPopUps fills two such frames with a text area and buttons that
 * call the menu manager. Animation clips address objects by their path below the animator, so the
 * names given to nodes here and the paths in the clips must agree. BuildTransition pairs its cover
 * with clips that raise named events once it is opaque, and registers the animator with the
 * manager.
 */
#include "app/PopUpBuilder.h"

#include <memory>

#include "app/AnimEvents.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/UiKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace PopUpBuilder {

using engine::AnimProperty;
using engine::Vector2;
using engine::Vector3;

namespace {

// Shared by the title band and by the message area, which leaves this height free for it.
constexpr float kHeaderHeight = 110;
constexpr engine::Color kDim{0.10f, 0.12f, 0.22f, 0.55f};

// The panel grows in with a small bounce while the screen behind it dims, and shrinks away when closed
// (well within the 1.2 s before the closed panel is switched off).
}  // namespace

// The empty path is the object that carries the animator, where BuildPopUp also puts the
// CanvasGroup. Alpha uses just the first component of each triple. Opening takes 0.35 s, with the
// fade done after 0.2 s, and closing takes 0.25 s. The close clip starts from the values the open
// clip ends on, so a fully open panel does not jump.
std::shared_ptr<engine::AnimatorController> MakePanelController() {
  auto open = std::make_shared<engine::AnimationClip>("PopUpOpen");
  open->Tween("", AnimProperty::CanvasGroupAlpha, {0, 0, 0}, {1, 0, 0}, 0.2f)
      .Tween("AnimationHolder", AnimProperty::LocalScale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.35f, engine::Ease::OutBack);
  auto close = std::make_shared<engine::AnimationClip>("PopUpClose");
  close->Tween("", AnimProperty::CanvasGroupAlpha, {1, 0, 0}, {0, 0, 0}, 0.25f)
      .Tween("AnimationHolder", AnimProperty::LocalScale, {1, 1, 1}, {0.7f, 0.7f, 1}, 0.25f, engine::Ease::InQuad);
  return engine::MakeOpenCloseController(open, close);
}

namespace {

// At 240 wide, two buttons centred at -140 and 140 stand 40 apart.
engine::Button* DialogButton(engine::Scene& scene, engine::Transform* holder, const std::string& name, Vector2 centre,
                             engine::Color color, const std::string& icon, const std::string& caption) {
  return UiKit::BigButton(scene, name, holder, centre, {240, 124}, color, icon, caption);
}

// Title and message labels at the shared pop-ups' paths.
void AddMessageArea(engine::Scene& scene, const PopUp& p, Vector2 bodySize) {
  // The height left for text is the body's less the title band and 170 for the button row and
  // gaps: a 760 by 470 body gives 700 by 190.
  engine::GameObject* content = UiKit::Node(scene, "ContentHolder", p.body->transform(), {0, 25},
                                            {bodySize.x - 60, bodySize.y - kHeaderHeight - 170});
  // The background and the label copy the content's size, so changing the content node is enough
  // to resize all three.
  engine::GameObject* textBg = UiKit::Node(scene, "TextBG", content->transform(), {0, 0}, content->rectTransform()->sizeDelta);
  UiKit::Label(UiKit::Node(scene, "TextMessage", textBg->transform(), {0, 0}, textBg->rectTransform()->sizeDelta), "",
               34, UiKit::kInk, false);
}

}  // namespace

// The root fills the parent and carries the dimming image, while the panel hangs below
// "AnimationHolder". Only that holder is scaled by the clips, so the dimmed area keeps covering
// the screen while the panel grows or shrinks. Content belongs under the returned body, or it will
// not move with the panel.
PopUp BuildPopUp(engine::Scene& scene, engine::Transform* parent, const std::string& name, Vector2 bodySize,
                 const std::string& title) {
  PopUp p;
  p.popUp = UiKit::Filling(scene, name, parent);
  auto* dim = p.popUp->AddComponent<engine::UIImage>();
  dim->color = kDim;
  dim->raycastTarget = true;  // taps beside the panel never reach the screen behind it
  p.popUp->AddComponent<engine::CanvasGroup>();
  p.popUp->AddComponent<engine::Animator>()->controller = MakePanelController();
  p.popUp->AddComponent<Menu>();

  engine::GameObject* holder = UiKit::Node(scene, "AnimationHolder", p.popUp->transform(), {0, 0}, bodySize);
  p.body = UiKit::Node(scene, "Body", holder->transform(), {0, 0}, bodySize);
  UiKit::Rounded(p.body, UiKit::kPaper, 44)->raycastTarget = true;
  // The band keeps 14 units from the top and from each side. For a 470 high body its centre is at
  // 235 - 55 - 14 = 166.
  engine::GameObject* header = UiKit::Node(scene, "HeaderHolder", p.body->transform(),
                                           {0, bodySize.y / 2 - kHeaderHeight / 2 - 14}, {bodySize.x - 28, kHeaderHeight});
  UiKit::Rounded(header, UiKit::kSky, 36);
  p.title = UiKit::Label(UiKit::Node(scene, "TextHeader", header->transform(), {0, 0}, {bodySize.x - 150, kHeaderHeight}),
                         title, 52, engine::Color::White());
  return p;
}

engine::Button* AddExitButton(engine::Scene& scene, const PopUp& p) {
  // The size is read back from the body, so the button fits a panel of any size made by
  // BuildPopUp. For 760 by 470 its centre is at (350, 205).
  const Vector2 size = p.body->rectTransform()->sizeDelta;
  return UiKit::RoundButton(scene, "ButtonExit", p.body->transform(), {size.x / 2 - 30, size.y / 2 - 30}, 96,
                            UiKit::kBerry, UiKit::kCloseIcon);
}

engine::GameObject* BuildSharedPopUps(engine::Scene& scene, MenuManager& menus) {
  engine::Transform* canvas = menus.gameObject()->transform();
  engine::Transform* existing = canvas->Find("PopUps");
  // Only the holder is reused when found. The two pop-ups are added on each call, so a second call
  // for the same manager would give it two of each.
  engine::GameObject* popUps = existing ? existing->gameObject() : UiKit::Filling(scene, "PopUps", canvas);
  // The listeners below keep this raw pointer and those of the pop-ups, so the manager and the
  // pop-ups must outlive any click on the buttons.
  MenuManager* m = &menus;

  const Vector2 size{760, 470};
  PopUp message = BuildPopUp(scene, popUps->transform(), "PopUpMessage", size, "");
  AddMessageArea(scene, message, size);
  engine::GameObject* okHolder = UiKit::Node(scene, "ButtonsHolder", message.body->transform(), {0, -size.y / 2 + 85},
                                             {size.x - 60, 130});
  engine::GameObject* messageObject = message.popUp;
  DialogButton(scene, okHolder->transform(), "ButtonOk", {0, 0}, UiKit::kMeadow, "done", "OK")
      ->onClick.AddListener([m, messageObject] {
        m->ButtonClickSound();
        m->ClosePopUpMenu(messageObject);
      });

  PopUp dialog = BuildPopUp(scene, popUps->transform(), "PopUpDialog", size, "");
  AddMessageArea(scene, dialog, size);
  engine::GameObject* answers = UiKit::Node(scene, "ButtonsHolder", dialog.body->transform(), {0, -size.y / 2 + 85},
                                            {size.x - 60, 130});
  engine::GameObject* dialogObject = dialog.popUp;
  // Yes passes the answer to the manager and does not close the dialog from here, whereas No
  // closes it directly.
  DialogButton(scene, answers->transform(), "ButtonYes", {-140, 0}, UiKit::kMeadow, "done", "Yes")
      ->onClick.AddListener([m] {
        m->ButtonClickSound();
        m->PopUpDialogYesButton();
      });
  DialogButton(scene, answers->transform(), "ButtonNo", {140, 0}, UiKit::kBerry, UiKit::kCloseIcon, "No")
      ->onClick.AddListener([m, dialogObject] {
        m->ButtonClickSound();
        m->ClosePopUpMenu(dialogObject);
      });

  menus.disabledObjects.push_back(message.popUp);
  menus.disabledObjects.push_back(dialog.popUp);
  return popUps;
}

engine::GameObject* BuildTransition(engine::Scene& scene, MenuManager& menus) {
  // This outer object stays active and carries the animator; only its child "Cover" is switched
  // off and on. An animator on the cover itself would be switched off with it.
  engine::GameObject* transition = UiKit::Filling(scene, "Transition", menus.gameObject()->transform());
  engine::GameObject* cover = UiKit::Filling(scene, "Cover", transition->transform());
  auto* coverImage = cover->AddComponent<engine::UIImage>();
  coverImage->color = UiKit::kMeadow;
  coverImage->raycastTarget = true;  // no tap lands while the screen changes
  UiKit::Picture(UiKit::Node(scene, "Star", cover->transform(), {0, 0}, {160, 160}), UiKit::Icon("star_full"));
  // Hidden until a transition plays, so the first frame of a screen is never covered.
  cover->SetActive(false);

  constexpr float kHalf = 0.3f;
  // The cover fades in, the event fires while the screen is covered, and "Default" fades it out again.
  auto in = [&](const std::string& clipName, const std::string& event) {
    // The key at time 0 switches the cover on, since it rests inactive. The event comes at 0.3 s,
    // exactly when the fade reaches full alpha, and the clip runs to 0.35 s so that the event does
    // not fall on its very end.
    auto clip = std::make_shared<engine::AnimationClip>(clipName);
    clip->Key("Cover", AnimProperty::Active, 0, {1, 0, 0})
        .Tween("Cover", AnimProperty::GraphicAlpha, {0, 0, 0}, {1, 0, 0}, kHalf)
        .Tween("Cover/Star", AnimProperty::LocalScale, {0.2f, 0.2f, 1}, {1, 1, 1}, kHalf, engine::Ease::OutBack)
        .Tween("Cover/Star", AnimProperty::GraphicAlpha, {0, 0, 0}, {1, 0, 0}, kHalf)
        .Event(kHalf, event)
        .SetLength(kHalf + 0.05f);
    return clip;
  };
  // The last key switches the cover off at 0.3 s, when it has become transparent. Left active, it
  // would go on catching taps unseen.
  auto out = std::make_shared<engine::AnimationClip>("TransitionOut");
  out->Key("Cover", AnimProperty::Active, 0, {1, 0, 0})
      .Tween("Cover", AnimProperty::GraphicAlpha, {1, 0, 0}, {0, 0, 0}, kHalf)
      .Tween("Cover/Star", AnimProperty::LocalScale, {1, 1, 1}, {0.2f, 0.2f, 1}, kHalf)
      .Tween("Cover/Star", AnimProperty::GraphicAlpha, {1, 0, 0}, {0, 0, 0}, kHalf)
      .Key("Cover", AnimProperty::Active, kHalf, {0, 0, 0});
  auto controller = std::make_shared<engine::AnimatorController>();
  // A state and its event are separate names: "LoadScene" raises "LoadSceneFromAnim", while
  // "LoadCategory" raises an event of its own name. Renaming either side has to be matched where
  // that name is used.
  controller->AddState("Default", out)
      .AddState("LoadScene", in("TransitionLoadScene", "LoadSceneFromAnim"))
      .AddState("LoadCategory", in("TransitionLoadCategory", "LoadCategory"))
      .SetDefaultState("Default", 1);
  auto* animator = transition->AddComponent<engine::Animator>();
  animator->controller = controller;
  // The event receiver sits on the same object as the animator and needs the manager to pass the
  // events on to.
  transition->AddComponent<AnimEvents>()->menus = &menus;
  menus.transitionScreen = animator;
  return transition;
}

}  // namespace PopUpBuilder
