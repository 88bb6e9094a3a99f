/*
 * Drives the sticker unlock and the interstitials through the ad facade, with the scripted
 * mediation answering when a test tells it to. A touch on a lock overlay sets a static flag and
 * the sticker's number, the facade asks for a video, and the answer decides whether the stored row
 * changes. The flag, the facade's instance pointer and the sticker number are static and outlive a
 * test, so SetUp resets the first two before it builds anything. Time passes in frames of 0.1 s,
 * which lets the time-out run without real waiting.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/LockButton.h"
#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "app/PopUpBuilder.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "paint/Tinctor.h"
#include "paint/undo/UStep.h"
#include "screen/PinchZoom.h"

using adstest::AdsFixture;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

constexpr const char* kSorryMessage = "Video is currently unavailable, please try again later";

// A screen with the shared pop-ups on "Canvas", a sticker button holder with lock overlays, and the ad facade.
struct AdsManagerTest : AdsFixture {
  Admanager* manager = nullptr;
  AdsManager* ads = nullptr;
  MenuManager* menus = nullptr;
  std::vector<LockButton*> stickerLocks;

  void SetUp() override {
    AdsFixture::SetUp();
    AdsManager::instance = nullptr;
    // A flag left set by an earlier test would make the next UnlockSticker do nothing.
    AdsManager::unlockingInProgress = false;
    // The preferences must be loaded before the overlays exist, as the tests read the lock row
    // from them straight away.
    GlobalVariables::Load(eng->prefs);
    manager = MakeOfflineManager(30);
    ads = eng->activeScene().CreateObject("Facade")->AddComponent<AdsManager>();
    BuildScreen();
  }

  void BuildScreen() {
    engine::Scene& scene = eng->activeScene();
    GameObject* canvas = scene.CreateObject("Canvas");
    menus = canvas->AddComponent<MenuManager>();
    PopUpBuilder::BuildSharedPopUps(scene, *menus);
    GameObject* holder = scene.CreateObject("Stickers", canvas->transform());
    stickerLocks.clear();
    // A heading first: an overlay's item is the one it was given, not its button's place in the holder.
    holder->CreateChild("Heading");
    for (int i = 0; i < 7; ++i) {
      GameObject* item = holder->CreateChild("Sticker" + std::to_string(i));
      stickerLocks.push_back(item->CreateChild("Lock")->AddComponent<LockButton>());
      // With the heading at child 0, Sticker3 is child 4 of the holder, yet it must unlock entry
      // 3.
      stickerLocks.back()->item = i;
    }
    Frame();
  }

  // A pop-up that cannot be found counts as not shown.
  bool MessageShown() {
    GameObject* popUp = eng->Find("Canvas/PopUps/PopUpMessage");
    return popUp && popUp->activeInHierarchy();
  }
  // The pop-up must exist here, as the pointer is used unchecked; call this once MessageShown has
  // returned true.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    GameObject* popUp = eng->Find("Canvas/PopUps/PopUpMessage");
    popUp->ForEachInTree([&](GameObject& g) {
      if (auto* t = g.GetComponent<engine::Text>(); t && !t->text.empty()) texts.push_back(t->text);
    });
    return texts;
  }
  // Holds one character per sticker, '1' for locked and '0' for unlocked. It comes from the
  // preferences, so it shows what was stored and not just the array in memory.
  std::string StickerRow() { return eng->prefs.GetString("Stickers"); }

  // The paint engine on a canvas object with the mesh and material it expects.
  Tinctor::Tinctor* AddCanvas() {
    GameObject* object = eng->activeScene().CreateObject("PaintCanvas");
    object->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
    object->AddComponent<engine::MeshRenderer>()->material =
        std::make_shared<engine::Material>("Canvas", engine::Shader::Canvas());
    object->AddComponent<engine::RawImage>();
    // Added last, when the mesh, material and image are already on the object.
    return object->AddComponent<Tinctor::Tinctor>();
  }
};

}  // namespace

TEST_F(AdsManagerTest, WatchedToTheEndStoresTheStickerUnlock) {
  // The sticker has to start locked, or the '0' checked below would prove nothing.
  ASSERT_EQ(StickerRow()[3], '1');
  LogCapture log;
  stickerLocks[3]->UnlockSticker();
  EXPECT_TRUE(AdsManager::unlockingInProgress);
  EXPECT_EQ(GlobalVariables::stickerToUnlock, 3);
  EXPECT_FALSE(GlobalVariables::unlockShade);
  // A second touch while the video runs starts nothing.
  stickerLocks[0]->UnlockSticker();
  EXPECT_EQ(fake.Count("ShowRewardedVideo(Mediation)"), 1);
  // The second touch must not change the target either: if it did, the running video would unlock
  // sticker 0 in place of 3.
  EXPECT_EQ(GlobalVariables::stickerToUnlock, 3);

  // No frame runs between this answer and the checks, so the unlock and its saving have to happen
  // inside the callback.
  ASSERT_TRUE(fake.FinishRewardedVideo(true));
  EXPECT_TRUE(log.Has(LogLevel::Info, "REWARDED "));
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_EQ(GlobalVariables::stickersLockIndices[3], 0);
  EXPECT_EQ(StickerRow()[3], '0');
  EXPECT_EQ(StickerRow()[0], '1');
  EXPECT_FALSE(eng->prefs.dirty()) << "stored before anything else happens";
  EXPECT_FALSE(MessageShown());
}

// The cases share sticker 2 on purpose: a flag left set by one of them would keep the next from
// starting.
TEST_F(AdsManagerTest, EveryOtherOutcomeLeavesTheItemLockedAndClearsTheFlag) {
  const std::string before = StickerRow();
  // Closed early: no message.
  stickerLocks[2]->UnlockSticker();
  ASSERT_TRUE(fake.FinishRewardedVideo(false));
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_FALSE(MessageShown());

  // Ads off by the configuration: answered false at once, no message.
  manager->res.ShowAds = false;
  stickerLocks[2]->UnlockSticker();
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_FALSE(MessageShown());
  manager->res.ShowAds = true;

  // A mediation that never answers: given up after the time-out; a late answer unlocks nothing.
  stickerLocks[2]->UnlockSticker();
  ASSERT_TRUE(AdsManager::unlockingInProgress);
  // Ten frames make a second, so this stops half a second short of the limit and the ten frames
  // after it end half a second past it. A limit of 60 s would give 595 frames, then 605.
  Frames(static_cast<int>(AdsManager::kRewardTimeoutSeconds * 10) - 5);
  EXPECT_TRUE(AdsManager::unlockingInProgress);
  Frames(10);
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  LogCapture log;
  // True means the mediation still had a video to finish, so the late answer really is delivered
  // and then ignored.
  ASSERT_TRUE(fake.FinishRewardedVideo(true));
  EXPECT_FALSE(log.Has(LogLevel::Info, "REWARDED "));
  EXPECT_EQ(StickerRow(), before);

  // No video ready: the "Sorry" message at once and no video.
  fake.rewardedReady = false;
  stickerLocks[2]->UnlockSticker();
  EXPECT_FALSE(AdsManager::unlockingInProgress);
  EXPECT_TRUE(MessageShown());
  auto texts = MessageTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sorry"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), kSorryMessage), texts.end());
  EXPECT_EQ(fake.Count("ShowRewardedVideo(Mediation)"), 2) << "early close and time-out; none with ads off";
  EXPECT_EQ(StickerRow(), before);
}

TEST_F(AdsManagerTest, InterstitialWaitsForTheNextScreenWhilePainting) {
  // An empty scene is enough, as the screen change itself releases the waiting interstitial.
  eng->sceneManager.Register("Next", [](engine::Scene&) {});
  auto* zoom = eng->activeScene().CreateObject("Zoom")->AddComponent<PinchZoom>();

  // A finger on the canvas.
  zoom->touchInside = true;
  ads->ShowInterstitial(GlobalVariables::homeResetActionID);
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 0);
  EXPECT_TRUE(ads->interstitialWaiting());
  Frames(3);
  zoom->touchInside = false;
  Frames(3);
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 0) << "it waits for a screen change, not for the finger";
  // The facade and the manager are used after this load, so the test relies on both outliving the
  // scene they were made in.
  ASSERT_TRUE(eng->LoadSceneNow("Next"));
  Frame();
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 1);
  EXPECT_FALSE(ads->interstitialWaiting());
  fake.CloseInterstitial();

  // A stroke being recorded, on the new screen.
  manager->AbleToshow = true;
  // Set by hand so that a manager still holding back after the first ad cannot be the reason the
  // count stays at 1.
  Tinctor::Tinctor* paint2 = AddCanvas();
  // A step that is not null stands for a stroke in progress; no finger is needed for this case.
  paint2->drawUndoStep = std::make_shared<Tinctor::UStep>();
  ads->ShowInterstitial(GlobalVariables::exitInterstitialID);
  Frames(2);
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 1);
  paint2->drawUndoStep.reset();
  ads->ShowInterstitial(GlobalVariables::exitInterstitialID);  // not painting: at once
  // Two and not three: the request made during the stroke adds no showing of its own here.
  EXPECT_EQ(fake.Count("ShowInterstitial(Mediation)"), 2);
}
