#include "app/FreshStart.h"

#include <sys/stat.h>

#include <system_error>

#include "app/PaintingResume.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Removes what a deletion moved aside. remove_all takes links away without following them.
void RemoveDeleted(const fs::path& dataDir) {
  std::error_code ec;
  const fs::path trash = dataDir / kDeletedPictures;
  if (!Exists(trash)) return;
  fs::remove_all(trash, ec);
  if (ec) engine::Log::Warning("FreshStart: the deleted pictures could not all be removed: " + ec.message());
}

// The reset after its decision: idempotent, so a start after a kill can run it again.
void CompleteReset(const fs::path& dataDir, engine::KeyValueStore& prefs) {
  prefs.DeleteAll();
  if (!prefs.Save()) engine::Log::Error("FreshStart: the settings could not be reset");
  std::error_code ec;
  fs::remove(dataDir / PaintingResume::kFileName, ec);
  if (ec) engine::Log::Error("FreshStart: the painting in progress could not be removed: " + ec.message());
  fs::remove(dataDir / kResetMarker, ec);
  // A browser keeps the data folder lasting only when asked.
  engine::PersistDataDirectory();
}

}  // namespace

bool DeleteAllPictures(const fs::path& dataDir, std::string& error) {
  RemoveDeleted(dataDir);
  const fs::path pictures = dataDir / "pictures";
  if (!Exists(pictures)) return true;
  // The rename is the moment of deletion: before it every picture is there, after it none is shown.
  std::error_code ec;
  fs::rename(pictures, dataDir / kDeletedPictures, ec);
  if (ec) {
    error = ec.message();
    engine::Log::Error("FreshStart: the pictures could not be deleted: " + error);
    return false;
  }
  fs::create_directory(pictures, ec);
  RemoveDeleted(dataDir);
  engine::PersistDataDirectory();
  engine::Log::Info("FreshStart: every saved picture deleted");
  return true;
}

bool ResetApp(const fs::path& dataDir, engine::KeyValueStore& prefs, std::string& error) {
  if (!engine::WriteFileAtomically(dataDir / kResetMarker, "reset\n", error)) {
    engine::Log::Error("FreshStart: the app could not be reset: " + error);
    return false;
  }
  CompleteReset(dataDir, prefs);
  engine::Log::Info("FreshStart: the app is as it was installed");
  return true;
}

void FinishFreshStart(const fs::path& dataDir, engine::KeyValueStore& prefs) {
  RemoveDeleted(dataDir);
  if (!Exists(dataDir / kResetMarker)) return;
  engine::Log::Info("FreshStart: finishing a reset that was interrupted");
  CompleteReset(dataDir, prefs);
}

}  // namespace app
