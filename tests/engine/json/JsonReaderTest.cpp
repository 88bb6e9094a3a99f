/*
 * Checks how JSON text becomes typed records and which log line each refusal leaves. The text
 * first passes a parse step that enforces syntax, size and depth and yields a value or nothing.
 * JsonFields then copies members of the parsed object into a struct that already holds its
 * defaults, so a bad field costs only that field. The path named in a warning grows from the name
 * passed in by the caller. Tests that check the log create their LogCapture before the parsing it
 * should observe.
 */
#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::JsonFields;
using engine::LogCapture;
using engine::LogLevel;

struct Inner {
  int Level = 0;
  std::string Label;
};

// One field of every supported kind, with defaults that differ from the zero values,
// so that "left unchanged" is visible.
struct Sample {
  bool ShowAds = true;
  int Count = 7;
  float AdsFrequency = 1.5f;
  double Ratio = 0.25;
  std::string Name = "default";
  std::vector<std::string> Tags = {"t"};
  std::vector<int> Indices = {9};
  Inner Nested;
  std::vector<Inner> Items;
};

// Serves both ReadObject, through a lambda, and ReadArray, directly. It never names its own
// position: the JsonFields it receives carries the path, which is how a bad Level is reported as
// Sample.Nested.Level.
void ReadInner(JsonFields& f, Inner& inner) {
  f.Read("Level", inner.Level);
  f.Read("Label", inner.Label);
}

void ReadSample(JsonFields& f, Sample& s) {
  f.Read("ShowAds", s.ShowAds);
  f.Read("Count", s.Count);
  f.Read("AdsFrequency", s.AdsFrequency);
  f.Read("Ratio", s.Ratio);
  f.Read("Name", s.Name);
  f.Read("Tags", s.Tags);
  f.Read("Indices", s.Indices);
  f.ReadObject("Nested", [&s](JsonFields& nested) { ReadInner(nested, s.Nested); });
  f.ReadArray("Items", s.Items, ReadInner);
}

// Parses the text as a Sample; the record keeps its defaults where the text does not set a field.
Sample ParseSample(std::string_view text, int* wrongKeys = nullptr) {
  Sample s;
  auto object = engine::ParseJsonObject(text, "Sample");
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns a Sample. The early return below then avoids dereferencing an
  // empty result, and leaves wrongKeys unwritten.
  EXPECT_TRUE(object) << text;
  if (!object) return s;
  JsonFields fields(*object, "Sample");
  ReadSample(fields, s);
  // Must come after ReadSample, since the wrong keys are found while the fields are being read.
  if (wrongKeys) *wrongKeys = fields.WrongKeys();
  return s;
}

TEST(JsonFieldsTest, ReadsEveryKindByExactName) {
  LogCapture log;
  // Covers edge values too: Count is the lowest 32-bit integer, AdsFrequency is a whole number
  // read into a float, and the unknown key Other inside Nested must pass without a log line.
  Sample s = ParseSample(R"({"ShowAds": false, "Count": -2147483648, "AdsFrequency": 30, "Ratio": 0.5,
      "Name": "Meadow", "Tags": ["a", "b"], "Indices": [1, 0, 1],
      "Nested": {"Level": 3, "Label": "x", "Other": 1},
      "Items": [{"Level": 1}, {"Label": "two"}]})");
  EXPECT_FALSE(s.ShowAds);
  EXPECT_EQ(s.Count, -2147483648);
  EXPECT_EQ(s.AdsFrequency, 30.0f);
  EXPECT_EQ(s.Ratio, 0.5);
  EXPECT_EQ(s.Name, "Meadow");
  EXPECT_EQ(s.Tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.Indices, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(s.Nested.Level, 3);
  EXPECT_EQ(s.Nested.Label, "x");
  ASSERT_EQ(s.Items.size(), 2u);
  EXPECT_EQ(s.Items[0].Level, 1);
  // Label is absent from the first element, so it keeps the default of a fresh Inner rather than
  // anything from a neighbouring element.
  EXPECT_EQ(s.Items[0].Label, "");
  EXPECT_EQ(s.Items[1].Label, "two");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonFieldsTest, MissingOtherAndDifferentlyCasedKeysLeaveDefaultsSilently) {
  LogCapture log;
  // Keys are matched with case, so "showads" counts as an unknown key and not as ShowAds. The
  // unknown key holds nested containers to show that a whole subtree is ignored as quietly as a
  // plain value.
  Sample s = ParseSample(R"({"showads": false, "COUNT": 1, "name": "x", "Unknown": [1, {"a": 2}]})");
  Sample defaults;
  EXPECT_EQ(s.ShowAds, defaults.ShowAds);
  EXPECT_EQ(s.Count, defaults.Count);
  EXPECT_EQ(s.Name, defaults.Name);
  EXPECT_EQ(s.Tags, defaults.Tags);
  EXPECT_TRUE(s.Items.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonFieldsTest, WrongTypesLeaveTheFieldAndLogOneLineEach) {
  struct Case {
    const char* json;
    const char* log;
  };
  // An integer is judged by how it is written and by its range: 3.0 is refused although it is
  // whole, and 2147483648 is one past the highest int. 1e300 fits a double but not a float. A null
  // is a wrong type, not a missing key. One bad element refuses a whole array of plain values, so
  // Tags stays {"t"} instead of becoming {"a"}.
  const Case cases[] = {
      {R"({"Count": 3.0})", "Sample.Count: expected a 32-bit integer, got number"},
      {R"({"Count": "3"})", "Sample.Count: expected a 32-bit integer, got string"},
      {R"({"Count": true})", "Sample.Count: expected a 32-bit integer, got boolean"},
      {R"({"Count": 2147483648})", "Sample.Count: expected a 32-bit integer, got number"},
      {R"({"Count": -2147483649})", "Sample.Count: expected a 32-bit integer, got number"},
      {R"({"ShowAds": 0})", "Sample.ShowAds: expected a boolean, got number"},
      {R"({"ShowAds": "false"})", "Sample.ShowAds: expected a boolean, got string"},
      {R"({"AdsFrequency": "30"})", "Sample.AdsFrequency: expected a number within float range, got string"},
      {R"({"AdsFrequency": 1e300})", "Sample.AdsFrequency: expected a number within float range, got number"},
      {R"({"Ratio": null})", "Sample.Ratio: expected a number, got null"},
      {R"({"Name": 5})", "Sample.Name: expected a string, got number"},
      {R"({"Name": ["Meadow"]})", "Sample.Name: expected a string, got array"},
      {R"({"Tags": ["a", 1]})", "Sample.Tags: expected an array of strings, got array"},
      {R"({"Indices": [1, 2.5]})", "Sample.Indices: expected an array of 32-bit integers, got array"},
      {R"({"Indices": "1,2"})", "Sample.Indices: expected an array of 32-bit integers, got string"},
      {R"({"Nested": [1]})", "Sample.Nested: expected an object, got array"},
      {R"({"Nested": {"Level": "high"}})", "Sample.Nested.Level: expected a 32-bit integer, got string"},
      {R"({"Items": {"Level": 1}})", "Sample.Items: expected an array, got object"},
      {R"({"Items": [{"Level": 1}, 4]})", "Sample.Items[1]: expected an object, got number"},
  };
  const Sample defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    // A wrong type is no parse failure: ParseSample itself expects the object to parse, and only
    // the single field is left alone.
    Sample s = ParseSample(c.json);
    EXPECT_EQ(s.Count, defaults.Count);
    EXPECT_EQ(s.ShowAds, defaults.ShowAds);
    EXPECT_EQ(s.AdsFrequency, defaults.AdsFrequency);
    EXPECT_EQ(s.Ratio, defaults.Ratio);
    EXPECT_EQ(s.Name, defaults.Name);
    EXPECT_EQ(s.Tags, defaults.Tags);
    EXPECT_EQ(s.Indices, defaults.Indices);
    EXPECT_EQ(s.Nested.Level, defaults.Nested.Level);
    // Stops here on a mismatch, because the next lines index the first log line and would read
    // past an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, std::string("JSON: ") + c.log);
  }
}

TEST(JsonFieldsTest, OneWrongKeyDoesNotStopTheOthers) {
  LogCapture log;
  int wrongKeys = 0;
  // Count and ShowAds have the wrong type, which gives the two wrong keys, while Name and Ratio
  // lie between and after them and must still be read. Ratio also shows that the integer 2 is
  // accepted for a double.
  Sample s = ParseSample(R"({"Count": "many", "Name": "kept", "ShowAds": "no", "Ratio": 2})", &wrongKeys);
  EXPECT_EQ(s.Name, "kept");
  EXPECT_EQ(s.Ratio, 2.0);
  EXPECT_EQ(wrongKeys, 2);
  EXPECT_EQ(log.Count("JSON: "), 2);
}

TEST(ParseJsonTest, RefusesBodiesThatAreNoJsonObject) {
  struct Case {
    std::string body;
    std::string log;  // Empty: the body is accepted.
  };
  // 63 arrays around one object make 64 levels, exactly the limit. The next string has 64 arrays
  // and so 65 levels.
  const std::string deep64 = std::string(63, '[') + "{}" + std::string(63, ']');
  const std::string deep65 = std::string(64, '[') + "{}" + std::string(64, ']');
  // Error positions count bytes from 1, and text that ends too soon is reported one past its end:
  // "{" fails at byte 2. Putting deep64 inside an object adds a level, 65, and is refused; cutting
  // one bracket from each end first leaves 63 plus the object, 64, and passes. The 100000 open
  // brackets are also unclosed, yet the depth must be what is reported.
  const Case cases[] = {
      {"", "JSON: GameData: empty body"},
      {"{", "JSON: GameData: not valid JSON (error near byte 2)"},
      {"{not json}", "JSON: GameData: not valid JSON (error near byte 3)"},
      {R"({"a": 1} trailing)", "JSON: GameData: not valid JSON (error near byte 12)"},
      {"{\"a\": \"\xff\"}", "JSON: GameData: not valid JSON (error near byte 8)"},
      {"[1, 2]", "JSON: GameData: expected an object, got array"},
      {"\"text\"", "JSON: GameData: expected an object, got string"},
      {"{\"a\":" + deep64 + "}", "JSON: GameData: nested deeper than 64 levels"},
      {"{\"a\":" + deep64.substr(1, deep64.size() - 2) + "}", ""},
      {std::string(100000, '['), "JSON: GameData: nested deeper than 64 levels"},
      {" {\"a\": [1, {\"b\": null}]} ", ""},
  };
  for (const Case& c : cases) {
    // Shortened because one body is 100000 bytes long and would flood a failure message.
    SCOPED_TRACE(c.body.substr(0, 40));
    LogCapture log;
    auto object = engine::ParseJsonObject(c.body, "GameData");
    // The expected log text doubles as the verdict: a body is accepted exactly when its case
    // expects no log line.
    EXPECT_EQ(object.has_value(), c.log.empty());
    if (c.log.empty()) {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].text, c.log);
    }
  }
  // Depth counts containers from the top level: 64 arrays are the most that pass.
  EXPECT_TRUE(engine::ParseJson(deep64, "GameData"));
  // ParseJson accepts an array at the top level, so these strings are tested without the enclosing
  // object that would add a level.
  EXPECT_FALSE(engine::ParseJson(deep65, "GameData"));
}

TEST(ParseJsonTest, RefusesBodiesOverTheCap) {
  LogCapture log;
  std::string body = R"({"Name": "12345"})";  // 17 bytes.
  // The cap is inclusive: 17 bytes pass a cap of 17 and fail a cap of 16.
  EXPECT_TRUE(engine::ParseJsonObject(body, "GameData", body.size()));
  EXPECT_FALSE(engine::ParseJsonObject(body, "GameData", body.size() - 1));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "JSON: GameData: body of 17 bytes is over the cap of 16 bytes"));
}

struct Game {
  std::string Name;
  std::string Description;
  std::string IconUrl;
  std::string GameUrl;
};

void ReadGame(JsonFields& f, Game& g) {
  f.Read("Name", g.Name);
  f.Read("Description", g.Description);
  f.Read("IconUrl", g.IconUrl);
  f.Read("GameUrl", g.GameUrl);
}

TEST(ParseJsonArrayWrappedTest, ReadsATopLevelArrayOfRecordsInOrder) {
  LogCapture log;
  EXPECT_EQ(engine::WrapJson("data", "[1]"), R"({"data":[1]})");
  // The third element is no object and the fourth has one wrong field. The first kind of fault
  // drops the element, the second only the field.
  auto elements = engine::ParseJsonArrayWrapped(
      R"([{"Name": "A", "IconUrl": "https://a/icon.png", "GameUrl": "https://a"},
          {"Name": "B", "Rating": 5}, 3, {"Description": 4, "Name": "C"}])",
      "data", "Game list");
  ASSERT_TRUE(elements);
  auto games = JsonFields::ReadRecords<Game>(*elements, "Game", ReadGame);
  // Four elements give three records, so positions shift: games[2] comes from element 3. The log
  // lines below keep the position in the source array, not the one in the result.
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].Name, "A");
  EXPECT_EQ(games[0].IconUrl, "https://a/icon.png");
  EXPECT_EQ(games[0].GameUrl, "https://a");
  EXPECT_EQ(games[1].Name, "B");
  EXPECT_EQ(games[1].IconUrl, "");
  EXPECT_EQ(games[2].Name, "C");
  EXPECT_EQ(games[2].Description, "");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "JSON: Game[2]: expected an object, got number");
  EXPECT_EQ(log.Lines()[1].text, "JSON: Game[3].Description: expected a string, got number");
}

TEST(ParseJsonArrayWrappedTest, TheArrayItselfIsTheFirstLevelOfTheDepthLimit) {
  // Builds the given number of arrays inside each other, so nested(2) is "[[]]".
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  LogCapture log;
  // An array at the full limit must pass although the result is addressed as a field named "data";
  // that wrapping may not use up a level.
  EXPECT_TRUE(engine::ParseJsonArrayWrapped(nested(engine::kMaxJsonDepth), "data", "Game list"));
  EXPECT_FALSE(engine::ParseJsonArrayWrapped(nested(engine::kMaxJsonDepth + 1), "data", "Game list"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "JSON: Game list: nested deeper than 64 levels"));
}

TEST(ParseJsonArrayWrappedTest, BodiesThatAreNoArray) {
  struct Case {
    const char* body;
    bool parsed;
    const char* log;  // Empty: no log line.
  };
  // Valid JSON of the wrong kind still returns a value, an empty list, plus a warning; only text
  // that fails to parse returns nothing. Pasted between {"data": and }, the body 1,"data":[1,2]
  // would become a valid object with a second data field. It must fail at byte 2, its first comma,
  // as it does when the body is parsed on its own.
  const Case cases[] = {
      {"[]", true, ""},
      {R"({"Name": "A"})", true, "JSON: Game list.data: expected an array, got object"},
      {"[{\"Name\": \"A\"},", false, "JSON: Game list: not valid JSON (error near byte 16)"},
      {"", false, "JSON: Game list: empty body"},
      // Text that would close a textual wrapper's field early and supply an array of its own.
      {R"(1,"data":[1,2])", false, "JSON: Game list: not valid JSON (error near byte 2)"},
      {R"({"x":1},"data":[1])", false, "JSON: Game list: not valid JSON (error near byte 8)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    LogCapture log;
    auto elements = engine::ParseJsonArrayWrapped(c.body, "data", "Game list");
    ASSERT_EQ(elements.has_value(), c.parsed);
    if (elements) {
      EXPECT_TRUE(elements->empty());
    }
    // Tests the first character, which is the terminator when the expected text is empty.
    if (*c.log) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].text, c.log);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

}  // namespace
