#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

// How the photo screen is opened: with a photo to start on (one dropped on the window), and the screen that
// its back button returns to.
struct PhotoPageRequest {
  std::optional<std::filesystem::path> photo;
  std::string backTo = "MainScene";
};

// "PhotoPage": a photo becomes a colouring page (app/PhotoPageMaker.h) from the photos of the user's
// Pictures folder, or from the request's photo. "Back" and the back key step back, then leave for backTo.
void BuildPhotoPageScene(engine::Scene& scene, PhotoPageRequest request);

// A file dropped on the window: handed to the photo screen when it shows, otherwise the photo screen opens
// with it (and its back button returns to the screen that was shown, or home from the paint screen).
void OpenDroppedPhoto(engine::Engine& engine, PhotoPageRequest& next, const std::filesystem::path& photo);

}  // namespace scenes
