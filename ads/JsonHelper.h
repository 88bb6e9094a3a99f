#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"

// Reads top-level JSON arrays of records. A record type T is read by an overload
// ReadJsonRecord(engine::JsonFields&, T&) found next to it.
class JsonHelper {
public:
  // The object a top-level array is wrapped in: its one key "data" holds the array.
  template <class T>
  struct Wrapper {
    std::vector<T> data;
  };

  // Returns the records of a top-level array; an empty list (logged) when the body is no array.
  // Elements that are no objects are logged and skipped.
  template <class T>
  static std::vector<T> GetArray(std::string_view json, std::string_view what = "list") {
    Wrapper<T> wrapper;
    auto elements = engine::ParseJsonArrayWrapped(json, "data", what);
    if (!elements) return {};
    wrapper.data = engine::JsonFields::ReadRecords<T>(*elements, std::string(what),
                                                       [](engine::JsonFields& f, T& r) { ReadJsonRecord(f, r); });
    return wrapper.data;
  }
};
