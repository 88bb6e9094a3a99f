/*
 * Drives the sound manager and its settings screen through a headless engine, checking what plays,
 * what the markers show and which preferences are stored. Each test first calls Start, which
 * builds the engine over a temporary directory, creates the manager, adds the settings screen if
 * asked and runs one frame. The on/off switches and the instance pointer are statics that outlive
 * an engine, so SetUp resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "sound/SoundManager.h"
#include "sound/SoundSettings.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A headless engine with the real SoundManager and its packaged sounds, and a settings screen whose two
// markers start disabled.
struct SoundTest : ::testing::Test {
  testing_support::TempDir dir;
  // Declared after dir and so destroyed before it: the engine goes down while the TempDir behind
  // its data path still exists.
  std::unique_ptr<Engine> eng;
  SoundManager* sound = nullptr;
  // Both markers stay null after Start(false), so read them only in tests that ask for the
  // settings screen.
  UIImage* soundMarker = nullptr;
  UIImage* musicMarker = nullptr;

  void SetUp() override {
    // Tests in one process share these statics; without the reset a switch turned off by one test
    // would still be off when the next begins.
    SoundManager::musicOn = SoundManager::soundOn = 1;
    SoundManager::instance = nullptr;
  }
  void Start(bool withSettings = true) {
    eng = std::make_unique<Engine>(EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()});
    sound = CreateSoundManager(eng->activeScene());
    if (withSettings) {
      GameObject* panel = eng->activeScene().CreateObject("Settings");
      panel->AddComponent<SoundSettings>();
      for (const char* name : {"SoundOnOff", "MusicOnOff"}) {
        auto* marker = eng->activeScene().CreateObject(name, panel->transform())->AddComponent<UIImage>();
        // Disabled before the first frame, so a marker found enabled later was turned on by the
        // settings screen.
        marker->SetEnabled(false);
        (std::string(name) == "SoundOnOff" ? soundMarker : musicMarker) = marker;
      }
    }
    // Once this frame has run, the tests expect stored switches to be loaded and the markers to
    // match them.
    eng->Frame();
  }
  // Needs Start() with the settings screen: after Start(false) there is no "Settings" object to
  // find.
  SoundSettings* settings() { return eng->Find("Settings")->GetComponent<SoundSettings>(); }
  // The fallback -1 is neither switch value, so a missing key can't pass for a stored 0 or 1.
  int Stored(const char* key) { return eng->prefs.GetInt(key, -1); }
};

}  // namespace

TEST_F(SoundTest, FirstRunPlaysEverythingAndShowsNoMarker) {
  Start();
  ASSERT_NE(sound->buttonClick->clip, nullptr) << "the packaged sounds load";
  ASSERT_NE(sound->menuMusic->clip, nullptr);
  ASSERT_NE(sound->gameplayMusic->clip, nullptr);
  // The tunes are Ogg Vorbis: with a device (SDL's dummy one here) the mixer decodes them to their length.
  if (AudioDevice::Get().available()) {
    for (AudioSource* music : {sound->menuMusic, sound->gameplayMusic}) EXPECT_NEAR(music->clip->length(), 30, 5);
  }
  EXPECT_TRUE(sound->menuMusic->loop && sound->gameplayMusic->loop);
  EXPECT_FALSE(sound->buttonClick->loop);
  EXPECT_EQ(SoundManager::Instance(*eng), sound);
  // Created through the active scene, the manager must by now be found in the persistent one.
  EXPECT_EQ(eng->persistentScene().Find("SoundManager"), sound->gameObject());
  EXPECT_FALSE(soundMarker->enabled());
  EXPECT_FALSE(musicMarker->enabled());
  EXPECT_FALSE(eng->prefs.HasKey("SoundOn")) << "nothing is stored before a toggle";
  sound->Play_MenuMusic();
  sound->Play_ButtonClick();
  sound->Play_TakePhotoSound();
  EXPECT_TRUE(sound->menuMusic->isPlaying());
  EXPECT_TRUE(sound->buttonClick->isPlaying());
  EXPECT_TRUE(sound->takePhoto->isPlaying());
}

TEST_F(SoundTest, MusicToggleStopsAtOnceAndRestartsWithBothKeysStored) {
  Start();
  sound->Play_MenuMusic();
  settings()->MusicOnOff();
  EXPECT_FALSE(sound->menuMusic->isPlaying());
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(musicMarker->enabled());
  EXPECT_EQ(Stored("MusicOn"), 0);
  // The music toggle also writes the unchanged sound switch, so the two keys are stored as a pair.
  EXPECT_EQ(Stored("SoundOn"), 1);
  sound->Play_MenuMusic();
  EXPECT_FALSE(sound->menuMusic->isPlaying()) << "music stays off";

  settings()->MusicOnOff();
  // No Play_MenuMusic call comes between: the toggle itself restarts the tune.
  EXPECT_TRUE(sound->menuMusic->isPlaying());
  EXPECT_FALSE(musicMarker->enabled());
  EXPECT_EQ(Stored("MusicOn"), 1);
}

TEST_F(SoundTest, SoundToggleLeavesTheMusicAlone) {
  Start();
  sound->Play_MenuMusic();
  settings()->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(sound->menuMusic->isPlaying());
  EXPECT_TRUE(soundMarker->enabled());
  EXPECT_FALSE(musicMarker->enabled());
  EXPECT_EQ(Stored("SoundOn"), 0);
  EXPECT_EQ(Stored("MusicOn"), 1);
  sound->Play_ButtonClick();
  EXPECT_FALSE(sound->buttonClick->isPlaying());
  settings()->SoundOnOff();
  EXPECT_FALSE(soundMarker->enabled());
  EXPECT_EQ(Stored("SoundOn"), 1);
}

// Every effect has a packaged clip of its own and plays only its own source, and none plays with sounds off.
TEST_F(SoundTest, EachEffectPlaysItsOwnSourceUnderTheSoundSwitch) {
  Start(false);
  SoundManager* manager = sound;
  struct Effect {
    const char* name;
    AudioSource* source;
    void (SoundManager::*play)();
  };
  // Each name must equal that of the source's game object, which the first loop checks.
  const Effect effects[] = {{"ButtonClick", manager->buttonClick, &SoundManager::Play_ButtonClick},
                            {"TakePhoto", manager->takePhoto, &SoundManager::Play_TakePhotoSound},
                            {"Fill", manager->fill, &SoundManager::Play_Fill},
                            {"Stamp", manager->stamp, &SoundManager::Play_Stamp},
                            {"StickerPlaced", manager->stickerPlaced, &SoundManager::Play_StickerPlaced},
                            {"StickerDeleted", manager->stickerDeleted, &SoundManager::Play_StickerDeleted}};
  for (const auto& e : effects) {
    SCOPED_TRACE(e.name);
    // An ASSERT, because the lines below dereference both the source and its clip.
    ASSERT_TRUE(e.source && e.source->clip) << "no packaged sound";
    EXPECT_EQ(e.source->gameObject()->name, e.name);
    EXPECT_FALSE(e.source->loop);
    for (const auto& other : effects) {
      if (&other == &e) continue;
      EXPECT_NE(other.source->clip->name, e.source->clip->name) << "shares a file with " << other.name;
    }
  }
  for (const int on : {1, 0}) {
    SoundManager::soundOn = on;
    for (const auto& e : effects) {
      SCOPED_TRACE(std::string(e.name) + (on ? ", sounds on" : ", sounds off"));
      // Silences all the effects first; one still playing from the previous round would break the
      // check that only the current source plays.
      for (const auto& other : effects) other.source->Stop();
      (manager->*e.play)();
      // With sounds on, one of the six sources must play and five stay silent; with sounds off,
      // all six stay silent.
      for (const auto& other : effects) EXPECT_EQ(other.source->isPlaying(), on == 1 && &other == &e) << other.name;
    }
  }
}

TEST_F(SoundTest, StoppingNeedsMusicOn) {
  Start();
  sound->gameplayMusic->Play();
  // Writes the static directly instead of toggling, so the music is still playing when the stop is
  // requested.
  SoundManager::musicOn = 0;
  sound->Stop_GameplayMusic();
  EXPECT_TRUE(sound->gameplayMusic->isPlaying());
  SoundManager::musicOn = 1;
  sound->Stop_GameplayMusic();
  EXPECT_FALSE(sound->gameplayMusic->isPlaying());
}

TEST_F(SoundTest, StoredSwitchesLoadAtStartAndShowTheirMarkers) {
  {
    // This engine is destroyed at the end of the block, before Start opens a second one on the
    // same directory, so the value can reach it only through the saved preferences.
    Engine first(EngineOptions{.headless = true, .dataDir = dir.str()});
    first.prefs.SetInt("SoundOn", 0);  // "MusicOn" missing beside "SoundOn" reads as 0
    first.prefs.Save();
  }
  Start();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(soundMarker->enabled());
  EXPECT_TRUE(musicMarker->enabled());
}

TEST_F(SoundTest, SourcesWithoutClipsAreSkippedQuietly) {
  Start(false);
  sound->menuMusic->clip.reset();
  sound->buttonClick->clip.reset();
  // Capturing begins after Start, so only lines logged by the three calls below count.
  LogCapture log;
  sound->Play_MenuMusic();
  sound->Stop_MenuMusic();
  sound->Play_ButtonClick();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(sound->menuMusic->isPlaying());
}

TEST_F(SoundTest, FadeOutStepsEachFrameAndRestoresTheVolume) {
  Start(false);
  AudioSource* music = sound->menuMusic;
  music->SetVolume(0.5f);
  music->Play();
  sound->StartFadeOut(music, 0.2f);
  float previous = 0.5f;
  int frames = 0;
  // The limit of 20 ends the loop if the fade never finishes; the frame count below then fails
  // instead of the test hanging.
  while (sound->IsCoroutineRunning("FadeOut") && frames < 20) {
    eng->Frame();
    ++frames;
    // The volume is compared only while the fade runs, at 0.3, 0.1 and 0 after frames 1 to 3. The
    // fourth frame ends it and puts 0.5 back, which would fail the comparison.
    if (sound->IsCoroutineRunning("FadeOut")) {
      EXPECT_LT(music->volume(), previous);
      previous = music->volume();
    }
  }
  EXPECT_EQ(frames, 4) << "0.5 -> 0.3 -> 0.1 -> 0, then the stop";
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);

  music->Play();
  sound->StartFadeOut(music, 0);
  for (int i = 0; i < 120; ++i) eng->Frame();
  EXPECT_TRUE(sound->IsCoroutineRunning("FadeOut")) << "a step of 0 never ends";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(SoundTest, MuteAndUnmuteEveryChildSource) {
  Start(false);
  sound->MuteAllSounds();
  for (AudioSource* s : {sound->buttonClick, sound->menuMusic, sound->gameplayMusic, sound->takePhoto})
    EXPECT_TRUE(s->mute());
  sound->UnmuteAllSounds();
  for (AudioSource* s : {sound->buttonClick, sound->menuMusic, sound->gameplayMusic, sound->takePhoto})
    EXPECT_FALSE(s->mute());
}

TEST_F(SoundTest, InstanceIsForgottenWithItsEngine) {
  Start(false);
  EXPECT_EQ(SoundManager::Instance(*eng), sound);
  eng.reset();
  // The static must be cleared along with the engine, or it would keep pointing at a destroyed
  // manager.
  EXPECT_EQ(SoundManager::instance, nullptr);
}
