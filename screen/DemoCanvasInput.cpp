/*
 * Forwards presses and releases on the canvas to the paint engine; without one, both handlers do
 * nothing.
 */
#include "screen/DemoCanvasInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "paint/Tinctor.h"

void DemoCanvasInput::Awake() {
  if (!paintEngine) paintEngine = gameObject()->GetComponent<Tinctor::Tinctor>();
  if (!paintEngine) engine::Log::Error("DemoCanvasInput: no paint engine on the canvas, the pointer paints nothing");
}

void DemoCanvasInput::OnPointerDown(const engine::PointerEventData&) {
  if (!paintEngine) return;
  paintEngine->ArmStroke();
  paintEngine->SetStrokeIntended(true);
}

void DemoCanvasInput::OnPointerUp(const engine::PointerEventData& e) {
  // The mode is asked at release, so a press that armed a stroke can still end as a fill.
  if (paintEngine && paintEngine->TapPaints()) paintEngine->Tap(e.position);
}
