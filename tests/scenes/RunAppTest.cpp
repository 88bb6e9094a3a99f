#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

struct Case {
  const char* name;
  engine::EngineOptions options;
  int exitCode;
  std::string error;  // the start of the one error line, empty for none
};

TEST(RunApp, MistakesOnTheCommandLineEndWithExitCodeTwoAndSayWhatIsThere) {
  testing_support::TempDir dir;
  const Case cases[] = {
      {"unknown scene", {.scene = "Nope", .headless = true, .dataDir = dir.str()}, 2,
       "There is no scene 'Nope'. The scenes are: "},
      {"folder as script", {.scene = "Empty", .headless = true, .scriptFile = dir.str(), .dataDir = dir.str()}, 2,
       "script: cannot read " + dir.str() + ": it is a folder"},
      {"good run", {.scene = "Empty", .headless = true, .frames = 2, .dataDir = dir.str()}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture terminal;
    EXPECT_EQ(scenes::RunApp(c.options), c.exitCode);
    std::vector<std::string> errors;
    for (const auto& line : terminal.Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / engine::LogFile::kFileName));
  }
  engine::LogCapture terminal;
  scenes::RunApp({.scene = "Nope", .headless = true, .dataDir = dir.str()});
  ASSERT_FALSE(terminal.Lines().empty());
  const std::string& listed = terminal.Lines().back().text;
  for (const char* scene : {"Demo", "Sandbox"}) EXPECT_NE(listed.find(scene), std::string::npos) << listed;
}

}  // namespace
