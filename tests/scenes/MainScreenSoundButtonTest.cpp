// The main screen's note button tells a child (and the parent) when the app is quiet on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Graphic.h"
#include "scenes/Scenes.h"
#include "sound/SoundManager.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

const std::string kBody = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";

// The main screen in a headless engine on a data folder that may hold stored switches.
struct MainScreen {
  testing_support::TempDir dir;
  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path artifacts = std::filesystem::path(CM_BINARY_DIR) / "test-artifacts" / "main-sound-button";
  int shots = 0;

  explicit MainScreen(int storedSoundOn = -1, int storedMusicOn = -1) {
    SoundManager::soundOn = SoundManager::musicOn = 1;
    SoundManager::instance = nullptr;
    GlobalVariables::gameMode.clear();
    engine::EngineOptions options{.headless = true, .width = 1280, .height = 720, .fixedDeltaTime = 1.0 / 60,
                                  .dataDir = dir.str(), .seed = 5};
    eng = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    if (storedSoundOn >= 0) {
      eng->prefs.SetInt("SoundOn", storedSoundOn);
      eng->prefs.SetInt("MusicOn", storedMusicOn);
    }
    scenes::RegisterScenes(*eng);
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(eng->LoadSceneNow("MainScene"));
  }
  ~MainScreen() { SoundManager::soundOn = SoundManager::musicOn = 1; }

  void Run(const std::string& script, const std::string& name) {
    const std::string shot = (artifacts / (std::to_string(shots++) + "-" + name + ".png")).string();
    const std::string error = testing_support::PlayScriptSegment(*eng, dir.str(), script, shot, 3000);
    ASSERT_TRUE(error.empty()) << name << ": " << error;
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* g = eng->Find(path);
    return g && g->activeInHierarchy();
  }
  // The settings' off-markers are images switched on and off.
  bool Marked(const std::string& marker) const {
    engine::GameObject* g = eng->Find(kBody + marker);
    auto* image = g ? g->GetComponent<engine::UIImage>() : nullptr;
    return image && image->enabled() && g->activeInHierarchy();
  }
  // The picture on the note button: "music_on" or "music_off".
  std::string Icon() const {
    engine::GameObject* g = eng->Find("Canvas/Settings/Icon");
    auto* image = g ? g->GetComponent<engine::UIImage>() : nullptr;
    return image && image->sprite && image->sprite->texture ? image->sprite->texture->name : "<none>";
  }
};

// Each toggle in the sound settings shows on the note button once the pop-up is closed, both ways, while the
// pop-up's own off-markers keep working.
TEST(MainScreenSoundButton, ShowsWhichSwitchIsOff) {
  MainScreen s;
  s.Run("wait 1\n", "start");
  EXPECT_EQ(s.Icon(), "music_on");
  ASSERT_TRUE(s.eng->Find("Canvas/Settings/SoundOff")) << "no badge for sounds switched off";
  EXPECT_FALSE(s.Shown("Canvas/Settings/SoundOff"));

  const struct {
    const char* toggle;
    bool musicOff, soundOff;
  } steps[] = {{"Music", true, false}, {"Sound", true, true}, {"Music", false, true}, {"Sound", false, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.toggle) + (step.musicOff ? " music off" : " music on") +
                 (step.soundOff ? ", sounds off" : ", sounds on"));
    s.Run("tapobj Canvas/Settings\nwait 1.5\ntapobj " + kBody + step.toggle + "\nwait 0.3\n", "toggled");
    EXPECT_EQ(s.Marked("Music/MusicOnOff"), step.musicOff);
    EXPECT_EQ(s.Marked("Sound/SoundOnOff"), step.soundOff);
    s.Run("tapobj " + kBody + "ButtonExit\nwait 1.5\n", "closed");
    EXPECT_EQ(s.Icon(), step.musicOff ? "music_off" : "music_on");
    EXPECT_EQ(s.Shown("Canvas/Settings/SoundOff"), step.soundOff);
  }
}

// Switches turned off on an earlier day show from the first frame.
TEST(MainScreenSoundButton, StoredSwitchesShowAtStart) {
  MainScreen s(0, 0);
  s.Run("frames 1\n", "stored-off");
  EXPECT_EQ(s.Icon(), "music_off");
  EXPECT_TRUE(s.Shown("Canvas/Settings/SoundOff"));
}

}  // namespace
