/*
 * Ties two message names to the steps they trigger: filling the picture buttons for the current
 * category, and loading the next scene. Both take their input from static state that must be set
 * before the message arrives.
 */
#include "app/AnimEvents.h"

#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "app/SelectionManager1.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimEvents::Awake() {
  RegisterMessage("LoadCategory", [this] { LoadCategory(); });
  RegisterMessage("LoadSceneFromAnim", [this] { LoadSceneFromAnim(); });
}

void AnimEvents::LoadCategory() {
  // The textures must be loaded before UpdateMandalaImages shows them.
  SelectionManager1::LoadCategoryTextures(SelectionManager1::currentCategory, engine().application.persistentDataPath);
  engine::GameObject* holder = engine().Find("SelectionManager");
  if (SelectionManager1* selection = holder ? holder->GetComponent<SelectionManager1>() : nullptr)
    selection->UpdateMandalaImages();
  else
    engine::Log::Warning("Selection: no SelectionManager to show the pictures");
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Default");
}

void AnimEvents::LoadSceneFromAnim() {
  // The MenuManager is given the name even when it is empty; the direct load skips an empty one.
  if (menus) {
    menus->LoadScene(GlobalVariables::sceneToLoad);
  } else if (!GlobalVariables::sceneToLoad.empty()) {
    engine().sceneManager.LoadScene(GlobalVariables::sceneToLoad);
  }
}
