#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/SafeFiles.h"

namespace engine {

// A store file larger than this is refused unread.
inline constexpr std::size_t kMaxStoreBytes = 1024 * 1024;

// Persistent integers and strings under the data directory. Save writes atomically, so a crash at any
// moment leaves the old content or the new one. A corrupt file, one over kMaxStoreBytes, a link or anything
// but a regular file is moved aside (under a name of its own) and the store starts empty.
class KeyValueStore {
public:
  KeyValueStore() = default;
  // Opens (and reads) the store file at path; a missing file is an empty store.
  explicit KeyValueStore(std::filesystem::path path);

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  // Returns the stored integer, or fallback when the key is missing or holds a string.
  int GetInt(const std::string& key, int fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when something changed since the last save. Returns false on failure: the first failure
  // of a run is logged, the later ones are counted until a save works again or ReportFailedSaves.
  bool Save();
  // Logs how many saves failed since the last one that worked, if any (called when the app quits).
  void ReportFailedSaves();
  int failedSaves() const { return failedSaves_; }
  bool dirty() const { return dirty_; }
  const std::filesystem::path& path() const { return path_; }

private:
  void Load();
  std::string FailedSavesText() const;

  std::filesystem::path path_;
  std::map<std::string, std::variant<int, std::string>> values_;
  bool dirty_ = false;
  int failedSaves_ = 0;
};

}  // namespace engine
