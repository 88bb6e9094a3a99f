#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintRecording.h"

namespace engine {
class GameObject;
}
namespace Tinctor {
class PaintUndoManager;
}

namespace app {

// An image kept by a film: RGBA, bottom row first.
struct FilmImage {
  int width = 0, height = 0;
  std::shared_ptr<const Tinctor::Bytes> rgba;
  bool Empty() const { return width <= 0 || height <= 0 || !rgba; }
};

// One sticker as a film shows it. Stickers are drawn in the order of their slots.
struct FilmSticker {
  std::int32_t slot = 0;
  std::int32_t image = -1;  // index into PaintingFilm::stickerImages
  bool shown = false;
  // On the canvas, in canvas pixels: bottom-left, top-left, top-right, bottom-right.
  engine::Vector2 corners[4];
};

// One thing the child did, as the film plays it.
struct FilmAction {
  enum class Kind : std::uint8_t { Paint = 0, Sticker = 1, Key = 2 };
  Kind kind = Kind::Paint;
  // Paint: the exact calls of the stroke, fill or stamp series, made again on the canvas before it.
  Tinctor::PaintRecording paint;
  // Sticker: the sticker as it is after a placement, move, scale, turn or removal.
  FilmSticker sticker;
  // Key: the whole canvas after it, packed by the undo cache's codec, standing in for the actions it replaced.
  std::shared_ptr<const Tinctor::Bytes> packedCanvas;
  // Key with layout: every sticker as it is after it (any slot not listed is hidden).
  bool layout = false;
  std::vector<FilmSticker> stickers;
};

// How a painting came about, from the page it started on to the picture that was saved. The last action is a
// key picture of the saved canvas with every sticker as it lay, so a film always ends on the saved picture.
class PaintingFilm {
public:
  static constexpr int kMaxSide = 2048;
  // The most bytes a film may take on disk; beyond it stretches of strokes are replaced by key pictures.
  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;

  int width = 0, height = 0;
  std::shared_ptr<const Tinctor::Bytes> startCanvas;  // RGBA, bottom row first, as the page opened
  // The line drawing shown over the paint (none on blank paper), as the print copy draws it.
  FilmImage drawing;
  bool drawingBilinear = true;
  engine::Color drawingTint = engine::Color::White();
  std::vector<FilmImage> stickerImages;
  std::vector<FilmAction> actions;

  bool Empty() const { return actions.empty(); }
  // Paint and key actions: what playback replays on the canvas.
  std::size_t CanvasActions() const;
};

// The file form: "CMRC", the version, the sizes of the payload unpacked and packed, the CRC-32 of the unpacked
// payload, then the payload deflated. Recorded operations are kept by their code and every argument, so a new
// kind of operation needs no new version.
std::string EncodeFilm(const PaintingFilm& film);
// Nothing, with error set, unless the bytes are a complete and intact film of a version this app reads.
std::optional<PaintingFilm> DecodeFilm(std::string_view bytes, std::string& error);

// Encodes film within maxBytes: when it is larger, stretches of evenly spaced actions are replaced by key pictures
// of the canvas after them (sticker actions stay), fewer each time, until it fits.
std::string EncodeFilmWithin(const PaintingFilm& film, std::size_t maxBytes = PaintingFilm::kMaxFileBytes);

// The canvas the film ends on: its last key picture unpacked; nothing when its last canvas action is not a
// readable key picture.
std::optional<Tinctor::Bytes> EndCanvas(const PaintingFilm& film);
// film itself when its last action has its canvas, else a copy whose last key picture is canvas, packed.
std::shared_ptr<const PaintingFilm> WithEndCanvas(std::shared_ptr<const PaintingFilm> film, const Tinctor::Bytes& canvas);
// The same with the canvas already packed by the undo cache's codec, which the film then shares.
std::shared_ptr<const PaintingFilm> WithPackedEndCanvas(std::shared_ptr<const PaintingFilm> film,
                                                        std::shared_ptr<const Tinctor::Bytes> packed);

// A film that went before the painting on screen (the part before a Continue), with the canvas it ends on.
struct EarlierFilm {
  std::shared_ptr<const PaintingFilm> film;
  std::shared_ptr<const Tinctor::Bytes> endCanvas;
  // Nothing (no film) unless film ends on a readable canvas.
  static EarlierFilm Of(std::shared_ptr<const PaintingFilm> film);
};

// "<stem>.rec" beside "<stem>.png".
std::filesystem::path FilmPathFor(const std::filesystem::path& picture);
// The film of a saved picture; nothing, logged in one line, when it is missing or cannot be read.
std::optional<PaintingFilm> LoadFilm(const std::filesystem::path& file);

// Where a film's new copies of pictures go: a buffer of the size asked for (made ahead, so the copy does not fault in
// fresh pages), or an empty one.
using FilmBuffers = std::function<Tinctor::Bytes(std::size_t size)>;

// The film of the painting on paintObject: earlier (the part before a Continue, when the page has not been
// cleared since) followed by the actions on the undo history, and a key picture of the canvas as it is now with
// the stickers under stickersHolder as they lie. Without packEnd the key picture's canvas is left out, for the
// caller to add off the main thread (WithEndCanvas).
PaintingFilm CaptureFilm(const engine::GameObject& paintObject, const Tinctor::PaintUndoManager* undo,
                         const engine::GameObject* stickersHolder, const EarlierFilm* earlier, bool packEnd = true,
                         const FilmBuffers& buffers = {});

// The film of the painting that went before the one on screen (restored by Continue), if any; the page's
// screen sets it when it starts and clears it when a fresh page opens.
struct FilmSession {
  static inline EarlierFilm earlier;
};

}  // namespace app
