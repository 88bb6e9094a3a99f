// Feeds arbitrary text to the JSON entry points and reads it into records of every field kind, as the
// remote configuration and the cross-promotion list are read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"
#include "fuzzers/FuzzSupport.h"

namespace {

struct Item {
  int Level = 0;
  std::string Label;
};

struct Record {
  bool ShowAds = true;
  int Count = 0;
  float AdsFrequency = 0;
  double Ratio = 0;
  std::string Name;
  std::vector<std::string> Tags;
  std::vector<int> Indices;
  Item Nested;
  std::vector<Item> Items;
};

void ReadItem(engine::JsonFields& f, Item& item) {
  f.Read("Level", item.Level);
  f.Read("Label", item.Label);
}

void ReadRecord(engine::JsonFields& f, Record& r) {
  f.Read("ShowAds", r.ShowAds);
  f.Read("Count", r.Count);
  f.Read("AdsFrequency", r.AdsFrequency);
  f.Read("Ratio", r.Ratio);
  f.Read("Name", r.Name);
  f.Read("Tags", r.Tags);
  f.Read("Indices", r.Indices);
  f.ReadObject("Nested", [&r](engine::JsonFields& nested) { ReadItem(nested, r.Nested); });
  f.ReadArray("Items", r.Items, ReadItem);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  if (auto object = engine::ParseJsonObject(body, "Record")) {
    FUZZ_CHECK(object->is_object());
    Record record;
    engine::JsonFields fields(*object, "Record");
    ReadRecord(fields, record);
  }
  if (auto elements = engine::ParseJsonArrayWrapped(body, "data", "Record list")) {
    auto records = engine::JsonFields::ReadRecords<Record>(*elements, "Record", ReadRecord);
    FUZZ_CHECK(records.size() <= elements->size());
    // A body that parsed as a list must itself be an array: nothing may be spliced in around it.
    auto whole = engine::ParseJson(body, "Record list");
    FUZZ_CHECK(whole && (whole->is_array() || elements->empty()));
  }
  return 0;
}
