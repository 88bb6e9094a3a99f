#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SystemOpen.h"
#include "engine/platform/native/RunProgram.h"

namespace engine {

namespace {

// The same folder written with or without a trailing separator or dot segments.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::string x = a.lexically_normal().string(), y = b.lexically_normal().string();
  while (x.size() > 1 && x.back() == '/') x.pop_back();
  while (y.size() > 1 && y.back() == '/') y.pop_back();
  return x == y;
}

// What the desktop's user-dirs tool names, or nothing when it cannot say.
std::optional<std::filesystem::path> AskXdgUserDir(const std::filesystem::path& home) {
  const std::filesystem::path tool = FindOnPath("xdg-user-dir");
  if (tool.empty()) return std::nullopt;
  ProgramRun how;
  how.captureOutput = true;
  how.maxOutputBytes = 4096;
  const ProgramResult run = RunProgram(tool, {"PICTURES"}, how);
  if (!run.Succeeded()) {
    Log::Warning("Photos: xdg-user-dir PICTURES did not answer; looking in the home folder's Pictures");
    return std::nullopt;
  }
  std::string answer = run.output;
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  const std::filesystem::path folder = answer;
  // A relative answer is no folder of the desktop's; the home folder itself means the folder is not set up.
  if (!folder.is_absolute() || SameFolder(folder, home)) return std::nullopt;
  return folder;
}

}  // namespace

bool HasUserFolders() { return true; }

std::optional<std::filesystem::path> UserPicturesFolder() {
  const char* homeText = std::getenv("HOME");
  const std::filesystem::path home = homeText ? homeText : "";
  if (auto folder = AskXdgUserDir(home)) return folder;
  if (home.empty() || !home.is_absolute()) {
    Log::Warning("Photos: there is no home folder to find the Pictures folder in");
    return std::nullopt;
  }
  return home / "Pictures";
}

}  // namespace engine
