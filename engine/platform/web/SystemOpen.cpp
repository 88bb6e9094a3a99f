#include "engine/platform/SystemOpen.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/core/Log.h"

// A browser page has no programs to start: a picture to print is offered as a download (the page's
// Module.cmDownload), from which the device prints it, and there is no file manager to show a folder in.

namespace engine {

std::filesystem::path FindOnPath(const std::string&) { return {}; }

PrintRoute PrintFile(const std::filesystem::path& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::Warning("Print: " + file.filename().string() + " is not a picture file");
    return PrintRoute::Failed;
  }
  const std::string path = std::filesystem::absolute(file).string();
  const std::string name = file.filename().string();
  const int offered = EM_ASM_INT(
      {
        if (!Module['cmDownload']) return 0;
        return Module['cmDownload'](UTF8ToString($0), UTF8ToString($1)) ? 1 : 0;
      },
      path.c_str(), name.c_str());
  if (!offered) {
    Log::Error("Print: the page could not offer " + name + " as a download");
    return PrintRoute::Failed;
  }
  Log::Info("Print: offered " + name + " as a download");
  return PrintRoute::Downloaded;
}

bool ShowFolder(const std::filesystem::path& folder) {
  Log::Warning("Files: a browser page has no file manager to show " + folder.filename().string() + " in");
  return false;
}

}  // namespace engine
