/*
 * Rebuilds the picture of a painting film after any number of its actions. The player runs the
 * recorded calls on an engine of its own, going forward action by action and backward by way of
 * packed canvases it kept earlier. Stickers are not part of that canvas: they are worked out from
 * the action list each time and drawn over it, after the line drawing, when a frame is composed.
 * Playing time is mapped evenly onto the action count.
 */
#include "app/FilmPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/PrintCopy.h"
#include "engine/core/Log.h"
#include "paint/undo/PlayRecording.h"
#include "paint/undo/SnapshotCodec.h"

namespace app {

namespace {

void ApplyStickers(const FilmAction& a, std::map<std::int32_t, FilmSticker>& stickers) {
  if (a.kind == FilmAction::Kind::Sticker) stickers[a.sticker.slot] = a.sticker;
  // A key that carries a layout replaces the whole set of stickers; a key without one leaves them
  // as they were.
  if (a.kind != FilmAction::Kind::Key || !a.layout) return;
  stickers.clear();
  for (const FilmSticker& s : a.stickers) stickers[s.slot] = s;
}

}  // namespace

std::vector<FilmSticker> StickersAfter(const PaintingFilm& film, std::size_t count) {
  // Keyed by slot, so a later action on a slot replaces the earlier one and the result comes out
  // in ascending slot order, whatever the order of the actions.
  std::map<std::int32_t, FilmSticker> stickers;
  for (std::size_t i = 0; i < std::min(count, film.actions.size()); ++i) ApplyStickers(film.actions[i], stickers);
  std::vector<FilmSticker> shown;
  for (const auto& [slot, s] : stickers)
    if (s.shown && s.image >= 0 && std::size_t(s.image) < film.stickerImages.size()) shown.push_back(s);
  return shown;
}

engine::Image ComposeFilmFrame(const PaintingFilm& film, const Tinctor::Bytes& canvas,
                               const std::vector<FilmSticker>& stickers) {
  engine::Image frame{film.width, film.height, canvas};
  // A canvas that does not match the film's size gives an empty image, which callers have to check
  // for.
  if (frame.rgba.size() != std::size_t(film.width) * std::size_t(film.height) * 4) return {};
  // The view only points into the film's pixels, so the film must outlive the drawing below. An
  // image with too few bytes gives a view left at its defaults.
  const auto view = [](const FilmImage& image) {
    ImageView v;
    if (image.Empty() || image.rgba->size() < std::size_t(image.width) * image.height * 4) return v;
    v.width = image.width, v.height = image.height, v.rgba = image.rgba->data();
    return v;
  };
  if (!film.drawing.Empty()) DrawLayer(frame, view(film.drawing), film.drawingBilinear, film.drawingTint);
  std::vector<StickerImprint> imprints;
  imprints.reserve(stickers.size());
  for (const FilmSticker& s : stickers) {
    if (!s.shown || s.image < 0 || std::size_t(s.image) >= film.stickerImages.size()) continue;
    StickerImprint imprint{view(film.stickerImages[std::size_t(s.image)]), {}};
    std::copy(std::begin(s.corners), std::end(s.corners), imprint.corners);
    imprints.push_back(imprint);
  }
  DrawStickers(frame, imprints);
  return frame;
}

PaintingFilm ThinFilm(const PaintingFilm& film, std::size_t group) {
  PaintingFilm thin = film;
  thin.actions.clear();
  auto shared = std::make_shared<const PaintingFilm>(film);
  FilmPlayer player(shared);
  std::size_t inGroup = 0;
  for (std::size_t i = 0; i < film.actions.size(); ++i) {
    const FilmAction& a = film.actions[i];
    // The player follows each action, including those left out of the result, because a key packs
    // the canvas that all of them produced together.
    player.SeekTo(i + 1);
    if (a.kind == FilmAction::Kind::Sticker) {
      thin.actions.push_back(a);
      continue;
    }
    const bool last = i + 1 == film.actions.size();
    if (++inGroup < group && !last) continue;
    inGroup = 0;
    if (last) {
      thin.actions.push_back(a);
      continue;
    }
    FilmAction& key = thin.actions.emplace_back();
    key.kind = FilmAction::Kind::Key;
    key.packedCanvas = std::make_shared<const Tinctor::Bytes>(Tinctor::SnapshotCodec::Encode(player.Canvas()));
  }
  return thin;
}

FilmPlayer::FilmPlayer(std::shared_ptr<const PaintingFilm> film) : film_(std::move(film)) {
  // The other methods dereference film_ without a check, so a null film becomes an empty one.
  if (!film_) film_ = std::make_shared<const PaintingFilm>();
  engine_.texWidth = film_->width;
  engine_.texHeight = film_->height;
  guard_ = std::make_unique<Tinctor::ReplayEngineGuard>(engine_);
  // With 200 actions a canvas is kept after every 25th; with fewer than 16 the step is 1.
  checkpointEvery_ = std::max<std::size_t>(1, film_->actions.size() / kCheckpoints);
  Restart();
}

// guard_ is declared after engine_, so it is destroyed first, while the engine still exists.
FilmPlayer::~FilmPlayer() = default;

void FilmPlayer::Restart() {
  // Without a start canvas of exactly this many bytes, the film starts on an opaque white page.
  const std::size_t canvasBytes = std::size_t(film_->width) * std::size_t(film_->height) * 4;
  if (film_->startCanvas && film_->startCanvas->size() == canvasBytes)
    engine_.pixels = *film_->startCanvas;
  else
    engine_.pixels.assign(canvasBytes, 255);
  position_ = 0;
}

void FilmPlayer::Apply(const FilmAction& a) {
  switch (a.kind) {
    case FilmAction::Kind::Paint: Tinctor::PlayRecording(a.paint, engine_, *guard_); break;
    case FilmAction::Kind::Sticker: break;
    case FilmAction::Kind::Key:
      if (!a.packedCanvas || !Tinctor::SnapshotCodec::Decode(*a.packedCanvas, engine_.pixels.size(), engine_.pixels)) {
        // Reported once per player, since seeking back and forth can meet the same key many times.
        if (!keyFailureReported_) engine::Log::Warning("Film: a key picture cannot be read; playing on without it");
        keyFailureReported_ = true;
      }
      break;
  }
}

void FilmPlayer::SeekTo(std::size_t count) {
  count = std::min(count, film_->actions.size());
  if (count < position_) {
    // upper_bound finds the first kept canvas past count, so the one before it is the nearest
    // usable start. With canvases at 25, 50 and 75, going back from 100 to 60 unpacks 50 and
    // replays ten actions.
    auto it = checkpoints_.upper_bound(count);
    Restart();
    if (it != checkpoints_.begin()) {
      --it;
      if (Tinctor::SnapshotCodec::Decode(it->second, engine_.pixels.size(), engine_.pixels))
        position_ = it->first;
      else
        Restart();
    }
  }
  while (position_ < count) {
    Apply(film_->actions[position_]);
    ++position_;
    // The canvas after the last action is not kept, because a backward seek always aims below it.
    if (position_ % checkpointEvery_ == 0 && position_ < film_->actions.size() && !checkpoints_.contains(position_))
      checkpoints_.emplace(position_, Tinctor::SnapshotCodec::Encode(engine_.pixels));
  }
}

void FilmPlayer::SeekToFraction(double fraction) {
  // Written as a negation so that NaN, for which every comparison is false, also becomes 0.
  if (!(fraction >= 0)) fraction = 0;
  SeekTo(std::size_t(std::llround(std::min(1.0, fraction) * double(ActionCount()))));
}

std::vector<FilmSticker> FilmPlayer::Stickers() const { return StickersAfter(*film_, position_); }

double FilmPlayer::Duration() const {
  // 100 actions play for 25 seconds; 20 would take 5 and are stretched to 10, and 400 would take
  // 100 and are cut to 30.
  return std::clamp(double(ActionCount()) * kSecondsPerAction, kMinSeconds, kMaxSeconds);
}

std::size_t FilmPlayer::ActionsAt(double seconds) const {
  if (!(seconds > 0)) return 0;
  // Duration is at least kMinSeconds even for an empty film, so this never divides by zero. With
  // 400 actions in 30 seconds, second 15 shows 200 of them.
  const double fraction = std::min(1.0, seconds / Duration());
  return std::size_t(std::llround(fraction * double(ActionCount())));
}

}  // namespace app
