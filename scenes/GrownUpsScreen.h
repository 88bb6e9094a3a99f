#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

// "GrownUps": the corner behind the grown-ups' gate, "For grown-ups". On the left the sections "OtherApps"
// (the promoted apps, tiles "App0"...), "MyPages", "Credits", "Privacy" and "Settings"; each shows its page
// beside them under "Canvas/Pages/<section>". My pages holds "NewPageFromPhoto", which calls
// newPageFromPhoto, and the pages made from photos on its "Shelf", each with a bin that asks first (where
// the user's photos cannot be reached the section shows only once there are pages). The settings page holds
// the sound switches, the version and data folder, and "DeleteAllPictures" and "ResetApp", which ask once
// more. "Back" and the back key go to the main screen.
void BuildGrownUpsScene(engine::Scene& scene, std::function<void()> newPageFromPhoto);

// Runs action after the grown-ups' gate of the screen shown was answered right; at once in the corner, which
// the gate let the grown-up into already.
void AskGrownUp(engine::Engine& engine, std::function<void()> action);

// Splits a text file into paragraphs at empty lines; the lines of one paragraph are joined into one.
std::vector<std::string> Paragraphs(const std::string& text);

}  // namespace scenes
