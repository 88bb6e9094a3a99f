#pragma once

#include <filesystem>
#include <string>

namespace engine {
class KeyValueStore;
}

// The grown-ups' fresh start: every saved picture deleted, or the app back as it was installed (item locks,
// settings, rate prompt, the painting in progress). Each is all or nothing: a kill at any moment leaves the
// old state or the new one, never a mixture, because each first makes one atomic change that decides it
// (a folder renamed, a marker written) and FinishFreshStart completes whatever was decided at the next start.
namespace app {

// The marker that decides a reset, under the data folder.
inline constexpr const char* kResetMarker = "reset.pending";
// Where the picture folder goes while it is deleted, under the data folder.
inline constexpr const char* kDeletedPictures = "pictures.deleting";

// Deletes every saved picture with its print copy, thumbnail and recording. False (error set) when the
// folder could not be moved away; the pictures are then all still there.
bool DeleteAllPictures(const std::filesystem::path& dataDir, std::string& error);

// Resets the store (locks, switches, the rate prompt's answer and count) and removes the painting in progress.
// False (error set) when the decision could not be written; nothing changed then.
bool ResetApp(const std::filesystem::path& dataDir, engine::KeyValueStore& prefs, std::string& error);

// At start, before the store's values are used: finishes a reset or a deletion that a kill interrupted.
void FinishFreshStart(const std::filesystem::path& dataDir, engine::KeyValueStore& prefs);

}  // namespace app
