#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr std::size_t kMaxJsonBytes = 1024 * 1024;
// Containers nested deeper than this are refused before a tree is built.
inline constexpr int kMaxJsonDepth = 64;

// Parses a whole body as JSON. Returns nothing, with one log line naming `what`, when the body is
// over `cap` bytes, is not JSON, or nests deeper than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view body, std::string_view what,
                                        std::size_t cap = kMaxJsonBytes);
// As ParseJson, and also returns nothing (logged) when the top level is not an object.
std::optional<nlohmann::json> ParseJsonObject(std::string_view body, std::string_view what,
                                              std::size_t cap = kMaxJsonBytes);
// Returns the text {"key":body}: a top-level array becomes the array field `key` of an object.
std::string WrapJson(std::string_view key, std::string_view body);
// Reads a top-level array as if it were the field `key` of a wrapper object and returns its elements.
// Nothing when the body is no JSON (or over the cap, or too deep: the array itself is the first level);
// an empty list (logged as "what.key") when the top level is no array.
std::optional<std::vector<nlohmann::json>> ParseJsonArrayWrapped(std::string_view body, std::string_view key,
                                                                 std::string_view what,
                                                                 std::size_t cap = kMaxJsonBytes);

// Copies the keys of one JSON object into record fields by exact, case-sensitive name.
// A missing key leaves its field unchanged; a key of the wrong type leaves it unchanged and logs
// one line; keys that are never read are ignored. Each Read returns true when it assigned the field.
class JsonFields {
public:
  // `record` names the record in log lines ("GameData", "Game[2]"). A non-object reads as empty.
  JsonFields(const nlohmann::json& object, std::string record);
  // The fields keep a reference to the object, so a temporary would dangle.
  JsonFields(nlohmann::json&&, std::string) = delete;

  bool Read(std::string_view key, bool& field);
  // Integers only, within range: 3.0 and "3" are wrong types.
  bool Read(std::string_view key, int& field);
  // Any number within the range of float.
  bool Read(std::string_view key, float& field);
  bool Read(std::string_view key, double& field);
  bool Read(std::string_view key, std::string& field);
  // An array whose elements all have the type; one wrong element leaves the whole field unchanged.
  bool Read(std::string_view key, std::vector<std::string>& field);
  bool Read(std::string_view key, std::vector<int>& field);

  // Reads a nested object: `read` gets the fields of the nested record.
  bool ReadObject(std::string_view key, const std::function<void(JsonFields&)>& read);

  // Reads an array of records: each object element becomes a default T filled by read(fields, element);
  // elements that are not objects are logged and skipped.
  template <class T, class ReadRecord>
  bool ReadArray(std::string_view key, std::vector<T>& field, ReadRecord read) {
    const nlohmann::json* value = Find(key, "an array", [](const nlohmann::json& v) { return v.is_array(); });
    if (!value) return false;
    field = ReadRecords<T>(*value, Path(key), read);
    return true;
  }

  // Reads a list of JSON elements as records, as ReadArray does; `what` names the list in log lines.
  template <class T, class Elements, class ReadRecord>
  static std::vector<T> ReadRecords(const Elements& elements, const std::string& what, ReadRecord read) {
    std::vector<T> records;
    std::size_t index = 0;
    for (const nlohmann::json& element : elements) {
      std::string name = what + "[" + std::to_string(index++) + "]";
      if (!element.is_object()) {
        LogWrongType(name, "an object", element);
        continue;
      }
      T record{};
      JsonFields fields(element, name);
      read(fields, record);
      records.push_back(std::move(record));
    }
    return records;
  }

  // Returns how many keys had the wrong type so far.
  int WrongKeys() const { return wrongKeys_; }

private:
  // Returns the value of key when it is present and accepted; logs and counts a wrong type.
  const nlohmann::json* Find(std::string_view key, const char* expected,
                             const std::function<bool(const nlohmann::json&)>& accepts);
  std::string Path(std::string_view key) const;
  static void LogWrongType(const std::string& path, const char* expected, const nlohmann::json& value);

  const nlohmann::json& object_;
  std::string record_;
  int wrongKeys_ = 0;
};

}  // namespace engine
