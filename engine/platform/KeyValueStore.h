#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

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

// The content of a file read with ReadRegularFile, or why there is none.
struct FileRead {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Ok;
  std::string bytes;
  std::string problem;  // what the file is or what failed, for a log line
};

// Reads a regular file of at most maxBytes. Never follows a symbolic link at path, never blocks on a FIFO
// or a device: those are NotRegular.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes bytes to path atomically: a temporary file in the same folder, flushed and synced, renamed over
// the old file, then the folder synced. The temporary file is always created new, never through a link; a
// link at path itself is replaced, not followed. Returns false with error set on failure (the old file stays).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
