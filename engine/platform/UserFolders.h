#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// True where the app can reach the user's own files (the desktop); false in the browser.
bool HasUserFolders();

// The user's own Pictures folder: the one the desktop names (`xdg-user-dir PICTURES`, run without a shell and
// given two seconds), else $HOME/Pictures when the tool is missing, fails or names the home folder itself
// (its answer when the folder is not set up). Nothing where the app cannot reach the user's files (the
// browser) or there is no home folder. The folder need not exist.
std::optional<std::filesystem::path> UserPicturesFolder();

}  // namespace engine
