#include "engine/platform/UserFolders.h"

// A browser page cannot look into the user's folders.

namespace engine {

bool HasUserFolders() { return false; }

std::optional<std::filesystem::path> UserPicturesFolder() { return std::nullopt; }

}  // namespace engine
