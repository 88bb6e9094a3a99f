/*
 * Turns JSON text into a tree under size and depth limits, then copies keys of its objects into
 * plain fields with type checks. Parsing takes two passes: the first walks the text through
 * DepthCheck, and the second builds the tree once the walk has accepted it. JsonFields works on
 * such a tree by reference, so the parsed value must outlive it. A typed read gives Find a
 * predicate and assigns when a pointer comes back, so the predicate has to rule out values that
 * the conversion after it cannot represent.
 */
#include "engine/json/JsonReader.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Walks the text once without building anything, to refuse deep nesting and bad syntax before
// the tree parser allocates for it.
class DepthCheck : public nlohmann::json_sax<json> {
public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  // Returning false ends the walk; the position is kept for the log line in ParseJson.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    errorPosition = position;
    return false;
  }

  bool tooDeep = false;
  std::size_t errorPosition = 0;

private:
  // Returning false from a start event stops sax_parse without a call to parse_error, so tooDeep
  // is what tells this refusal from a syntax error. With a limit of 64, the 64th open container
  // passes, and the 65th raises depth_ to 65 and ends the walk.
  bool Enter() {
    if (++depth_ > kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  }
  // Closing a container gives its level back, so siblings do not add up: [[],[]] reaches depth 2,
  // not 3.
  bool Leave() {
    --depth_;
    return true;
  }

  int depth_ = 0;
};

void LogBad(std::string_view what, const std::string& reason) {
  Log::Warning("JSON: " + std::string(what) + ": " + reason);
}

void LogOverCap(std::string_view what, std::size_t size, std::size_t cap) {
  LogBad(what, "body of " + std::to_string(size) + " bytes is over the cap of " + std::to_string(cap) + " bytes");
}

// The parser stores non-negative integers as unsigned, and is_number_integer is true for those
// too, so the unsigned case must come first. Read as signed, 18446744073709551615 would turn into
// -1 and pass; compared as unsigned it is refused. 3.0 is stored as a float and fails both tests.
bool IsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<json::number_unsigned_t>() <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max());
  if (v.is_number_integer()) {
    auto n = v.get<json::number_integer_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  return false;
}

// The range is checked in double because converting a double beyond the range of float is
// undefined. 1e39 is refused, since the largest float is about 3.4e38; 0.1 passes and is rounded
// by the cast in Read.
bool IsFloat(const json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

std::optional<json> ParseJson(std::string_view body, std::string_view what, std::size_t cap) {
  // A body of exactly cap bytes passes.
  if (body.size() > cap) {
    LogOverCap(what, body.size(), cap);
    return std::nullopt;
  }
  if (body.empty()) {
    LogBad(what, "empty body");
    return std::nullopt;
  }
  try {
    DepthCheck check;
    if (!json::sax_parse(body.begin(), body.end(), &check)) {
      // After a stop for depth errorPosition is still 0, so tooDeep is tested first; otherwise the
      // log would report a syntax error near byte 0.
      if (check.tooDeep)
        LogBad(what, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      else
        LogBad(what, "not valid JSON (error near byte " + std::to_string(check.errorPosition) + ")");
      return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before the tree is used.
    json value = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
      LogBad(what, "not valid JSON");
      return std::nullopt;
    }
    return value;
  } catch (const std::exception& e) {
    // Turning off parse exceptions does not cover others, such as a failed allocation; those end
    // here as a refusal too.
    LogBad(what, std::string("cannot be parsed: ") + e.what());
    return std::nullopt;
  }
}

std::optional<json> ParseJsonObject(std::string_view body, std::string_view what, std::size_t cap) {
  auto value = ParseJson(body, what, cap);
  // A body refused by ParseJson is already logged, so an empty value passes through without a
  // second line.
  if (value && !value->is_object()) {
    LogBad(what, std::string("expected an object, got ") + value->type_name());
    return std::nullopt;
  }
  return value;
}

std::string WrapJson(std::string_view key, std::string_view body) {
  std::string text = "{";
  // Dumping the key as a JSON string adds the quotes and escapes: a"b becomes "a\"b". The body is
  // pasted in unchecked.
  text += json(std::string(key)).dump();
  text += ":";
  text += body;
  text += "}";
  return text;
}

std::optional<std::vector<json>> ParseJsonArrayWrapped(std::string_view body, std::string_view key,
                                                       std::string_view what, std::size_t cap) {
  // The body is parsed on its own: pasted into a wrapper as text, a body such as 1,"key":[2] would
  // close the wrapper's field early and supply its own.
  auto value = ParseJson(body, what, cap);
  if (!value) return std::nullopt;
  std::vector<json> elements;
  if (value->is_array())
    elements.assign(value->begin(), value->end());
  else
    LogBad(std::string(what) + "." + std::string(key), std::string("expected an array, got ") + value->type_name());
  return elements;
}

JsonFields::JsonFields(const json& object, std::string record) : object_(object), record_(std::move(record)) {}

std::string JsonFields::Path(std::string_view key) const { return record_ + "." + std::string(key); }

void JsonFields::LogWrongType(const std::string& path, const char* expected, const json& value) {
  LogBad(path, std::string("expected ") + expected + ", got " + value.type_name());
}

// The pointer refers into object_, so it lasts as long as that value stays unmodified. A missing
// key gives null without a log line or a count. An explicit JSON null is a present key: it goes to
// the predicate and counts as a wrong type if refused.
const json* JsonFields::Find(std::string_view key, const char* expected,
                             const std::function<bool(const json&)>& accepts) {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  if (!accepts(*it)) {
    ++wrongKeys_;
    LogWrongType(Path(key), expected, *it);
    return nullptr;
  }
  return &*it;
}

bool JsonFields::Read(std::string_view key, bool& field) {
  const json* v = Find(key, "a boolean", [](const json& j) { return j.is_boolean(); });
  if (v) field = v->get<bool>();
  return v != nullptr;
}

bool JsonFields::Read(std::string_view key, int& field) {
  const json* v = Find(key, "a 32-bit integer", IsInt);
  if (v) field = v->get<int>();
  return v != nullptr;
}

bool JsonFields::Read(std::string_view key, float& field) {
  const json* v = Find(key, "a number within float range", IsFloat);
  if (v) field = static_cast<float>(v->get<double>());
  return v != nullptr;
}

// Integers are accepted and converted, which is exact up to 2^53; 9007199254740993 becomes
// 9007199254740992.
bool JsonFields::Read(std::string_view key, double& field) {
  const json* v = Find(key, "a number", [](const json& j) { return j.is_number(); });
  if (v) field = v->get<double>();
  return v != nullptr;
}

bool JsonFields::Read(std::string_view key, std::string& field) {
  const json* v = Find(key, "a string", [](const json& j) { return j.is_string(); });
  if (v) field = v->get<std::string>();
  return v != nullptr;
}

// The predicate sees every element before anything is assigned, so the field is replaced whole or
// not at all. An empty array passes and clears the field.
bool JsonFields::Read(std::string_view key, std::vector<std::string>& field) {
  const json* v = Find(key, "an array of strings", [](const json& j) {
    if (!j.is_array()) return false;
    for (const json& e : j)
      if (!e.is_string()) return false;
    return true;
  });
  if (v) field = v->get<std::vector<std::string>>();
  return v != nullptr;
}

bool JsonFields::Read(std::string_view key, std::vector<int>& field) {
  const json* v = Find(key, "an array of 32-bit integers", [](const json& j) {
    if (!j.is_array()) return false;
    for (const json& e : j)
      if (!IsInt(e)) return false;
    return true;
  });
  if (v) field = v->get<std::vector<int>>();
  return v != nullptr;
}

// The nested fields have their own counter, so wrong types found inside do not show in WrongKeys
// of this object; `read` can ask the nested one. The result is true once the object was found,
// whatever `read` made of its keys.
bool JsonFields::ReadObject(std::string_view key, const std::function<void(JsonFields&)>& read) {
  const json* v = Find(key, "an object", [](const json& j) { return j.is_object(); });
  if (!v) return false;
  JsonFields nested(*v, Path(key));
  read(nested);
  return true;
}

}  // namespace engine
