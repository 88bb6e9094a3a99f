/*
 * Sits between the screens and Admanager, holding an interstitial back while a child paints and
 * matching rewarded-video answers to their requests. A held interstitial is remembered as the
 * scene it was asked in, and Update releases it once another scene is active. A rewarded request
 * gets a number, and either its answer or the timeout settles it, whichever comes first. Both ways
 * clear unlockingInProgress, and only a completed video stores an unlock.
 */
#include "ads/AdsManager.h"

#include "ads/Admanager.h"
#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "screen/PinchZoom.h"

using engine::Log;

namespace {

constexpr const char* kSorryTitle = "Sorry";
constexpr const char* kSorryMessage = "Video is currently unavailable, please try again later";

template <class T>
T* ComponentAt(engine::Engine& engine, const char* path) {
  engine::GameObject* object = engine.Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Null when no manager is found; the search is then repeated on the next call. OnDestroy clears
// the cache, so a destroyed manager is not handed out.
AdsManager* AdsManager::Instance(engine::Engine& engine) {
  if (!instance) instance = engine.FindObjectOfType<AdsManager>(true);
  return instance;
}

void AdsManager::Awake() {
  gameObject()->name = "AdsManager";
  engine().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // This is the only strong reference, so the weak pointers in waiting callbacks expire here and a
  // late answer no longer touches this object.
  alive_.reset();
}

bool AdsManager::IsPaintingNow() const {
  engine::Scene& scene = engine().activeScene();
  for (const Tinctor::Tinctor* paint : scene.FindObjectsOfType<Tinctor::Tinctor>())
    if (paint->drawUndoStep) return true;
  for (const PinchZoom* canvas : scene.FindObjectsOfType<PinchZoom>())
    if (canvas->touchInside) return true;
  return false;
}

void AdsManager::ShowInterstitial(int /*ID*/) {
  if (IsPaintingNow()) {
    // An ad must never cover the picture under a child's finger: it waits for the next screen.
    if (!waitingScene_) Log::Info("Ads: the interstitial waits for the next screen change");
    // Only one scene is remembered, so three requests during one stroke lead to a single
    // interstitial.
    waitingScene_ = &engine().activeScene();
    return;
  }
  if (Admanager::instance) Admanager::instance->ShowInterStitial([] {});
}

void AdsManager::Update() {
  // The active scene is replaced, never reused, at a load, so a new address means a new screen.
  if (!waitingScene_ || waitingScene_ == &engine().activeScene()) return;
  // Cleared before asking, so a request that the pause refuses is dropped and not repeated every
  // frame.
  waitingScene_ = nullptr;
  if (Admanager::instance) Admanager::instance->ShowInterStitial([] {});
}

bool AdsManager::isVideoAvaiable() const {
  Admanager* manager = Admanager::instance;
  return manager && manager->mediation && manager->mediation->IsRewardedVideoReady();
}

// Not a silent query: without a video it shows the "Sorry" message and clears unlockingInProgress.
void AdsManager::IsVideoRewardAvailable(int /*ID*/) {
  Log::Info("Is video reward available?");
  if (isVideoAvaiable()) {
    Log::Info("Video reward is available!");
    VideoRewardIsReady();
  } else {
    Log::Info("Video reward is not available!");
    VideoRewardNotReady();
  }
}

void AdsManager::VideoRewardIsReady() { Log::Info("VIDEO IS READY"); }

void AdsManager::ShowVideoReward(int /*ID*/) {
  if (!isVideoAvaiable()) {
    VideoRewardNotReady();
    return;
  }
  unlockingInProgress = true;
  // Numbers start at 1, which leaves 0 free to mean that no answer is awaited.
  const int request = ++lastRequest_;
  pendingRequest_ = request;
  StopCoroutine(kRewardTimeoutRoutine);
  StartCoroutine(kRewardTimeoutRoutine, RewardTimeout(request));
  std::weak_ptr<int> alive = alive_;
  // The callback can run inside this call, for example with false when ads are switched off. The
  // pending number and the timeout must therefore be in place already, or the answer would be
  // ignored or the timeout left running.
  Admanager::instance->ShowRewardVideo([this, alive, request](bool completed) {
    if (!alive.expired()) OnRewardResult(request, completed);
  });
}

void AdsManager::OnRewardResult(int request, bool completed) {
  // If request 1 times out and request 2 is pending, a late answer to 1 does not match 2 and
  // cannot settle it. A second answer to the same request meets 0 and is dropped as well.
  if (request != pendingRequest_) {
    Log::Warning("Ads: a rewarded-video answer came after its request was given up; ignored");
    return;
  }
  pendingRequest_ = 0;
  StopCoroutine(kRewardTimeoutRoutine);
  if (completed)
    VideoRewarded();
  else
    VideoRewardCanceled();
}

engine::Routine AdsManager::RewardTimeout(int request) {
  co_await engine::WaitSeconds{kRewardTimeoutSeconds};
  // An answer that came first has changed the pending number, so the timeout must not cancel
  // anything.
  if (pendingRequest_ != request) co_return;
  Log::Warning("Ads: the rewarded video gave no answer; the unlock is given up");
  pendingRequest_ = 0;
  VideoRewardCanceled();
}

void AdsManager::VideoRewardNotReady() {
  Log::Info("VIDEO IS NOT READY");
  unlockingInProgress = false;
  auto* menus = ComponentAt<MenuManager>(engine(), "Canvas");
  if (!menus) {
    Log::Warning("Ads: no menu manager on \"Canvas\" for the message");
    return;
  }
  menus->ShowPopUpMessageTitleText(kSorryTitle);
  menus->ShowPopUpMessageCustomMessageText(kSorryMessage);
}

void AdsManager::VideoRewardCanceled() { unlockingInProgress = false; }

// unlockShade is read now, not when the video was requested, so the recorded item must stay
// unchanged while the video runs.
void AdsManager::VideoRewarded() {
  Log::Info("REWARDED ");
  unlockingInProgress = false;
  // Stored first: the unlock survives even when the paint screen is gone by now.
  if (GlobalVariables::unlockShade)
    GlobalVariables::UpdateShadeIndices(engine().prefs);
  else
    GlobalVariables::UpdateStickerIndices(engine().prefs);
  if (!openUnlocked || !openUnlocked(GlobalVariables::unlockShade))
    Log::Info("Ads: the unlock is stored; the paint screen is not open");
}
