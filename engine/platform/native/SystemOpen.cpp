/*
 * Finds programs on the PATH and uses them to print a picture or show a folder on the desktop.
 * PrintFile tries lp first and falls back to the desktop's opener, and its result tells which of
 * them started. Both PrintFile and ShowFolder check the path with IsReal before starting anything.
 * The programs are left running on their own, so success means started, not printed or displayed.
 */
#include "engine/platform/SystemOpen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/native/RunProgram.h"

namespace engine {

namespace {

// lstat, so a link in place of the file or folder is seen as a link and refused.
bool IsReal(const std::filesystem::path& path, bool folder) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

}  // namespace

// The first match in PATH order wins, and an empty path means none. A name with a slash is
// refused, since it would point outside the folder being searched.
std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return {};
  std::string_view rest = path;
  while (!rest.empty()) {
    // For "/usr/bin:/bin" the passes see "/usr/bin", then "/bin"; with no colon left, substr takes
    // the whole rest.
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // An empty entry traditionally means the current folder, which is not searched here.
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    struct stat st {};
    // stat follows links, unlike the check in IsReal, so a linked program is found. Folders need
    // ruling out because X_OK on them means they may be entered.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

PrintRoute PrintFile(const std::filesystem::path& file) {
  if (!IsReal(file, false)) {
    Log::Warning("Print: " + file.filename().string() + " is not a picture file");
    return PrintRoute::Failed;
  }
  // An absolute path starts with a slash, so the opener, which gets no "--", cannot take it for an
  // option.
  const std::filesystem::path absolute = std::filesystem::absolute(file);
  if (const std::filesystem::path lp = FindOnPath("lp"); !lp.empty()) {
    // "--" ends lp's options, so no file name can be read as one.
    if (RunProgram(lp, {"--", absolute.string()}).started) {
      Log::Info("Print: sent " + file.filename().string() + " to the printer");
      return PrintRoute::Printer;
    }
  }
  if (StartDesktopOpener(absolute.string())) {
    Log::Info("Print: no print spooler; opened " + file.filename().string() + " in the picture viewer");
    return PrintRoute::Viewer;
  }
  Log::Error("Print: neither lp nor xdg-open could be started");
  return PrintRoute::Failed;
}

bool ShowFolder(const std::filesystem::path& folder) {
  if (!IsReal(folder, true)) {
    Log::Warning("Files: " + folder.filename().string() + " is not a folder");
    return false;
  }
  if (!StartDesktopOpener(std::filesystem::absolute(folder).string())) {
    Log::Error("Files: could not start the file manager (xdg-open)");
    return false;
  }
  return true;
}

}  // namespace engine
