/*
 * Turns a painting film into the bytes of an animated WebP that stays within a size limit. Encode
 * makes one shared copy of the film and tries it at falling quality and then falling frame rate;
 * each try replays the film in a player of its own, and the first result that fits is returned.
 * Write passes that result on to an atomic file write, and failures travel back through the error
 * string.
 */
#include "app/FilmExport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/FilmPlayer.h"
#include "app/PictureLibrary.h"
#include "engine/platform/WebpAnimation.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

namespace {

std::optional<std::string> EncodeAt(const std::shared_ptr<const PaintingFilm>& film, float quality, double fps,
                                    std::string& error) {
  FilmPlayer player(film);
  const int longer = std::max(film->width, film->height);
  const int side = std::min(longer, FilmExport::kMaxSide);
  // The longer side is cut to kMaxSide and the other follows: 1280 x 800 becomes 640 x 400, while
  // 320 x 200 stays as it is. The lower bound of 1 keeps a very narrow film from rounding down to
  // no pixels.
  const int width = std::max(1, film->width * side / longer), height = std::max(1, film->height * side / longer);
  engine::WebpAnimationWriter writer(width, height, quality);
  const double duration = player.Duration();
  const int frames = int(std::ceil(duration * fps));
  // No action count equals SIZE_MAX, so the frame at time 0 is added even though no action has
  // been applied yet.
  std::size_t shown = SIZE_MAX;
  for (int f = 0; f <= frames; ++f) {
    // The loop includes f == frames and time is capped at the duration, so the last step lands on
    // the finished picture.
    const double seconds = std::min(duration, double(f) / fps);
    const std::size_t actions = player.ActionsAt(seconds);
    // A frame that shows nothing new only lengthens the one before it.
    if (actions == shown) continue;
    shown = actions;
    player.SeekTo(actions);
    engine::Image frame = ShrinkToFit(player.Frame(), side);
    if (frame.width != width || frame.height != height) {
      error = "a frame of the wrong size";
      return std::nullopt;
    }
    if (!writer.Add(frame, int(std::lround(seconds * 1000)), error)) return std::nullopt;
  }
  // The finished picture stays a moment before the film starts again.
  return writer.Finish(int(std::lround(duration * 1000)) + 2000, error);
}

}  // namespace

std::optional<std::string> FilmExport::Encode(const PaintingFilm& film, std::string& error, std::size_t maxBytes) {
  if (film.Empty() || film.width <= 0 || film.height <= 0) {
    error = "the film is empty";
    return std::nullopt;
  }
  auto shared = std::make_shared<const PaintingFilm>(film);
  struct Try {
    float quality;
    double fps;
  };
  for (const Try t : {Try{75, kFramesPerSecond}, Try{50, kFramesPerSecond}, Try{30, kFramesPerSecond / 2},
                      Try{15, kFramesPerSecond / 5}}) {
    auto bytes = EncodeAt(shared, t.quality, t.fps, error);
    // Only an oversized result leads to the next try; an encoding error ends the export at once.
    if (!bytes) return std::nullopt;
    if (bytes->size() <= maxBytes) return bytes;
  }
  error = "the animation does not fit in " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
  return std::nullopt;
}

std::filesystem::path FilmExport::PathFor(const std::filesystem::path& picture) {
  std::filesystem::path webp = picture;
  webp.replace_extension(".webp");
  return webp;
}

bool FilmExport::Write(const PaintingFilm& film, const std::filesystem::path& file, std::string& error) {
  auto bytes = Encode(film, error);
  return bytes && engine::WriteFileAtomically(file, *bytes, error);
}

}  // namespace app
