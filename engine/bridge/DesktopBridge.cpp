/*
 * Logs permission requests and toasts, and draws a toast as a single label object that is built on
 * first use and then reused. ShowToast sets the text, shows the label and starts the countdown.
 * Update runs that countdown in frame time and hides the label, without destroying it, when the
 * time is up.
 */
#include "engine/bridge/DesktopBridge.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr Vector2 kToastSize{720, 64};
constexpr float kToastBottom = 80;  // world units above the bottom of the reference area
}  // namespace

void DesktopBridge::RequestPermission(const std::string& permission) {
  Log::Info("Bridge: permission requested: " + permission);
}

void DesktopBridge::ShowToast(const std::string& message) {
  Log::Info("Bridge: toast: " + message);
  if (!toast_) {
    toast_ = gameObject()->CreateChild("Toast");
    toast_->rectTransform()->sizeDelta = kToastSize;
    auto* background = toast_->AddComponent<UIImage>();
    background->color = {0.1f, 0.1f, 0.1f, 0.85f};
    background->raycastTarget = false;  // a notice never swallows a touch
    GameObject* label = toast_->CreateChild("Label");
    label->rectTransform()->sizeDelta = kToastSize;
    toastText_ = label->AddComponent<Text>();
    toastText_->fontSize = 30;
    toastText_->alignment = TextAnchor::MiddleCenter;
    toastText_->color = Color::White();
    toastText_->raycastTarget = false;
  }
  // The y value is 80 + 64 / 2 = 112, half the box height above its bottom margin.
  toast_->transform()->SetPosition({kReferenceWidth / 2, kToastBottom + kToastSize.y / 2, 0});
  toastText_->text = message;
  toast_->SetActive(true);
  // A toast shown while another is up replaces its text and gets the full time again; nothing is
  // queued.
  toastLeft_ = toastSeconds;
}

void DesktopBridge::Update() {
  if (!toast_ || !toast_->activeSelf()) return;
  toastLeft_ -= engine().time.deltaTime;
  if (toastLeft_ <= 0)
    toast_->SetActive(false);
  else
    engine().RequestFrame();  // counts frame time down
}

}  // namespace engine
