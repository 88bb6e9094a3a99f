/*
 * Checks the JSON description of a scene: which objects it lists, in what order, and with what
 * state, screen rectangle and components. BuildDumpScene builds one fixed scene, which the tests
 * register as "S" and load into a headless engine. The dump is then taken either by a script's
 * dump command, which writes a file that ReadJson parses, or straight from SceneDumpJson. The
 * expected paths and rectangles follow from the positions set in BuildDumpScene, so the two must
 * change together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SceneDump.h"
#include "engine/platform/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Has no rectangle, text or mesh, so an object that carries only this shows what the dump says
// when there is nothing to measure. Sitting in an unnamed namespace, it also tests the shortening
// of type names.
class Marker : public Component {};

// A camera, a full-screen canvas with a panel, an inactive button with a label, and a plain object.
void BuildDumpScene(Scene& scene) {
  GameObject* camera = scene.CreateObject("Main Camera", nullptr, false);
  camera->tag = "MainCamera";
  // The middle of the 1280 by 720 screen. With the camera there, world and screen positions agree,
  // which is why Plain at (10, 20) is expected at screen position (10, 20).
  camera->transform()->localPosition = {640, 360, -10};
  camera->AddComponent<Camera>();
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->rectTransform()->SetAnchoredPosition({640, 360});
  canvas->rectTransform()->sizeDelta = {1280, 720};
  GameObject* panel = canvas->CreateChild("Panel");
  // Offsets count from the canvas centre at (640, 360), so the panel's centre is at (200, 620).
  // Taking off half of its 200 by 100 size gives the expected corner (100, 570).
  panel->rectTransform()->SetAnchoredPosition({-440, 260});
  panel->rectTransform()->sizeDelta = {200, 100};
  panel->AddComponent<UIImage>();
  GameObject* play = panel->CreateChild("Play");
  // No offset is set, so the button shares the panel's centre at (200, 620). Half of 120 by 80
  // taken off gives the corner (140, 580).
  play->rectTransform()->sizeDelta = {120, 80};
  play->AddComponent<UIImage>();
  play->AddComponent<Button>()->interactable = false;
  // The quotes have to be escaped in the JSON and come back unchanged when it is parsed.
  play->CreateChild("Label")->AddComponent<Text>()->text = "Go \"now\"";
  // Only the button is switched off. The label's own switch is not touched, so its false in the
  // dump can come only from its parent.
  play->SetActive(false);
  GameObject* plain = scene.CreateObject("Plain", nullptr, false);
  plain->transform()->localPosition = {10, 20, 0};
  plain->AddComponent<Marker>();
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

// The pointer leads into dump and is good only while dump lives unchanged. It is null when no
// object has that path, so callers assert it before use.
const nlohmann::json* ObjectAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

}  // namespace

TEST(SceneDump, ListsEveryObjectWithPathStateRectangleAndComponents) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  eng.sceneManager.Register("S", BuildDumpScene);
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  const auto file = dir.path() / "dump.json";
  std::string error;
  // The script has no quit line: Run must end by itself after the last command, with exit code 0.
  eng.SetScript(*ParseScript("frames 1\ndump " + file.string() + "\n", error));
  ASSERT_EQ(eng.Run(), 0);
  nlohmann::json dump = ReadJson(file);

  EXPECT_EQ(dump["screen"]["width"], 1280);
  EXPECT_EQ(dump["screen"]["height"], 720);
  std::vector<std::string> paths;
  for (const auto& o : dump["objects"]) paths.push_back(o["path"]);
  // A parent comes before its children and a whole branch before the next root, in the order of
  // creation.
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Canvas", "Canvas/Panel", "Canvas/Panel/Play",
                                             "Canvas/Panel/Play/Label", "Plain"}));

  const nlohmann::json* panel = ObjectAt(dump, "Canvas/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ((*panel)["scene"], "S");
  EXPECT_EQ((*panel)["active"], true);
  EXPECT_EQ((*panel)["rect"], (nlohmann::json{{"x", 100.0}, {"y", 570.0}, {"width", 200.0}, {"height", 100.0}}));
  // Braces round a single string make an array with one element here, not a plain string.
  EXPECT_EQ((*panel)["components"], (nlohmann::json{"UIImage"}));
  // Fields that do not apply are absent, not null or false.
  EXPECT_FALSE(panel->contains("text"));
  EXPECT_FALSE(panel->contains("interactable"));

  // Inactive in the hierarchy: the button itself and, through it, its label.
  const nlohmann::json* play = ObjectAt(dump, "Canvas/Panel/Play");
  ASSERT_TRUE(play);
  EXPECT_EQ((*play)["active"], false);
  EXPECT_EQ((*play)["interactable"], false);
  EXPECT_EQ((*play)["components"], (nlohmann::json{"UIImage", "Button"}));
  EXPECT_EQ((*play)["rect"], (nlohmann::json{{"x", 140.0}, {"y", 580.0}, {"width", 120.0}, {"height", 80.0}}));
  const nlohmann::json* label = ObjectAt(dump, "Canvas/Panel/Play/Label");
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["active"], false);
  EXPECT_EQ((*label)["text"], "Go \"now\"");

  // Without a rectangle or a mesh: an empty rectangle at the object's screen position.
  const nlohmann::json* plain = ObjectAt(dump, "Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)["components"], (nlohmann::json{"Marker"}));
  EXPECT_EQ((*plain)["rect"], (nlohmann::json{{"x", 10.0}, {"y", 20.0}, {"width", 0.0}, {"height", 0.0}}));
}

TEST(SceneDump, KeptObjectsFollowTheActiveSceneAndDestroyedOnesAreLeftOut) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  eng.sceneManager.Register("S", BuildDumpScene);
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  eng.DontDestroyOnLoad(eng.Find("Plain"));
  // No frame runs between this and the dump, so the panel, the button and the label must all be
  // left out at once.
  eng.Destroy(eng.Find("Canvas/Panel"));
  nlohmann::json dump = nlohmann::json::parse(SceneDumpJson(eng));
  std::vector<std::string> entries;
  for (const auto& o : dump["objects"]) entries.push_back(o["scene"].get<std::string>() + ":" + o["path"].get<std::string>());
  // The kept object appears under a scene name of its own, after the objects of S, though it was
  // created in S.
  EXPECT_EQ(entries, (std::vector<std::string>{"S:Main Camera", "S:Canvas", "DontDestroyOnLoad:Plain"}));
}

TEST(SceneDump, AnUnwritableFileStopsTheScriptWithExitCodeTwo) {
  testing_support::TempDir dir;
  Engine eng(EngineOptions{.headless = true, .dataDir = dir.str()});
  eng.sceneManager.Register("S", BuildDumpScene);
  ASSERT_TRUE(eng.LoadSceneNow("S"));
  std::string error;
  // A folder cannot be opened as a file.
  eng.SetScript(*ParseScript("dump " + dir.str() + "\n", error));
  // Has to exist before Run, since the message is logged during the run.
  LogCapture log;
  EXPECT_EQ(eng.Run(), 2);
  EXPECT_EQ(log.Count("line 1: cannot write the scene dump '" + dir.str() + "'"), 1);
}

TEST(SceneDump, TypeNamesLoseTheirNamespaces) {
  // Button lives in a named namespace and Marker in an unnamed one; both must come out as the bare
  // class name.
  EXPECT_EQ(ComponentTypeName(Button()), "Button");
  EXPECT_EQ(ComponentTypeName(Marker()), "Marker");
}
