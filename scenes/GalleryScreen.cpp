/*
 * Assembles the saved-pictures screen: backdrop, back button, pop-up layer and the gallery itself,
 * then sets their drawing order and connects the gallery to the system. Requests to print, to show
 * the folder and those from the film view go through AskGrownUp, with the real action passed along
 * as a callback.
 */
#include "scenes/GalleryScreen.h"

#include "app/FilmView.h"
#include "app/MenuManager.h"
#include "app/PictureGallery.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/platform/SystemOpen.h"
#include "scenes/AppScreen.h"
#include "scenes/GrownUpsScreen.h"

namespace scenes {

void BuildGalleryScene(engine::Scene& scene) {
  MenuManager& menus = BuildScreenBase(scene, {0.80f, 0.92f, 1.0f, 1});
  engine::Transform* canvas = menus.gameObject()->transform();
  AddMeadow(scene, canvas);
  MenuManager* m = &menus;
  engine::RectTransform* back = AddBackHomeButton(scene, menus)->rectTransform();
  engine::GameObject* popUps = FinishScreen(scene, menus);
  PictureGallery* gallery = PictureGallery::Build(scene, menus, canvas, popUps);
  // The pictures draw under the back button, the pop-ups and the transition.
  gallery->transform()->SetSiblingIndex(popUps->transform()->GetSiblingIndex());
  // Moved from before the pictures, the back button lands right after them.
  back->SetSiblingIndex(gallery->transform()->GetSiblingIndex());
  engine::Engine* e = &scene.engine();
  gallery->printPicture = [e, m](const std::filesystem::path& file) {
    // The path is copied into the action, which therefore does not depend on the caller's
    // reference while the question is open.
    AskGrownUp(*e, [m, file] {
      // Without a default, a new route would show no message until it gets a case here.
      switch (engine::PrintFile(file)) {
        case engine::PrintRoute::Printer:
          m->ShowPopUpMessage("Printing", "The picture is on its way to the printer.");
          break;
        case engine::PrintRoute::Viewer:
          m->ShowPopUpMessage("Print", "The picture is open in the picture viewer: print it from there.");
          break;
        case engine::PrintRoute::Downloaded:
          m->ShowPopUpMessage("Print", "The picture is in the downloads: print it from there.");
          break;
        case engine::PrintRoute::Failed:
          m->ShowPopUpMessage("Print", "The picture could not be handed to a printer.");
          break;
      }
    });
  };
  gallery->film->askGrownUp = [e](std::function<void()> proceed) { AskGrownUp(*e, std::move(proceed)); };
  gallery->showFolder = [e](const std::filesystem::path& folder) {
    AskGrownUp(*e, [folder] { engine::ShowFolder(folder); });
  };
}

}  // namespace scenes
