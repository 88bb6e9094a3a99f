#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "app/PaintingFilm.h"
#include "engine/graphics/Image.h"
#include "paint/Tinctor.h"
#include "paint/undo/ReplayEngineGuard.h"

namespace app {

// The shown stickers after the first count actions of film, in drawing order.
std::vector<FilmSticker> StickersAfter(const PaintingFilm& film, std::size_t count);

// The picture a film shows: canvas, the line drawing over it and the stickers, drawn as the print copy draws them.
engine::Image ComposeFilmFrame(const PaintingFilm& film, const Tinctor::Bytes& canvas,
                               const std::vector<FilmSticker>& stickers);

// film with every group of `group` canvas actions in a row replaced by one key picture of the canvas after them;
// sticker actions stay.
PaintingFilm ThinFilm(const PaintingFilm& film, std::size_t group);

// Plays a film: brings a canvas of its own to the picture after any number of its actions, forward by making the
// recorded calls again, backward from the nearest kept canvas.
class FilmPlayer {
public:
  static constexpr double kMinSeconds = 10;
  static constexpr double kMaxSeconds = 30;
  static constexpr double kSecondsPerAction = 0.25;
  // Kept canvases while playing, evenly spread, so that dragging back never replays the whole film.
  static constexpr std::size_t kCheckpoints = 8;

  explicit FilmPlayer(std::shared_ptr<const PaintingFilm> film);
  ~FilmPlayer();
  FilmPlayer(const FilmPlayer&) = delete;
  FilmPlayer& operator=(const FilmPlayer&) = delete;

  const PaintingFilm& film() const { return *film_; }
  std::size_t ActionCount() const { return film_->actions.size(); }
  // Actions applied so far.
  std::size_t position() const { return position_; }
  // Brings the picture to the one after the first count actions (0: the empty page).
  void SeekTo(std::size_t count);
  // The same at a fraction of the film (0 to 1), rounded to the nearest action.
  void SeekToFraction(double fraction);
  const Tinctor::Bytes& Canvas() const { return engine_.pixels; }
  std::vector<FilmSticker> Stickers() const;
  // The whole picture now shown.
  engine::Image Frame() const { return ComposeFilmFrame(*film_, engine_.pixels, Stickers()); }

  // How long the film plays: a quarter second an action, at least kMinSeconds and at most kMaxSeconds.
  double Duration() const;
  // The actions shown after seconds of playing: long films skip evenly.
  std::size_t ActionsAt(double seconds) const;

private:
  void Restart();
  void Apply(const FilmAction& action);

  std::shared_ptr<const PaintingFilm> film_;
  Tinctor::Tinctor engine_;
  // One replay from the first action to the last, as undo replays its steps.
  std::unique_ptr<Tinctor::ReplayEngineGuard> guard_;
  std::size_t position_ = 0;
  std::size_t checkpointEvery_ = 1;
  std::map<std::size_t, Tinctor::Bytes> checkpoints_;  // position -> packed canvas
  bool keyFailureReported_ = false;
};

}  // namespace app
