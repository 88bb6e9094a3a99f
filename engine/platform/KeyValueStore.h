#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent integers and strings under the data directory. Save writes atomically, so a crash at any
// moment leaves the old content or the new one. A corrupt file is moved aside and the store starts empty.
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
  // Writes the file when something changed since the last save. Returns false (logged) on failure.
  bool Save();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& path() const { return path_; }

private:
  void Load();

  std::filesystem::path path_;
  std::map<std::string, std::variant<int, std::string>> values_;
  bool dirty_ = false;
};

// Writes bytes to path atomically: a temporary file in the same folder, flushed and synced, renamed over
// the old file, then the folder synced. Returns false with error set on failure (the old file stays).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
