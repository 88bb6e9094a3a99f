// What the paint screen gives back to a child who cannot read: a sound for each thing done on the picture, and on
// a "Surprise!" page a hint to start colouring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "sound/SoundManager.h"

namespace {

using gameplay_test::GameplayRun;
using gameplay_test::Tap;
using gameplay_test::kBrushes;
using gameplay_test::kStickerButtons;
using gameplay_test::kStickerTools;
using gameplay_test::kTools;

struct Effect {
  const char* name;
  engine::AudioSource* source;
  int heard = 0;                 // calls of the hook that should play it
  std::vector<bool> playing;     // at its last call, after the app's own handler: which effects play
};

struct ActionSounds : ::testing::Test {
  void SetUp() override { SoundManager::soundOn = SoundManager::musicOn = 1; }
  void TearDown() override { SoundManager::soundOn = SoundManager::musicOn = 1; }
};

// Each action is played as the child does it, after the sounds of the one before have ended; only its own
// effect plays, and its hook runs once however long the action lasts. With sounds off the same actions are silent.
TEST_F(ActionSounds, EachActionPlaysItsOwnClipOnceAndNoneWhenSoundsAreOff) {
  GameplayRun run("gameplay-action-sounds");
  ASSERT_TRUE(run.Ready());
  SoundManager* sound = SoundManager::Instance(*run.eng);
  ASSERT_TRUE(sound);
  std::vector<Effect> effects = {{"fill", sound->fill, 0, {}},
                                 {"stamp", sound->stamp, 0, {}},
                                 {"sticker-placed", sound->stickerPlaced, 0, {}},
                                 {"sticker-deleted", sound->stickerDeleted, 0, {}}};
  for (const Effect& e : effects) ASSERT_TRUE(e.source && e.source->clip) << e.name << " has no packaged sound";
  auto hear = [&effects](std::size_t i) {
    return [&effects, i] {
      ++effects[i].heard;
      effects[i].playing.clear();
      for (const Effect& e : effects) effects[i].playing.push_back(e.source->isPlaying());
    };
  };
  run.paint->filled.AddListener(hear(0));
  run.paint->stamped.AddListener(hear(1));
  run.stickers->stickerPlaced.AddListener(hear(2));
  run.stickers->stickerDeleted.AddListener(hear(3));

  const struct {
    std::size_t effect;
    std::string script;
  } actions[] = {
      {0, Tap(kTools + "Fill") + "tap " + run.At(30, 30) + "\n"},
      // One stroke lays a row of stamps.
      {1, Tap(kTools + "Brush") + Tap(kBrushes + "BrushFamily0") + run.Drag(200, 200, 800, 200, 1.0f)},
      {2, Tap(kTools + "Stickers") + "frames 15\n" + Tap(kStickerButtons + "Sticker1")},
      {3, Tap(kStickerTools + "DeleteSticker")},
  };
  for (const bool soundOn : {true, false}) {
    SoundManager::soundOn = soundOn ? 1 : 0;
    for (const auto& a : actions) {
      Effect& own = effects[a.effect];
      SCOPED_TRACE(std::string(own.name) + (soundOn ? ", sounds on" : ", sounds off"));
      const int before = own.heard;
      run.Run("wait 0.7\n", "quiet");
      for (const Effect& e : effects) ASSERT_FALSE(e.source->isPlaying()) << e.name << " still plays";
      run.Run(a.script, own.name);
      ASSERT_EQ(own.heard, before + 1);
      ASSERT_EQ(own.playing.size(), effects.size());
      for (std::size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(own.playing[i], soundOn && &effects[i] == &own) << effects[i].name;
      // Played at the first stamp only: by the end of the one-second stroke its short clip has ended.
      if (a.effect == 1) {
        EXPECT_FALSE(own.source->isPlaying()) << "the stamp sound started again during the stroke";
      }
    }
  }
  EXPECT_EQ(run.PlacedStickers(), 2u) << "both stickers were placed";
}

// A "Surprise!" page looks empty until it is coloured: a breathing bucket and a line for the parent say to start,
// and go at the first fill. Other modes, whose drawings show, have no hint.
TEST(SurpriseHint, ShowsOnAFreshSurprisePageUntilTheFirstFill) {
  {
    GameplayRun run("gameplay-magic-hint", "Magic");
    ASSERT_TRUE(run.Ready());
    engine::GameObject* hint = run.Find("Canvas/MagicHint");
    ASSERT_TRUE(hint);
    run.Run("wait 0.5\n", "hint");
    EXPECT_TRUE(hint->activeInHierarchy());
    auto* text = run.Get<engine::Text>("Canvas/MagicHint/Text/Label");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Colour in to find the picture!");
    const float scale = run.Find("Canvas/MagicHint/Bucket")->transform()->localScale.x;
    run.Run("wait 0.35\n", "hint-breathes");
    EXPECT_NE(run.Find("Canvas/MagicHint/Bucket")->transform()->localScale.x, scale) << "the bucket stands still";

    // The hint takes no taps: the first tap on the page fills through it.
    run.Run("tap " + run.At(512, 560) + "\n", "first-fill");
    EXPECT_EQ(run.undo->StepCount(), 1u);
    EXPECT_FALSE(hint->activeInHierarchy());
  }
  for (const char* mode : {"Mandala", "Blank"}) {
    GameplayRun run("gameplay-no-hint", mode);
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(run.Find("Canvas/MagicHint"), nullptr) << mode;
  }
}

}  // namespace
