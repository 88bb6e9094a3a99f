/*
 * Checks how clips load and how sources start, stop and report their state, with an audio device
 * and without one. The tests write small WAV files into a temporary folder, load them as clips and
 * follow each source through isPlaying(). Engine time advances in fixed steps, but the dummy
 * driver plays in real time, so waiting for a sound to end takes sleeping, not frames. The case
 * without a device needs one that was never opened, so it runs in a child process and answers
 * through its exit code.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes a mono 16-bit PCM WAV of the given length (a quiet square wave).
void WriteWav(const std::string& path, float seconds, int rate = 22050) {
  // The fraction is cut off: 0.25 s at 22050 Hz is 5512.5 and gives 5512 frames, so lengths are
  // compared with a tolerance.
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, then the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The sign flips every 50 frames, so a period is 100 frames, or 220.5 Hz at the default rate.
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

struct AudioFixture : ::testing::Test {
  testing_support::TempDir dir;
  // Declared after dir, which supplies the data path and is destroyed only after the engine.
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 1.0 / 60, .dataDir = dir.str()}};
  GameObject* holder = eng.activeScene().CreateObject("SoundManager", nullptr, false);

  std::string Wav(const std::string& name, float seconds) {
    std::string path = (dir.path() / (name + ".wav")).string();
    WriteWav(path, seconds);
    return path;
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip, const std::string& name = "Source") {
    auto* source = eng.activeScene().CreateObject(name, holder->transform(), false)->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
  }
};

}  // namespace

TEST_F(AudioFixture, PlayAndStopHeadless) {
  ASSERT_TRUE(AudioDevice::Get().available()) << "the dummy audio driver should open";
  auto clip = AudioClip::Load(Wav("click", 2), AudioClip::Kind::Sample);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "click");
  EXPECT_NEAR(clip->length(), 2, 0.01);
  AudioSource* source = Source(clip);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  eng.Frame();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Stop();  // stopping twice is harmless
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, ShortClipEndsByItselfUnlessItLoops) {
  // The clip lasts about five of the 10 ms sleeps below. The loop gives up after 100 of them, so a
  // sound that never ends fails the check and does not hang the run.
  auto clip = AudioClip::Load(Wav("shutter", 0.05f));
  AudioSource* once = Source(clip, "Once");
  AudioSource* looped = Source(clip, "Looped");
  looped->loop = true;
  once->Play();
  looped->Play();
  // The dummy driver consumes sound in real time.
  for (int i = 0; i < 100 && once->isPlaying(); ++i) SDL_Delay(10);
  // No engine frame has run since Play(), so the end of the sound must show without one.
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioFixture, SourcesDoNotClaimEachOthersChannels) {
  auto clip = AudioClip::Load(Wav("tone", 3));
  AudioSource* a = Source(clip, "A");
  AudioSource* b = Source(clip, "B");
  a->Play();
  a->Stop();
  b->Play();  // likely on the channel A used
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  a->Stop();  // must not stop B
  EXPECT_TRUE(b->isPlaying());
  // B still holds its channel, so A has to get another one.
  a->Play();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioFixture, NewMusicStreamReplacesThePreviousOne) {
  auto menu = AudioClip::Load(Wav("music_menu", 3), AudioClip::Kind::Stream);
  auto gameplay = AudioClip::Load(Wav("music_gameplay", 3), AudioClip::Kind::Stream);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(gameplay, nullptr);
  AudioSource* menuMusic = Source(menu, "Menu");
  AudioSource* gameplayMusic = Source(gameplay, "Gameplay");
  menuMusic->loop = true;
  menuMusic->Play();
  EXPECT_TRUE(menuMusic->isPlaying());
  // Samples can sound together, but streams share one place: starting the second ends the first,
  // even though that one loops.
  gameplayMusic->Play();
  EXPECT_FALSE(menuMusic->isPlaying());
  EXPECT_TRUE(gameplayMusic->isPlaying());
  menuMusic->Stop();  // must not stop the other stream
  EXPECT_TRUE(gameplayMusic->isPlaying());
  gameplayMusic->Stop();
  EXPECT_FALSE(gameplayMusic->isPlaying());
}

TEST_F(AudioFixture, MissingOrBrokenClipsAreLoggedNoOps) {
  LogCapture log;
  std::string missing = (dir.path() / "none.wav").string();
  EXPECT_EQ(AudioClip::Load(missing), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio: no sound file " + missing));
  std::string broken = (dir.path() / "broken.wav").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load()
  // reads it.
  std::ofstream(broken) << "RIFF garbage";
  EXPECT_EQ(AudioClip::Load(broken), nullptr);
  EXPECT_EQ(log.Count("Audio: cannot read " + broken), 1);

  AudioSource* source = Source(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio: 'Source' has no clip to play"));
}

TEST_F(AudioFixture, DisablingStopsAndPlayOnAwakeRestarts) {
  AudioSource* source = Source(AudioClip::Load(Wav("music", 3)));
  source->playOnAwake = true;
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());  // waits for Start, when the clip has been assigned
  eng.Frame();
  EXPECT_TRUE(source->isPlaying());
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // a disabled source does not play
  EXPECT_FALSE(source->isPlaying());
  // The first start waited for a frame; this one has to happen inside SetActive().
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetVolume(3);
  EXPECT_EQ(source->volume(), 1);
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying());
}

namespace {

// Opens the device for the first time with a driver that fails, then exits 0 when every check held.
[[noreturn]] void RunWithoutDevice() {
  // Must run before the device is first opened, because SDL reads the driver name when its audio
  // starts.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing_support::TempDir dir;
  Engine eng{EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()}};
  std::string path = (dir.path() / "click.wav").string();
  WriteWav(path, 0.25f);
  auto clip = AudioClip::Load(path);
  auto* source = eng.activeScene().CreateObject("S", nullptr, false)->AddComponent<AudioSource>();
  source->clip = clip;
  bool ok = !AudioDevice::Get().available() && clip && !clip->audible() && std::abs(clip->length() - 0.25f) < 0.01f;
  source->Play();
  ok = ok && source->isPlaying();
  // Without a device the sound is timed by frames of 0.1 s: two reach 0.2 s, still short of the
  // clip's 0.25 s.
  eng.Frame();
  eng.Frame();
  ok = ok && source->isPlaying();
  eng.Frame();  // 0.3 s: past the clip's end
  ok = ok && !source->isPlaying();
  source->loop = true;
  source->Play();
  // Ten frames make one second, about four lengths of the clip, so only looping keeps it playing.
  for (int i = 0; i < 10; ++i) eng.Frame();
  ok = ok && source->isPlaying();
  source->Stop();
  ok = ok && !source->isPlaying();
  // The exit code carries the result, since a failed EXPECT in the child would not reach the
  // parent's test.
  std::exit(ok ? 0 : 1);
}

}  // namespace

TEST(AudioWithoutDevice, SourcesAreSilentButKeepTheirState) {
  // Runs in a fresh process, so that the device is opened for the first time.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's stderr, so a missing device that goes unreported
  // fails as well.
  EXPECT_EXIT(RunWithoutDevice(), ::testing::ExitedWithCode(0), "no audio device|cannot open the audio device");
}
