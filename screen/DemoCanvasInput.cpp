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
  paintEngine->drawEnabled = true;
  paintEngine->drawIntended = true;
}

void DemoCanvasInput::OnPointerUp(const engine::PointerEventData&) {
  if (paintEngine && paintEngine->drawMode == Tinctor::DrawMode::FloodFill) paintEngine->DrawOnPointerUp();
}
