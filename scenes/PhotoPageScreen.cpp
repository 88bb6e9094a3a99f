/*
 * Assembles the photo screen around a PhotoPageMaker and sends dropped files to it. The builder
 * gives the maker its photo source, its starting photo and its way out; a drop either reaches a
 * maker already on screen or fills the request and loads the scene.
 */
#include "scenes/PhotoPageScreen.h"

#include <utility>
#include <vector>

#include "app/MenuManager.h"
#include "app/PhotoFolder.h"
#include "app/PhotoPageMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"
#include "scenes/AppScreen.h"

namespace scenes {

namespace {

constexpr const char* kSceneName = "PhotoPage";

// Without a pictures folder the list is empty, the same type of answer as a folder with no photos.
std::vector<std::filesystem::path> NewestUserPhotos() {
  const std::optional<std::filesystem::path> folder = engine::UserPicturesFolder();
  if (!folder) return {};
  engine::Log::Info("Photos: looking for photos in " + folder->string());
  return app::NewestPhotos(*folder, PhotoPageMaker::kMostPhotos);
}

}  // namespace

void BuildPhotoPageScene(engine::Scene& scene, PhotoPageRequest request) {
  MenuManager& menus = BuildScreenBase(scene, {0.80f, 0.92f, 1.0f, 1});
  engine::Transform* canvas = menus.gameObject()->transform();
  AddMeadow(scene, canvas);
  PhotoPageMaker* maker = PhotoPageMaker::Build(scene, menus, canvas);
  maker->listPhotos = NewestUserPhotos;
  maker->photoAtStart = std::move(request.photo);
  MenuManager* m = &menus;
  // The name is copied because request ends with this function, while leave runs later.
  maker->leave = [m, backTo = request.backTo] { m->LoadScene(backTo); };
  AddBackButton(scene, menus, [maker] { maker->Back(); });
  FinishScreen(scene, menus);
}

void OpenDroppedPhoto(engine::Engine& engine, PhotoPageRequest& next, const std::filesystem::path& photo) {
  if (engine.activeScene().name() == kSceneName) {
    if (PhotoPageMaker* maker = engine.FindObjectOfType<PhotoPageMaker>()) {
      // The request stays untouched here, so the open screen keeps its way back.
      maker->Open(photo);
      return;
    }
  }
  engine::Log::Info("Photos: " + photo.filename().string() + " was dropped on the window");
  // The corner was opened through the gate already; from anywhere else the way back is home.
  next.backTo = engine.activeScene().name() == "GrownUps" ? "GrownUps" : "MainScene";
  next.photo = photo;
  // Asked for last, so the request is complete whenever the scene gets built.
  engine.sceneManager.LoadScene(kSceneName);
}

}  // namespace scenes
