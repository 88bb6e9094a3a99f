/*
 * Plays the film of a gallery picture in place of the still picture and exports it in the
 * background. Show loads the film and decides whether the buttons appear; Play borrows the
 * picture's texture and size, and Stop gives them back. Playback is driven by Update, which turns
 * elapsed time into an action count, seeks the player and redraws at a limited rate, while
 * dragging the scrubber moves the same clock. An export runs on its own thread, and its result is
 * collected by Update or WaitForExport.
 */
#include "app/FilmView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/FilmExport.h"
#include "app/MenuManager.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Color32;
using engine::Vector2;

constexpr Vector2 kBox{700, 400};

// A white icon drawn by code: a triangle pointing right, or two bars.
std::shared_ptr<engine::Sprite> IconSprite(bool pause) {
  constexpr int kSide = 96;
  auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
  std::vector<Color32> pixels(std::size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float inside;
      if (pause) {
        // Distance to the nearer bar's centre line, at x 32 or 64. Each bar reaches 10.5 pixels to
        // either side and from y 16 to 80; inside is positive within the shape and negative
        // outside.
        const float bar = std::min(std::fabs(px - 32), std::fabs(px - 64));
        inside = std::min(10.5f - bar, std::min(py - 16, 80 - py));
      } else {
        // Edges of the triangle (24, 12), (24, 84), (80, 48), as distances inward.
        const float left = px - 24;
        // Dividing by the edge's length turns the cross product into a distance in pixels, which
        // the soft edge below relies on.
        const float upper = ((84 - py) * 56 - (px - 24) * 36) / std::hypot(56.f, 36.f);
        const float lower = ((py - 12) * 56 - (px - 24) * 36) / std::hypot(56.f, 36.f);
        inside = std::min(left, std::min(upper, lower));
      }
      // The alpha ramps over one pixel around the outline: a pixel centre right on the edge gets
      // 127, and one half a pixel further in is fully opaque.
      pixels[std::size_t(y) * kSide + x] = {255, 255, 255, std::uint8_t(std::clamp(inside + 0.5f, 0.f, 1.f) * 255)};
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return engine::Sprite::Create(texture);
}

}  // namespace

void FilmView::Show(const std::filesystem::path& picturePath) {
  // Has to come before the film is replaced, since it puts the earlier still picture back. A
  // caller that gives the picture a new texture while a film plays must do so after Show, or Stop
  // overwrites it.
  Stop();
  auto film = app::LoadFilm(app::FilmPathFor(picturePath));
  // A film without content counts as no film, so neither button appears for it.
  if (film && film->Empty()) film.reset();
  film_ = film ? std::make_shared<const app::PaintingFilm>(std::move(*film)) : nullptr;
  picturePath_ = picturePath;
  if (playButton) playButton->SetActive(film_ != nullptr);
  if (exportButton) exportButton->SetActive(film_ != nullptr);
}

void FilmView::Export() {
  if (!film_ || exporting()) return;
  if (!askGrownUp) {
    engine::Log::Warning("Gallery: exporting the film is not wired on this screen");
    return;
  }
  // The answer may come later, when the film has changed or an export has begun, so StartExport
  // makes the same checks again.
  askGrownUp([this] { StartExport(); });
}

void FilmView::StartExport() {
  if (!film_ || exporting()) return;
  exportPath_ = app::FilmExport::PathFor(picturePath_);
  // The task holds its own reference to the film and its own copy of the path, so Show can move on
  // to another picture while it runs. An empty string means success, which is why a failure
  // without a text is given one.
  export_ = std::async(std::launch::async, [film = film_, path = exportPath_] {
    std::string error;
    return app::FilmExport::Write(*film, path, error) ? std::string() : (error.empty() ? "unknown failure" : error);
  });
  if (menus) menus->ShowPopUpMessage("Export", "The film is being made. It takes a little while.");
}

void FilmView::WaitForExport() {
  if (!exporting()) return;
  // Blocks the calling thread until the file is written or has failed, then reports the result
  // just as Update would.
  export_.wait();
  FinishExport();
}

void FilmView::FinishExport() {
  // Both callers here make sure the task has ended, so get returns without waiting.
  const std::string error = export_.get();
  const std::string name = exportPath_.filename().string();
  if (error.empty()) {
    engine::Log::Info("Gallery: the film was exported as " + name);
    if (menus) menus->ShowPopUpMessage("Export", "The film is kept beside the picture as " + name + ".");
  } else {
    engine::Log::Error("Gallery: the film could not be exported as " + name + ": " + error);
    if (menus) menus->ShowPopUpMessage("Export", "The film could not be made.");
  }
}

void FilmView::Stop() {
  // The saved texture and size belong to the current player; without one the picture was not
  // borrowed and is left alone.
  if (player_ && picture && savedTexture_) {
    picture->texture = savedTexture_;
    picture->rectTransform()->sizeDelta = savedSize_;
  }
  player_.reset();
  savedTexture_ = nullptr;
  playing_ = false;
  ShowControls(false);
}

void FilmView::Play() {
  if (!film_) return;
  // The still picture is saved only when the player is created. When the film is started again the
  // picture already shows a film frame, and saving that would lose the original.
  if (!player_) {
    if (picture) {
      savedTexture_ = picture->texture;
      savedSize_ = picture->rectTransform()->sizeDelta;
    }
    player_ = std::make_unique<app::FilmPlayer>(film_);
  }
  player_->SeekTo(0);
  elapsed_ = 0;
  playing_ = true;
  ShowControls(true);
  ShowFrame();
}

void FilmView::TogglePause() {
  if (!player_) return;
  // At the end, the button starts the film again.
  if (!playing_ && player_->position() >= player_->ActionCount()) {
    Play();
    return;
  }
  playing_ = !playing_;
}

void FilmView::ScrubTo(float fraction) {
  if (!player_) return;
  fraction = std::clamp(fraction, 0.f, 1.f);
  // The clock moves with the picture, or the next Update would jump back to the old time. Half of
  // a 30 second film sets it to 15, for which ActionsAt gives the same action as SeekToFraction.
  elapsed_ = double(fraction) * player_->Duration();
  player_->SeekToFraction(fraction);
  // Drawing is left to Update, so several drag events within one frame compose only one picture.
  dirty_ = true;
}

void FilmView::Update() {
  // A wait of zero seconds only asks whether the task is done. This stands before the player check
  // so that an export is also reported when no film is playing.
  if (exporting() && export_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishExport();
  if (!player_) return;
  sinceFrame_ += engine().time.deltaTime;
  if (playing_) {
    elapsed_ += engine().time.deltaTime;
    const std::size_t target = player_->ActionsAt(elapsed_);
    if (target != player_->position()) {
      player_->SeekTo(target);
      dirty_ = true;
    }
    // Notifying would call ScrubTo, which would set the clock again from the slider's rounded
    // float value.
    if (scrubber) scrubber->SetValueWithoutNotify(float(std::min(1.0, elapsed_ / player_->Duration())));
    if (elapsed_ >= player_->Duration()) playing_ = false;
  }
  // While playing, redraws wait until 1 / kFramesPerSecond has passed. Once paused or ended the
  // picture is drawn at once, so the last action or a drag does not stay unseen.
  if (dirty_ && (sinceFrame_ >= 1 / kFramesPerSecond || !playing_)) ShowFrame();
  if (pauseIcon) pauseIcon->sprite = playing_ ? pauseSprite : resumeSprite;
}

void FilmView::ShowFrame() {
  dirty_ = false;
  sinceFrame_ = 0;
  if (!player_ || !picture) return;
  const engine::Image frame = player_->Frame();
  if (frame.Empty()) return;
  // The texture is reused from frame to frame and made anew only when the frame size changes.
  if (!frame_ || frame_->width() != frame.width || frame_->height() != frame.height) {
    frame_ = std::make_shared<engine::Texture2D>(frame.width, frame.height);
    frame_->filterMode = engine::FilterMode::Bilinear;
    frame_->wrapMode = engine::TextureWrapMode::Clamp;
  }
  frame_->LoadRawTextureData(frame.rgba);
  frame_->Apply();
  picture->texture = frame_;
  // The whole canvas, fitted in the large view's box.
  const float scale = std::min(kBox.x / float(frame.width), kBox.y / float(frame.height));
  // The smaller scale wins, so both sides fit: a 1600 x 1200 canvas is limited by its height and
  // shown at about 533 x 400. A canvas smaller than the box is enlarged.
  picture->rectTransform()->sizeDelta = {float(frame.width) * scale, float(frame.height) * scale};
}

void FilmView::ShowControls(bool shown) {
  // While the film plays only its own controls show.
  if (playButton) playButton->SetActive(!shown && film_ != nullptr);
  if (exportButton) exportButton->SetActive(!shown && film_ != nullptr);
  if (pauseButton) pauseButton->SetActive(shown);
  if (scrubber) {
    scrubber->gameObject()->SetActive(shown);
    // The handle goes back to the start without a call to ScrubTo, so resetting the controls does
    // not itself seek the film.
    scrubber->SetValueWithoutNotify(0);
  }
}

// Creates the controls under one root that also holds the view, which the listeners capture as a
// plain pointer. The caller still has to set menus and askGrownUp: without the first no messages
// appear, and without the second Export only logs a warning.
FilmView* FilmView::Build(engine::Scene& scene, engine::Transform* parent, engine::RawImage* picture) {
  engine::GameObject* root = UiKit::Filling(scene, "Film", parent);
  auto* view = root->AddComponent<FilmView>();
  view->picture = picture;

  engine::Button* play = UiKit::BigButton(scene, "Play", root->transform(), {0, 0}, {170, 170}, UiKit::kSun);
  UiKit::Picture(UiKit::Node(scene, "Icon", play->transform(), {6, 0}, {96, 96}), IconSprite(false));
  play->onClick.AddListener([view] { view->Play(); });
  view->playButton = play->gameObject();
  // Hidden until Show has found a film for the picture.
  view->playButton->SetActive(false);

  engine::Button* pause = UiKit::BigButton(scene, "Pause", root->transform(), {-300, -170}, {90, 90}, UiKit::kSun);
  view->pauseSprite = IconSprite(true);
  view->resumeSprite = IconSprite(false);
  view->pauseIcon = UiKit::Picture(UiKit::Node(scene, "Icon", pause->transform(), {0, 0}, {60, 60}), view->pauseSprite);
  pause->onClick.AddListener([view] { view->TogglePause(); });
  view->pauseButton = pause->gameObject();
  view->pauseButton->SetActive(false);

  // A thick bar with a big round handle: easy for a small finger to catch and drag.
  engine::GameObject* bar = UiKit::Node(scene, "Scrubber", root->transform(), {50, -170}, {520, 36});
  UiKit::Rounded(bar, {1, 1, 1, 0.85f}, 18)->raycastTarget = true;
  engine::GameObject* fill = UiKit::Node(scene, "Fill", bar->transform(), {0, 0}, {520, 36});
  engine::UIImage* fillImage = UiKit::Rounded(fill, UiKit::kMeadow, 18);
  fillImage->type = engine::UIImage::Type::Filled;
  engine::GameObject* handle = UiKit::Node(scene, "Handle", bar->transform(), {0, 0}, {64, 64});
  UiKit::Rounded(handle, UiKit::kSky, 32);
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  // Every notified change of the slider seeks the film, so code that merely displays progress must
  // use SetValueWithoutNotify.
  slider->onValueChanged.AddListener([view](float value) { view->ScrubTo(value); });
  view->scrubber = slider;
  bar->SetActive(false);

  // For grown-ups, behind the gate, beside their other buttons.
  engine::Button* exporter =
      UiKit::BigButton(scene, "Export", root->transform(), {320, -140}, {200, 90}, UiKit::kSky, {}, "Export");
  exporter->onClick.AddListener([view] { view->Export(); });
  view->exportButton = exporter->gameObject();
  view->exportButton->SetActive(false);
  return view;
}
