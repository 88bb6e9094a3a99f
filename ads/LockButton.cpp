/*
 * Turns a touch on a lock overlay into a request for a rewarded video. The item's number and kind
 * go into GlobalVariables before AdsManager is asked for the video, so a request never starts
 * without a recorded item.
 */
#include "ads/LockButton.h"

#include "ads/AdsManager.h"
#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool LockButton::Record(bool shade) {
  if (item < 0) {
    engine::Log::Warning("Ads: lock overlay without an item button");
    return false;
  }
  GlobalVariables::unlockShade = shade;
  (shade ? GlobalVariables::shadeToUnlock : GlobalVariables::stickerToUnlock) = item;
  return true;
}

void LockButton::UnlockShade() {
  // Tested before Record, so a touch during a running unlock leaves the recorded item alone.
  if (AdsManager::unlockingInProgress) return;
  if (Record(true)) StartUnlockForVideo();
}

void LockButton::UnlockSticker() {
  if (AdsManager::unlockingInProgress) return;
  if (Record(false)) StartUnlockForVideo();
}

void LockButton::StartUnlockForVideo() {
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads) {
    engine::Log::Warning("Ads: no AdsManager; the item stays locked");
    return;
  }
  ads->ShowVideoReward(GlobalVariables::videoRewardID);
}
