#include "scenes/AdHooks.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/LockButton.h"
#include "app/MenuManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "screen/ShadeButton.h"
#include "screen/StickerClicked.h"
#include "screen/SubMenusController.h"

namespace scenes {

namespace {

// Sits on the paint screen's side menus; the ad facade's hook into them works only while it is alive, so a
// video that ends after the child left the paint screen only stores the unlock.
class PaintMenusLink : public engine::Component {
public:
  std::weak_ptr<int> token() const { return alive_; }
  void OnDestroy() override { alive_.reset(); }

private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Hands the ad facade the menus that open a freshly unlocked item.
void HandOverMenus(AdsManager& ads, SubMenusController* menus) {
  auto* link = menus->gameObject()->GetComponent<PaintMenusLink>();
  if (!link) link = menus->gameObject()->AddComponent<PaintMenusLink>();
  ads.openUnlocked = [menus, alive = link->token()](bool shade) {
    if (alive.expired()) return false;
    if (shade)
      menus->UnlockCurrentShade();
    else
      menus->UnlockCurrentSticker();
    return true;
  };
}

// The overlay becomes the button that takes the touch, so the locked item beneath is not pressed.
void AttachLock(engine::GameObject* overlay, bool shade, int item) {
  if (!overlay || overlay->GetComponent<LockButton>()) return;
  auto* lock = overlay->AddComponent<LockButton>();
  lock->item = item;
  auto* button = overlay->GetComponent<engine::Button>();
  if (!button) button = overlay->AddComponent<engine::Button>();
  button->onClick.AddListener([lock, shade] {
    if (shade)
      lock->UnlockShade();
    else
      lock->UnlockSticker();
  });
}

engine::GameObject* Child(engine::GameObject* parent, int index) {
  if (!parent || index >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->GetChild(index)->gameObject();
}

}  // namespace

void WireAdHooks(engine::Scene& scene) {
  engine::Engine* engine = &scene.engine();
  for (MenuManager* menus : scene.FindObjectsOfType<MenuManager>(true)) {
    if (menus->requestInterstitial) continue;
    menus->requestInterstitial = [engine](int placement) {
      if (AdsManager* ads = AdsManager::Instance(*engine))
        ads->ShowInterstitial(placement);
      else
        engine::Log::Warning("Ads: no AdsManager; no interstitial is asked for");
    };
  }
  // A shade button holds its marker, then its lock overlay; a sticker button holds its lock overlay first.
  for (SubMenusController* menus : scene.FindObjectsOfType<SubMenusController>(true)) {
    if (AdsManager* ads = AdsManager::Instance(*engine)) HandOverMenus(*ads, menus);
    // Each overlay locks the item its button says it is.
    if (engine::GameObject* shades = menus->shadesHolder)
      for (int i = 0; i < shades->transform()->childCount(); ++i) {
        engine::GameObject* button = Child(shades, i);
        if (auto* id = button->GetComponent<ShadeButton>()) AttachLock(Child(button, 1), true, id->shade);
      }
    if (engine::GameObject* stickers = menus->stickerButtonsHolder)
      for (int i = 0; i < stickers->transform()->childCount(); ++i) {
        engine::GameObject* button = Child(stickers, i);
        if (auto* id = button->GetComponent<StickerClicked>()) AttachLock(Child(button, 0), false, id->stickerIndex);
      }
  }
}

}  // namespace scenes
