#include "screen/PaintingAutosave.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GlobalVariables.h"
#include "app/PaintingResume.h"
#include "app/WriteFailure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "screen/StickerClicked.h"
#include "screen/StickersController.h"

namespace {

std::string NotKeptMessage(app::WriteFailure cause) {
  switch (cause) {
    case app::WriteFailure::DeviceFull:
      return "Your picture could not be kept: the device is full";
    case app::WriteFailure::FolderMissing:
      return "Your picture could not be kept: its folder could not be found";
    case app::WriteFailure::NotWritable:
      break;
  }
  return "Your picture could not be kept: pictures cannot be written here";
}

}  // namespace

void PaintingAutosave::Awake() {
  writer_ = std::make_unique<app::AutosaveWriter>(PaintingResume::File(engine()));
}

void PaintingAutosave::Start() {
  if (undo) undo->AddHistoryListener(alive_, [this] { PaintingChanged(); });
}

void PaintingAutosave::PaintingChanged() {
  // Changes made while the screen sets itself up are the screen's own, not the child's.
  if (firstUpdate_ || restoring_) return;
  touched_ = true;
  if (actionsSinceSave_++ == 0) oldestUnsavedTime_ = engine().time.realtimeSinceStartup;
  if (!buffersAsked_ && paint && writer_) {
    // The first copy comes a few changes from now: its buffers are made meanwhile, off the main thread.
    buffersAsked_ = true;
    // Only the canvas is copied: the page its film starts from, the line drawing and the stickers' pictures are
    // shared with the paint engine and the textures.
    writer_->PrepareBuffers({paint->pixels.size()});
  }
}

void PaintingAutosave::Update() {
  if (!paint || !undo) return;
  if (firstUpdate_) {
    // Every Start has run by now, so the screen is set up for the mode and drawing of the staged painting.
    firstUpdate_ = false;
    // A fresh page has no film before it; a continued one goes on from the film kept with it.
    app::FilmSession::earlier = {};
    if (auto staged = std::exchange(PaintingResume::paintingToResume, nullptr)) Restore(*staged);
    // Continue brings back the painting this screen showed when it was left, even one nobody touched:
    // the child saw it last, and the button's thumbnail shows it.
    touched_ = true;
  }
  // Each copy is a whole painting: written no more often than every few seconds, however fast the child paints.
  const double now = engine().time.realtimeSinceStartup;
  if (actionsSinceSave_ > 0 && now - lastSaveTime_ >= kMinSecondsBetweenSaves &&
      (actionsSinceSave_ >= kActionsPerAutosave || now - oldestUnsavedTime_ >= kMaxUnsavedSeconds))
    SaveNow();
  if (auto error = writer_->TakeError()) {
    engine::Log::Error("Autosave: the painting could not be kept: " + *error);
    // Still unwritten: tried again with the next copy.
    actionsSinceSave_ = std::max(actionsSinceSave_, 1);
  }
  // A screen left alone still wakes when a copy falls due, and once after each write to hear how it went.
  if (actionsSinceSave_ > 0) {
    double due = lastSaveTime_ + kMinSecondsBetweenSaves;
    if (actionsSinceSave_ < kActionsPerAutosave) due = std::max(due, oldestUnsavedTime_ + kMaxUnsavedSeconds);
    engine().WakeIn(due - now);
  } else if (now - lastSaveTime_ < kMinSecondsBetweenSaves) {
    engine().WakeIn(lastSaveTime_ + kMinSecondsBetweenSaves - now);
  }
}

void PaintingAutosave::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (actionsSinceSave_ > 0) SaveNow();
  Flush();
}

void PaintingAutosave::OnDestroy() {
  // Leaving the screen or quitting: the last copy is written before the screen goes, and a failure is logged
  // and the painting kept in memory (Continue brings it back) instead of being dropped. At quit the old
  // autosave stays whole, as every failed write leaves it.
  if (!writer_) return;
  if (auto error = writer_->TakeError()) engine::Log::Error("Autosave: the painting could not be kept: " + *error);
  if (touched_ && paint) {
    auto last = std::make_shared<app::PaintingState>(Capture());
    writer_->Submit(*last);
    writer_->Flush();
    if (auto error = writer_->TakeError()) {
      engine::Log::Error("Autosave: the painting could not be kept when the screen was left: " + *error);
      PaintingResume::paintingNotKept = std::move(last);
      PaintingResume::notKeptMessage = NotKeptMessage(app::WriteFailureOf(*error));
    } else {
      PaintingResume::paintingNotKept = nullptr;
    }
  }
  writer_.reset();
}

void PaintingAutosave::SaveNow() {
  if (!writer_ || !touched_ || !paint) return;
  actionsSinceSave_ = 0;
  lastSaveTime_ = engine().time.realtimeSinceStartup;
  writer_->Submit(Capture());
}

void PaintingAutosave::Flush() {
  if (writer_) writer_->Flush();
}

app::PaintingState PaintingAutosave::Capture() const {
  app::PaintingState s;
  s.gameMode = GlobalVariables::gameMode;
  s.width = paint->texWidth;
  s.height = paint->texHeight;
  // A page nothing was painted on yet is its base picture: shared rather than copied. A copy goes into a buffer
  // the writer made ahead, so this frame faults in no fresh memory.
  if (auto base = paint->UnchangedBasePicture()) {
    s.pixels = std::move(base);
  } else {
    Tinctor::Bytes copy = writer_ ? writer_->TakeBuffer(paint->pixels.size()) : Tinctor::Bytes{};
    copy.assign(paint->pixels.begin(), paint->pixels.end());
    s.pixels = std::make_shared<const Tinctor::Bytes>(std::move(copy));
  }
  if (const auto& drawing = GlobalVariables::selectedTexture; drawing && s.gameMode != "Blank" && drawing->isReadable &&
                                                              drawing->format() == engine::TextureFormat::RGBA32) {
    s.drawing = drawing->name;
    s.drawingWidth = drawing->width();
    s.drawingHeight = drawing->height();
    // Shared with the drawing's texture, never copied: the texture copies its bytes before any change.
    s.drawingPixels = drawing->SharedPixels();
  }
  // The film's last canvas is the copy's own pixels, packed by the writer off the main thread.
  const app::FilmBuffers buffers = [this](std::size_t size) {
    return writer_ ? writer_->TakeBuffer(size) : std::vector<std::uint8_t>{};
  };
  s.film = std::make_shared<const app::PaintingFilm>(app::CaptureFilm(*paint->gameObject(), undo,
                                                                      stickers ? stickers->gameObject() : nullptr,
                                                                      &app::FilmSession::earlier, false, buffers));
  // The page the history starts from stays the same from one copy to the next: held here, the next film shares it
  // instead of copying it again once the writer let go of this one.
  startCanvas_ = s.film->startCanvas;
  if (stickers) {
    // One look over the scene for the buttons, however many stickers there are.
    const std::vector<ButtonArt> buttons = StickerButtons();
    for (const auto& child : stickers->gameObject()->children()) {
      const auto* image = child->GetComponent<engine::UIImage>();
      int index = image && image->sprite ? StickerIndex(image->sprite.get(), buttons) : -1;
      if (index < 0 || !child->activeSelf()) continue;
      const engine::Transform* t = child->transform();
      s.stickers.push_back({index, t->localPosition.x, t->localPosition.y, t->localScale.x, t->localScale.y,
                            t->localRotation.EulerZ(), true});
    }
  }
  return s;
}

void PaintingAutosave::Restore(const app::PaintingState& state) {
  restoring_ = true;
  RestorePainting(state);
  restoring_ = false;
}

void PaintingAutosave::RestorePainting(const app::PaintingState& state) {
  if (state.width != paint->texWidth || state.height != paint->texHeight ||
      !state.pixels || state.pixels->size() != paint->pixels.size()) {
    engine::Log::Warning("Autosave: the saved painting is " + std::to_string(state.width) + " x " +
                         std::to_string(state.height) + ", the canvas is not; starting afresh");
    return;
  }
  std::copy(state.pixels->begin(), state.pixels->end(), paint->pixels.begin());
  app::FilmSession::earlier = app::EarlierFilm::Of(app::WithEndCanvas(state.film, *state.pixels));
  // Undo goes back to the continued picture, never behind it.
  if (paint->undoEnabled) paint->undoPixels = state.pixels;
  paint->UploadWholeTexture();
  if (stickers) {
    for (const app::StickerState& st : state.stickers) {
      auto sprite = StickerSprite(st.stickerIndex);
      if (!sprite) continue;
      stickers->InstantiateSticker(sprite);
      // The new sticker is the selected one.
      if (!StickersController::currentSticker) continue;
      engine::Transform* t = StickersController::currentSticker->transform();
      t->localPosition = {st.x, st.y, 0};
      t->localScale = {st.scaleX, st.scaleY, 1};
      t->localRotation = engine::Quaternion::Euler(0, 0, st.rotation);
    }
    StickersController::SelectSticker(nullptr);
  }
  undo->ClearSteps();
}

std::shared_ptr<engine::Sprite> PaintingAutosave::StickerSprite(int index) const {
  for (StickerClicked* button : engine().activeScene().FindObjectsOfType<StickerClicked>(true))
    if (button->stickerIndex == index) return button->PlacedSprite();
  return nullptr;
}

std::vector<PaintingAutosave::ButtonArt> PaintingAutosave::StickerButtons() const {
  std::vector<ButtonArt> buttons;
  for (StickerClicked* button : engine().activeScene().FindObjectsOfType<StickerClicked>(true)) {
    const auto* image = button->gameObject()->GetComponent<engine::UIImage>();
    buttons.push_back({button->stickerIndex, button->artPath, image ? image->sprite.get() : nullptr});
  }
  return buttons;
}

int PaintingAutosave::StickerIndex(const engine::Sprite* sprite, const std::vector<ButtonArt>& buttons) {
  for (const ButtonArt& b : buttons) {
    if (!b.artPath.empty() && sprite->name == b.artPath) return b.index;
    if (b.sprite && (b.sprite == sprite || b.sprite->texture == sprite->texture)) return b.index;
  }
  return -1;
}
