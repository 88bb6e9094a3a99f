/*
 * Keeps integers and strings in a map and mirrors them to one JSON file. Construction fills the
 * map through Load; the getters and setters then work on memory alone, and a call that really
 * changes the map raises dirty_. Save writes the whole map and lowers dirty_ only on success, so
 * after a failed write the values and the flag both stay. Save and ReportFailedSaves share
 * failedSaves_, which counts the failures since the last success or report.
 */
#include "engine/platform/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) { Load(); }

void KeyValueStore::Load() {
  values_.clear();
  std::error_code ec;
  // A save interrupted by a crash leaves its temporary file behind; the store file itself is whole.
  std::string stale = path_.filename().string() + ".tmp-";
  // A bare file name has an empty parent path, which cannot be listed, so the current folder
  // stands in for it.
  std::filesystem::path dir = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind(stale, 0) == 0) std::filesystem::remove(entry.path(), ec);
  FileRead file = ReadRegularFile(path_, kMaxStoreBytes);
  if (file.status == FileRead::Status::Missing) return;
  std::string problem = "is unreadable";
  if (file.status == FileRead::Status::Ok) {
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // it drops through to the move aside with problem still reading "is unreadable".
    nlohmann::json doc = nlohmann::json::parse(file.bytes, nullptr, false);
    if (doc.is_object()) {
      for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
          auto v = value.get<long long>();
          if (v >= INT32_MIN && v <= INT32_MAX) {
            values_[key] = static_cast<int>(v);
            continue;
          }
        } else if (value.is_string()) {
          values_[key] = value.get<std::string>();
          continue;
        }
        // Reached by floats, booleans, null, nested values and integers such as 3000000000 that do
        // not fit an int; only this key is dropped and the rest still loads.
        Log::Warning("Store: ignoring the value of '" + key + "', which is neither an integer nor a string");
      }
      return;
    }
  } else if (file.status == FileRead::Status::NotRegular) {
    problem = "is " + file.problem;
  } else if (file.status == FileRead::Status::TooLarge) {
    problem = "is too large (" + file.problem + ")";
  } else {
    problem = "is unreadable (" + file.problem + ")";
  }
  // Keep the damaged file for inspection and start with defaults.
  std::string moveError;
  std::filesystem::path aside = MoveAside(path_, "corrupt", moveError);
  Log::Error("Store: " + path_.filename().string() + " " + problem + "; " +
             (aside.empty() ? "it could not be moved aside (" + moveError + ")"
                            : "moved aside as " + aside.filename().string()) +
             "; starting with defaults");
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  // Variants of different types compare unequal, so replacing the string "5" with the integer 5
  // counts as a change.
  if (it != values_.end() && it->second == std::variant<int, std::string>(value)) return;
  values_[key] = value;
  dirty_ = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<int, std::string>(value)) return;
  values_[key] = value;
  dirty_ = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  // erase returns how many entries went, so deleting an absent key leaves dirty_ alone.
  if (values_.erase(key)) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool KeyValueStore::Save() {
  // A default-constructed store has no path and lives in memory only; its Save succeeds and leaves
  // dirty_ as it is.
  if (path_.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  std::string error;
  if (!WriteFileAtomically(path_, doc.dump(1), error)) {
    // A folder that cannot be written fails every save of the run: one line says why, the rest are counted.
    if (failedSaves_++ == 0) Log::Error("Store: save failed, keeping the values in memory: " + error);
    return false;
  }
  // This must come before the reset below, because FailedSavesText reads the counter.
  if (failedSaves_ > 0) Log::Info("Store: saved again after " + FailedSavesText());
  failedSaves_ = 0;
  dirty_ = false;
  return true;
}

std::string KeyValueStore::FailedSavesText() const {
  return std::to_string(failedSaves_) + " failed save" + (failedSaves_ == 1 ? "" : "s");
}

void KeyValueStore::ReportFailedSaves() {
  if (failedSaves_ > 0) Log::Error("Store: " + FailedSavesText() + "; the last values were not kept");
  // Starting again from zero also lets the next failed save be logged in full.
  failedSaves_ = 0;
}

}  // namespace engine
