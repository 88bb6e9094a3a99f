/*
 * Carries one photo import through on the calling thread: the log opens, a PhotoImport is polled
 * until it leaves Working, and its page is handed to MyPages.
 */
#include "scenes/PhotoCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/MyPages.h"
#include "app/PhotoImport.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace scenes {

int ImportPhoto(const engine::EngineOptions& options) {
  const std::string dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  // Taken before the log opens, so the moment given to RemoveStaleTemporaries comes before
  // anything this run writes.
  const auto startedAt = std::filesystem::file_time_type::clock::now();
  engine::LogFile log(dataDir, options.verbose);
  engine::RemoveStaleTemporaries(dataDir, startedAt);
  // The command line has checked the name.
  const paint::PageLevel level = paint::ParsePageLevel(options.pageLevel).value_or(paint::PageLevel::Easy);
  app::PhotoImport import(options.importPhoto, {level});
  while (import.state() == app::PhotoImport::State::Working) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (import.state() == app::PhotoImport::State::Refused) {
    engine::Log::Error("Photo: " + options.importPhoto + ": " + import.message());
    return 2;
  }
  std::string error;
  // Only one level was asked for, so the front page is the one to keep. Reading it relies on the
  // Working and Refused states being ruled out above.
  const auto kept = app::MyPages(dataDir).Add(import.pages().front(), level, error);
  if (!kept) {
    engine::Log::Error("Pages: the page of " + options.importPhoto + " cannot be kept: " + error);
    return 1;
  }
  std::printf("Kept the %s page of %s as %s/%s (%d regions).\n", kept->level.c_str(), options.importPhoto.c_str(),
              app::MyPages::kFolder, kept->file.c_str(), kept->regions);
  return 0;
}

}  // namespace scenes
