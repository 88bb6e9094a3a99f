// The grown-ups' corner: reached only by holding its button and answering the gate, with the other apps, the
// credits, privacy and settings inside; printing from the gallery hands the print copy to the system.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/Admanager.h"
#include "ads/AdsManager.h"
#include "app/GlobalVariables.h"
#include "app/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Png.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "scenes/AdServices.h"
#include "scenes/GrownUpsScreen.h"
#include "scenes/Scenes.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The app from its main screen with the ad services of the offline defaults, so the shipped list of other
// apps is there; URLs are recorded instead of opened.
struct Corner {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::vector<std::string> opened;

  explicit Corner(const std::string& scene = "MainScene") {
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture.reset();
    engine::EngineOptions options{.scene = scene, .headless = true, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = 5};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    eng->application.persistentDataPath = dir.str();
    scenes::RegisterScenes(*eng);
    scenes::AddAdServices(*eng);
    // The promotion list and its icons come from the shipped files over a few frames, while the splash
    // would show; the screens come after it.
    EXPECT_TRUE(eng->LoadSceneNow("Empty"));
    for (int i = 0; i < 600 && !(Admanager::instance && Admanager::instance->IsListSettled()); ++i) eng->Frame();
    EXPECT_TRUE(eng->LoadSceneNow(scene));
    eng->Frame();
  }
  ~Corner() {
    eng.reset();
    Admanager::instance = nullptr;
    AdsManager::instance = nullptr;
  }

  void Play(const std::string& script) {
    // The previous segment's quit is forgotten; the URL gate the scenes wired stays.
    eng->application.CancelQuit();
    eng->application.SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    std::string error;
    auto commands = engine::ParseScript(script + "\nquit\n", error);
    ASSERT_TRUE(commands) << error;
    eng->SetScript(*commands);
    for (int i = 0; i < 3000 && !eng->application.quitRequested(); ++i) eng->Frame();
    ASSERT_TRUE(eng->application.quitRequested()) << "the script did not finish";
    ASSERT_EQ(eng->application.exitCode, 0);
  }
  app::ParentalGate* Gate() const { return eng->activeScene().FindObjectOfType<app::ParentalGate>(true); }
  // Taps the gate's digits of the right answer.
  std::string Answer() const {
    std::string taps;
    for (char d : std::to_string(Gate()->answer())) taps += std::string("tapobj ParentalGate/Panel/Digit") + d + "\n";
    return taps + "wait 1\n";
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  // Every label under path, one after the other with a space between (a page sets its text line by line).
  std::string AllText(const std::string& path) const {
    std::string out;
    if (engine::GameObject* g = eng->Find(path)) {
      std::vector<engine::Text*> labels;
      g->GetComponentsInChildren<engine::Text>(labels, true);
      for (engine::Text* t : labels) out += (out.empty() ? "" : " ") + t->text;
    }
    return out;
  }
};

std::string Centre(engine::Engine& eng, const std::string& path) {
  const auto corners = eng.Find(path)->rectTransform()->GetWorldCorners();
  const engine::CameraView view = engine::Camera::MainView(eng);
  const engine::Vector3 lo = view.WorldToScreenPoint(corners[0]), hi = view.WorldToScreenPoint(corners[2]);
  return std::to_string((lo.x + hi.x) / 2) + " " + std::to_string((lo.y + hi.y) / 2);
}

TEST(GrownUpsCorner, OpensOnlyAfterAHoldOfASecondAndTheRightAnswer) {
  Corner c;
  ASSERT_EQ(c.eng->activeScene().name(), "MainScene");
  const std::string at = Centre(*c.eng, "Canvas/GrownUps");
  // A tap, and a hold let go too soon, do nothing.
  c.Play("tap " + at + "\nwait 0.5\ndown " + at + "\nwait 0.6\nup " + at + "\nwait 0.5");
  EXPECT_EQ(c.eng->activeScene().name(), "MainScene");
  EXPECT_FALSE(c.Gate() && c.Gate()->IsOpen()) << "a tap must not even ask";

  c.Play("down " + at + "\nwait 1.1\nup " + at + "\nframes 2");
  ASSERT_TRUE(c.Gate() && c.Gate()->IsOpen()) << "a held button asks the gate";
  EXPECT_EQ(c.eng->activeScene().name(), "MainScene");
  c.Play(c.Answer());
  EXPECT_EQ(c.eng->activeScene().name(), "GrownUps");
  EXPECT_TRUE(c.Shown("Canvas/Title"));
  EXPECT_EQ(c.AllText("Canvas/Title"), "For grown-ups");

  // Back and the back key both lead home.
  c.Play("key back\nwait 1");
  EXPECT_EQ(c.eng->activeScene().name(), "MainScene");
}

TEST(GrownUpsCorner, SectionsShowTheAppsCreditsPrivacyAndSettings) {
  Corner c("GrownUps");
  ASSERT_TRUE(Admanager::instance);
  const auto& games = Admanager::instance->allGames;
  ASSERT_FALSE(games.empty()) << "the shipped list shows offline";
  const std::string apps = "Canvas/Pages/OtherApps/Scroll/Content/";
  for (std::size_t i = 0; i < games.size(); ++i) {
    const std::string tile = apps + "App" + std::to_string(i);
    ASSERT_TRUE(c.Shown(tile)) << tile;
    EXPECT_NE(c.AllText(tile).find(games[i].Name), std::string::npos) << tile;
  }

  const fs::path shots = fs::path(CM_BINARY_DIR) / "test-artifacts" / "grownups";
  fs::create_directories(shots);
  c.Play("frames 2\nscreenshot " + (shots / "other-apps.png").string());
  c.Play("press Canvas/Tabs/Credits\nframes 2");
  EXPECT_FALSE(c.Shown("Canvas/Pages/OtherApps"));
  ASSERT_TRUE(c.Shown("Canvas/Pages/Credits"));
  // Every line of about.txt is on the page, as the README quotes it.
  const std::string credits = c.AllText("Canvas/Pages/Credits");
  for (std::string paragraph : scenes::Paragraphs(*engine::Resources::LoadText("about.txt"))) {
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    EXPECT_NE(credits.find(paragraph), std::string::npos) << paragraph;
  }
  for (const char* part : {"CC-BY 4.0", "SIL Open Font License", "FreeType", "libpng", "SDL2"})
    EXPECT_NE(credits.find(part), std::string::npos) << part;

  c.Play("press Canvas/Tabs/Privacy\nframes 2");
  const std::string privacy = c.AllText("Canvas/Pages/Privacy");
  for (const char* part : {"What stays on this device", "What leaves the device", "The camera", "autosave.bin",
                           "child-directed", "colour-meadow.log"})
    EXPECT_NE(privacy.find(part), std::string::npos) << part;

  c.Play("press Canvas/Tabs/Settings\nframes 2");
  const std::string settings = c.AllText("Canvas/Pages/Settings");
  EXPECT_NE(settings.find("Version " CM_VERSION), std::string::npos);
  EXPECT_NE(settings.find(c.dir.str()), std::string::npos) << "the data folder is named";
  for (const char* button : {"Switches/Sound", "Switches/Music", "FreshStart/DeleteAllPictures", "FreshStart/ResetApp"})
    EXPECT_TRUE(c.Shown(std::string("Canvas/Pages/Settings/Scroll/Content/") + button)) << button;
}

// The README says the same as the app: its privacy section quotes privacy.txt, paragraph for paragraph.
TEST(GrownUpsCorner, TheReadmeQuotesThePrivacyText) {
  std::ifstream readme(fs::path(CM_SOURCE_DIR) / "README.md");
  ASSERT_TRUE(readme);
  std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  // The README wraps its lines where it likes: compare with every run of white space as one space.
  auto squeeze = [](const std::string& s) {
    std::string out;
    for (char ch : s)
      if (!(std::isspace(static_cast<unsigned char>(ch)) && !out.empty() && out.back() == ' '))
        out += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
    return out;
  };
  const std::string flat = squeeze(text);
  for (const std::string& paragraph : scenes::Paragraphs(*engine::Resources::LoadText("privacy.txt"))) {
    const std::size_t newline = paragraph.find('\n');
    const std::string body = newline == std::string::npos ? paragraph : paragraph.substr(newline + 1);
    EXPECT_NE(flat.find(squeeze(body)), std::string::npos) << body;
  }
}

TEST(GrownUpsCorner, APromotedAppAsksTheGateOnTheMainScreenAndNotAgainInTheCorner) {
  Corner c;
  ASSERT_TRUE(c.Shown("Canvas/SingleApp")) << "the shipped list promotes apps";
  c.Play("tapobj Canvas/SingleApp\nframes 2");
  ASSERT_TRUE(c.Gate() && c.Gate()->IsOpen());
  EXPECT_TRUE(c.opened.empty());
  c.Play(c.Answer());
  EXPECT_EQ(c.opened.size(), 1u);

  // Into the corner through the gate once; a tile opens its store page at once.
  const std::string at = Centre(*c.eng, "Canvas/GrownUps");
  c.Play("down " + at + "\nwait 1.1\nup " + at + "\nframes 2");
  c.Play(c.Answer());
  ASSERT_EQ(c.eng->activeScene().name(), "GrownUps");
  c.opened.clear();
  c.Play("tapobj Canvas/Pages/OtherApps/Scroll/Content/App0\nframes 2");
  EXPECT_FALSE(c.Gate() && c.Gate()->IsOpen()) << "the corner asked already";
  ASSERT_EQ(c.opened.size(), 1u);
  EXPECT_EQ(c.opened[0], Admanager::instance->allGames[0].GameUrl);
}

TEST(GrownUpsCorner, DeleteAllAndResetAskOnceMoreThenStartAfresh) {
  Corner c("GrownUps");
  const fs::path pictures = fs::path(c.dir.str()) / "pictures";
  fs::create_directories(pictures / "full");
  std::ofstream(pictures / "a.png") << "x";
  std::ofstream(pictures / "full" / "a.png") << "x";
  std::ofstream(fs::path(c.dir.str()) / "autosave.bin") << "painting";
  // Palette 3 all unlocked by videos watched earlier.
  c.eng->prefs.SetString("Shades_3", "0000000000");
  c.eng->prefs.Save();
  GlobalVariables::Load(c.eng->prefs);
  ASSERT_NE(GlobalVariables::shadesLockIndices[3], GlobalVariables::DefaultShadeRow());
  const std::string settings = "Canvas/Pages/Settings/Scroll/Content/FreshStart/";
  c.Play("press Canvas/Tabs/Settings\nframes 2\npress " + settings + "DeleteAllPictures\nwait 0.5");
  ASSERT_TRUE(c.Shown("Canvas/PopUps/PopUpDeleteAll"));
  EXPECT_TRUE(fs::exists(pictures / "a.png")) << "nothing goes before the answer";
  c.Play("press Canvas/PopUps/PopUpDeleteAll/AnimationHolder/Body/ButtonsHolder/ButtonNo\nwait 1.5");
  EXPECT_TRUE(fs::exists(pictures / "a.png"));
  c.Play("press " + settings + "DeleteAllPictures\nwait 0.5\n"
         "press Canvas/PopUps/PopUpDeleteAll/AnimationHolder/Body/ButtonsHolder/ButtonYes\nwait 0.5");
  EXPECT_TRUE(fs::is_directory(pictures));
  EXPECT_TRUE(fs::is_empty(pictures));
  EXPECT_TRUE(fs::exists(fs::path(c.dir.str()) / "autosave.bin")) << "deleting pictures keeps the painting";

  c.Play("press Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk\nwait 1.5\n"
         "press " + settings + "ResetApp\nwait 0.5\n"
         "press Canvas/PopUps/PopUpResetApp/AnimationHolder/Body/ButtonsHolder/ButtonYes\nwait 0.5");
  EXPECT_FALSE(fs::exists(fs::path(c.dir.str()) / "autosave.bin"));
  EXPECT_NE(c.eng->prefs.GetString("Shades_3"), "0000000000");
  EXPECT_EQ(GlobalVariables::shadesLockIndices[3], GlobalVariables::DefaultShadeRow());
  EXPECT_EQ(engine::KeyValueStore(fs::path(c.dir.str()) / "prefs.json").GetString("Shades_3"),
            GlobalVariables::RowText(GlobalVariables::DefaultShadeRow()))
      << "the reset is on disk";
}

// Print hands the full-resolution copy, with its line drawing, to the print spooler: a stand-in lp on the PATH
// copies the file it was given.
TEST(GrownUpsCorner, PrintHandsThePrintCopyWithItsLinesToLp) {
  testing_support::TempDir bin;
  const fs::path handed = fs::path(bin.str()) / "handed.png";
  const fs::path lp = fs::path(bin.str()) / "lp";
  {
    std::ofstream script(lp);
    script << "#!/bin/sh\n[ \"$1\" = \"--\" ] || exit 3\ncp \"$2\" \"" << handed.string() << ".part\" && mv \""
           << handed.string() << ".part\" \"" << handed.string() << "\"\n";
  }
  fs::permissions(lp, fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const testing_support::ScopedEnv path("PATH", bin.str() + ":" + (oldPath ? oldPath : ""));

  Corner c("Gameplay");
  // A saved picture of the first drawing, untouched: its print copy is the paper with the lines.
  c.Play("tapobj Canvas/UI/AnimationHolder/Save\nframes 3\n"
         "press Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/Store\nframes 3");
  c.eng->sceneManager.LoadScene("Gallery");
  c.Play("frames 30\ntapobj Canvas/Gallery/Scroll/Pictures/Picture0\nwait 1\n"
         "press Canvas/PopUps/PictureView/AnimationHolder/Body/Print\nframes 2");
  ASSERT_TRUE(c.Gate() && c.Gate()->IsOpen()) << "printing is for grown-ups";
  EXPECT_FALSE(fs::exists(handed));
  c.Play(c.Answer());
  for (int i = 0; i < 200 && !fs::exists(handed); ++i) c.Play("frames 3");
  ASSERT_TRUE(fs::exists(handed)) << "lp was not handed the picture";
  std::string error;
  auto image = engine::LoadPng(handed.string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_GE(image->width, 1024);
  std::size_t dark = 0;
  for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4)
    dark += image->rgba[i] < 60 && image->rgba[i + 1] < 60 && image->rgba[i + 2] < 60;
  EXPECT_GT(dark, image->rgba.size() / 4 / 100) << "the print copy has its line drawing";
}

}  // namespace
