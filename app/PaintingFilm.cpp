/*
 * Turns a painting's history into a film, the film into a packed file, and back. CaptureFilm
 * gathers the start canvas, the line drawing, the undo steps and a closing key picture. EncodeFilm
 * writes the buffers as a table and the rest as a body that names them by index, deflated behind a
 * checksummed header; DecodeFilm reads the same fields in the same order and refuses values out of
 * range. A film captured without its end canvas must get it from WithEndCanvas or
 * WithPackedEndCanvas before it is encoded. EarlierFilm::Of unpacks a film's end so that
 * CaptureFilm can continue from it.
 */
#include "app/PaintingFilm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <unordered_map>

#include "app/FilmPlayer.h"
#include "app/PrintCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/SafeFiles.h"
#include "engine/resources/Compression.h"
#include "engine/ui/Graphic.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/SnapshotCodec.h"

namespace app {

using Tinctor::Bytes;

namespace {

// Compared before anything else, so that a foreign file is reported as "not a recording" and not
// as truncated or damaged.
constexpr char kMagic[4] = {'C', 'M', 'R', 'C'};
constexpr std::uint32_t kVersion = 1;
// The magic and four 32-bit numbers, 20 bytes: version, unpacked size, checksum of the unpacked
// bytes, packed size.
constexpr std::size_t kHeader = 4 + 4 * 4;
// A film unpacks to at most this much; a header that claims more is not one of ours.
constexpr std::uint32_t kMaxPayload = 256u << 20;
constexpr std::size_t kMaxFile = std::size_t{64} << 20;
// Arguments beyond these are no stroke a canvas of kMaxSide could have recorded.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr std::int32_t kMaxToolSize = 1 << 16;
// One past RestoreLockMask: a code added after it in the enum is refused on reading until this
// constant names the new last one.
constexpr std::uint32_t kOpCodeCount = static_cast<std::uint32_t>(Tinctor::PaintOpCode::RestoreLockMask) + 1;

// Appends values as their bytes in memory, without tags or padding. The type and order of each Put
// therefore are the file format, and the Get at the same place in the reading code has to match
// both.
class Writer {
public:
  template <typename T>
  void Put(T value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
  }
  void PutBytes(std::span<const std::uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
  Bytes out;
};

// Walks over bytes it does not own. A Get or GetSpan that would run past the end returns false and
// leaves the position where it was, so pos_ stays within the size and the subtraction for the
// bytes left cannot wrap around.
class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  template <typename T>
  bool Get(T& value) {
    if (in_.size() - pos_ < sizeof(T)) return false;
    std::memcpy(&value, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool GetSpan(std::size_t n, std::span<const std::uint8_t>& out) {
    if (in_.size() - pos_ < n) return false;
    // The span points into the input and is valid only as long as that buffer lives.
    out = in_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  // A count of items that each take at least itemBytes: never more than the bytes left could hold.
  bool GetCount(std::uint32_t& n, std::size_t itemBytes) {
    // Checked before the callers resize a vector to n, so a damaged count cannot ask for a huge
    // allocation. With 100 bytes left after the count and items of 39 bytes, 2 passes (78) and 3
    // fails (117).
    return Get(n) && std::size_t(n) * itemBytes <= in_.size() - pos_;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
};

// Every buffer of a film once, packed by the undo cache's codec; the film refers to them by index.
class BlobTable {
public:
  // Index of a buffer (raw bytes); the same shared buffer is kept once.
  std::int32_t Raw(const std::shared_ptr<const Bytes>& bytes) {
    // No buffer is written as -1, which GetRecording takes for an unset brush or mask buffer; for
    // a tile, a lock mask or the start canvas the reader refuses it.
    if (!bytes) return -1;
    auto [it, added] = index_.try_emplace(bytes.get(), std::int32_t(blobs_.size()));
    if (added) blobs_.push_back({std::uint32_t(bytes->size()), Tinctor::SnapshotCodec::Encode(*bytes)});
    return it->second;
  }
  // Index of a buffer already packed by the codec, holding rawSize bytes.
  std::int32_t Packed(const std::shared_ptr<const Bytes>& packed, std::uint32_t rawSize) {
    if (!packed) return -1;
    auto [it, added] = index_.try_emplace(packed.get(), std::int32_t(blobs_.size()));
    if (added) blobs_.push_back({rawSize, *packed});
    return it->second;
  }
  // A blob's place in the table is its index, so the blobs have to be written in the order they
  // were added. The unpacked size goes with each one because the codec needs it to decode.
  void Write(Writer& w) const {
    w.Put(std::uint32_t(blobs_.size()));
    for (const Blob& b : blobs_) {
      w.Put(b.rawSize);
      w.Put(std::uint32_t(b.packed.size()));
      w.PutBytes(b.packed);
    }
  }

private:
  struct Blob {
    std::uint32_t rawSize;
    Bytes packed;
  };
  std::unordered_map<const void*, std::int32_t> index_;
  std::vector<Blob> blobs_;
};

// The blobs of a film being read: unpacked once, on first use.
class BlobSource {
public:
  bool Read(Reader& r) {
    std::uint32_t n = 0;
    // A blob takes at least 8 bytes, its two sizes, even when its packed bytes are empty.
    if (!r.GetCount(n, 8)) return false;
    blobs_.resize(n);
    for (Blob& b : blobs_) {
      std::uint32_t packedSize = 0;
      if (!r.Get(b.rawSize) || b.rawSize > kMaxPayload || !r.Get(packedSize) || !r.GetSpan(packedSize, b.packed))
        return false;
    }
    return true;
  }
  // The unpacked bytes of blob index (of exactly expected bytes unless expected is SIZE_MAX); null when there is
  // no such blob or it does not unpack.
  std::shared_ptr<const Bytes> Raw(std::int32_t index, std::size_t expected = SIZE_MAX) {
    if (index < 0 || std::size_t(index) >= blobs_.size()) return nullptr;
    Blob& b = blobs_[std::size_t(index)];
    // Compares the size the table states, so a blob of the wrong size is refused before any
    // unpacking.
    if (expected != SIZE_MAX && b.rawSize != expected) return nullptr;
    if (!b.raw) {
      Bytes out;
      if (!Tinctor::SnapshotCodec::Decode(b.packed, b.rawSize, out)) return nullptr;
      // Kept for the next request: every place of the film that names this index shares one
      // unpacked buffer.
      b.raw = std::make_shared<const Bytes>(std::move(out));
    }
    return b.raw;
  }
  // The packed bytes of blob index, which must hold expected bytes unpacked.
  std::shared_ptr<const Bytes> Packed(std::int32_t index, std::size_t expected) {
    if (index < 0 || std::size_t(index) >= blobs_.size() || blobs_[std::size_t(index)].rawSize != expected)
      return nullptr;
    const Blob& b = blobs_[std::size_t(index)];
    // Copied, because the span points into the bytes DecodeFilm unpacked, which are gone once it
    // returns, while the film lives on.
    return std::make_shared<const Bytes>(b.packed.begin(), b.packed.end());
  }

private:
  struct Blob {
    std::uint32_t rawSize = 0;
    std::span<const std::uint8_t> packed;
    std::shared_ptr<const Bytes> raw;
  };
  std::vector<Blob> blobs_;
};

void PutColor(Writer& w, engine::Color32 c) {
  w.Put(c.r), w.Put(c.g), w.Put(c.b), w.Put(c.a);
}
bool GetColor(Reader& r, engine::Color32& c) { return r.Get(c.r) && r.Get(c.g) && r.Get(c.b) && r.Get(c.a); }

void PutSticker(Writer& w, const FilmSticker& s) {
  w.Put(s.slot);
  w.Put(s.image);
  w.Put(std::uint8_t(s.shown));
  for (const engine::Vector2& c : s.corners) w.Put(c.x), w.Put(c.y);
}

// NaN and infinity fail as well as values beyond the limit, so later arithmetic on coordinates
// starts from bounded numbers.
bool Finite(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }

bool GetSticker(Reader& r, FilmSticker& s, std::size_t images) {
  std::uint8_t shown = 0;
  if (!r.Get(s.slot) || !r.Get(s.image) || !r.Get(shown) || shown > 1) return false;
  s.shown = shown != 0;
  for (engine::Vector2& c : s.corners)
    if (!r.Get(c.x) || !r.Get(c.y) || !Finite(c.x) || !Finite(c.y)) return false;
  // The image index is checked only for a sticker that is shown; a hidden one passes with any
  // index.
  return !s.shown || (s.image >= 0 && std::size_t(s.image) < images);
}

// Writes the states, tiles and lock masks before the operations, since GetRecording checks the
// operations' indices against the counts of those lists. Field order and widths have to stay in
// step with GetRecording.
void PutRecording(Writer& w, const Tinctor::PaintRecording& rec, BlobTable& blobs) {
  w.Put(std::uint32_t(rec.states.size()));
  for (const Tinctor::ToolState& st : rec.states) {
    const Tinctor::ToolSettings& s = st.settings;
    PutColor(w, s.paintColor);
    PutColor(w, s.clearColor);
    w.Put(s.brushSize), w.Put(s.customBrushWidth), w.Put(s.customBrushHeight);
    w.Put(s.customPatternWidth), w.Put(s.customPatternHeight);
    w.Put(s.brushAlphaStrength);
    w.Put(std::uint8_t(s.brushMode));
    w.Put(s.paintThreshold);
    // One bit for each switch, lowest first: useLockArea and useThreshold alone give 2 + 32 = 34.
    // GetRecording takes the bits apart in the same order and refuses anything above the sixth
    // bit, so a new switch needs a change in both places.
    const std::uint8_t flags = std::uint8_t(s.useAdditiveColors | s.useLockArea << 1 | s.canDrawOnBlack << 2 |
                                            s.useCustomBrushAlpha << 3 | s.useMaskLayerOnly << 4 | s.useThreshold << 5);
    w.Put(flags);
    // Only the width of the brush image is read (it spaces stamp lines).
    w.Put(std::int32_t(st.customBrush ? st.customBrush->width() : -1));
    for (const auto& buffer : st.buffers) w.Put(blobs.Raw(buffer));
  }
  w.Put(std::uint32_t(rec.tiles.size()));
  for (const auto& tile : rec.tiles) w.Put(blobs.Raw(tile));
  w.Put(std::uint32_t(rec.lockMasks.size()));
  for (const Tinctor::RunLengthBytes& mask : rec.lockMasks)
    w.Put(blobs.Raw(std::make_shared<const Bytes>(mask.Decode())));
  w.Put(std::uint32_t(rec.ops.size()));
  for (const Tinctor::PaintOp& op : rec.ops) {
    w.Put(std::uint8_t(op.code));
    w.Put(op.tile);
    w.Put(std::uint8_t(op.isPattern));
    w.Put(op.start.x), w.Put(op.start.y), w.Put(op.end.x), w.Put(op.end.y);
    w.Put(op.x), w.Put(op.y), w.Put(op.size);
    w.Put(op.state), w.Put(op.tileCopy);
  }
}

// Reads what PutRecording wrote. It can return false without setting error, in which case
// DecodeFilm supplies a general message; rec may then be half filled, and DecodeFilm drops the
// whole film. brushImages is the caller's, so that the recordings of one film share their brush
// images.
bool GetRecording(Reader& r, Tinctor::PaintRecording& rec, BlobSource& blobs, std::size_t canvasBytes,
                  std::map<std::int32_t, std::shared_ptr<engine::Texture2D>>& brushImages, std::string& error) {
  std::uint32_t n = 0;
  if (!r.GetCount(n, 40)) return false;
  rec.states.resize(n);
  for (Tinctor::ToolState& st : rec.states) {
    Tinctor::ToolSettings& s = st.settings;
    std::uint8_t mode = 0, flags = 0;
    std::int32_t brushWidth = 0;
    if (!GetColor(r, s.paintColor) || !GetColor(r, s.clearColor) || !r.Get(s.brushSize) ||
        !r.Get(s.customBrushWidth) || !r.Get(s.customBrushHeight) || !r.Get(s.customPatternWidth) ||
        !r.Get(s.customPatternHeight) || !r.Get(s.brushAlphaStrength) || !r.Get(mode) || !r.Get(s.paintThreshold) ||
        !r.Get(flags) || !r.Get(brushWidth))
      return false;
    // -1 is let through because it is what PutRecording writes as the width when a state has no
    // brush image.
    for (std::int32_t v : {s.brushSize, s.customBrushWidth, s.customBrushHeight, s.customPatternWidth,
                           s.customPatternHeight, brushWidth})
      if (v < -1 || v > kMaxToolSize) {
        error = "a brush size out of range";
        return false;
      }
    if (!std::isfinite(s.brushAlphaStrength) || mode > std::uint8_t(Tinctor::BrushProperties::Pattern) + 8 ||
        flags >> 6) {
      error = "brush settings out of range";
      return false;
    }
    s.brushMode = static_cast<Tinctor::BrushProperties>(mode);
    s.useAdditiveColors = flags & 1, s.useLockArea = flags >> 1 & 1, s.canDrawOnBlack = flags >> 2 & 1;
    s.useCustomBrushAlpha = flags >> 3 & 1, s.useMaskLayerOnly = flags >> 4 & 1, s.useThreshold = flags >> 5 & 1;
    // Only the width was recorded, so a texture of that width and a single row serves as the brush
    // image. States with the same width get the same texture.
    if (brushWidth > 0) {
      auto& image = brushImages[brushWidth];
      if (!image) image = std::make_shared<engine::Texture2D>(brushWidth, 1);
      st.customBrush = image;
    }
    for (int k = 0; k < Tinctor::kToolBufferCount; ++k) {
      std::int32_t index = 0;
      if (!r.Get(index)) return false;
      // A negative index means the state had no such buffer; it stays null, which is not an error.
      if (index < 0) continue;
      // The fills read the mask pixel for pixel with the canvas.
      st.buffers[k] = blobs.Raw(index, k == Tinctor::kMaskPixels ? canvasBytes : SIZE_MAX);
      if (!st.buffers[k]) {
        error = "a damaged brush or mask";
        return false;
      }
    }
  }
  if (!r.GetCount(n, 4)) return false;
  rec.tiles.resize(n);
  for (auto& tile : rec.tiles) {
    std::int32_t index = 0;
    if (!r.Get(index) || !(tile = blobs.Raw(index))) return false;
  }
  if (!r.GetCount(n, 4)) return false;
  rec.lockMasks.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::int32_t index = 0;
    std::shared_ptr<const Bytes> mask;
    // A lock mask may be shorter than the canvas but not longer.
    if (!r.Get(index) || !(mask = blobs.Raw(index)) || mask->size() > canvasBytes) return false;
    // The file holds the mask expanded; in memory it goes back to run lengths, the form
    // PaintRecording keeps.
    rec.lockMasks.push_back(Tinctor::RunLengthBytes::Encode(*mask));
  }
  if (!r.GetCount(n, 39)) return false;
  rec.ops.resize(n);
  for (Tinctor::PaintOp& op : rec.ops) {
    std::uint8_t code = 0, pattern = 0;
    if (!r.Get(code) || !r.Get(op.tile) || !r.Get(pattern) || !r.Get(op.start.x) || !r.Get(op.start.y) ||
        !r.Get(op.end.x) || !r.Get(op.end.y) || !r.Get(op.x) || !r.Get(op.y) || !r.Get(op.size) ||
        !r.Get(op.state) || !r.Get(op.tileCopy))
      return false;
    // Checked before the casts below, so that op.code and op.isPattern only take values the enum
    // and the bool have.
    if (code >= kOpCodeCount || pattern > 1 || op.tile > Tinctor::kTileOwnCopy) {
      error = "an operation this app does not know";
      return false;
    }
    op.code = static_cast<Tinctor::PaintOpCode>(code);
    op.isPattern = pattern != 0;
    // RestoreLockMask uses size as an index into lockMasks: with 3 masks 0 to 2 are valid, and
    // with none the upper bound is -1 and every size is refused. Its state is not checked, while
    // the other operations need one that exists.
    const bool lockIndex = op.code == Tinctor::PaintOpCode::RestoreLockMask;
    // x and y are widened to 64 bits before std::abs, because the lowest 32-bit integer has no
    // positive counterpart in 32 bits. tileCopy matters only for kTileOwnCopy and is checked only
    // there.
    if (!Finite(op.start.x) || !Finite(op.start.y) || !Finite(op.end.x) || !Finite(op.end.y) ||
        std::abs(std::int64_t(op.x)) > kMaxCoordinate || std::abs(std::int64_t(op.y)) > kMaxCoordinate ||
        op.size < 0 || op.size > (lockIndex ? std::int32_t(rec.lockMasks.size()) - 1 : kMaxToolSize) ||
        (!lockIndex && op.state >= rec.states.size()) ||
        (op.tile == Tinctor::kTileOwnCopy && op.tileCopy >= rec.tiles.size())) {
      error = "an operation out of range";
      return false;
    }
  }
  return true;
}

void PutImage(Writer& w, const FilmImage& image, BlobTable& blobs) {
  // An empty image is written as two zeros with no buffer index after them; GetImage stops at the
  // same point, or the fields that follow would be read out of step.
  const bool has = !image.Empty();
  w.Put(std::int32_t(has ? image.width : 0));
  w.Put(std::int32_t(has ? image.height : 0));
  if (has) w.Put(blobs.Raw(image.rgba));
}

bool GetImage(Reader& r, FilmImage& image, BlobSource& blobs) {
  std::int32_t width = 0, height = 0;
  if (!r.Get(width) || !r.Get(height) || width < 0 || height < 0 || width > PaintingFilm::kMaxSide ||
      height > PaintingFilm::kMaxSide)
    return false;
  // Two zeros are a valid empty image and leave image as it was; a single zero, such as 0 by 5, is
  // damage.
  if (width == 0 || height == 0) return width == height;
  std::int32_t index = 0;
  if (!r.Get(index)) return false;
  image.width = width, image.height = height;
  // The buffer has to hold exactly four bytes for each pixel, so code that goes by width and
  // height stays inside it.
  image.rgba = blobs.Raw(index, std::size_t(width) * std::size_t(height) * 4);
  return image.rgba != nullptr;
}

std::uint32_t GetU32(const char* p) {
  std::uint32_t v;
  // Copied and not cast, since the header's bytes need not be aligned for a 32-bit read. The byte
  // order is the machine's own, as in the writer.
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

std::size_t PaintingFilm::CanvasActions() const {
  // Paint and key actions both count. EncodeFilmWithin uses the number to see when thinning has
  // nothing more to gain.
  return std::size_t(std::count_if(actions.begin(), actions.end(),
                                   [](const FilmAction& a) { return a.kind != FilmAction::Kind::Sticker; }));
}

std::string EncodeFilm(const PaintingFilm& film) {
  Writer w;
  BlobTable blobs;
  // The body gets a writer of its own because the blob table fills up while the body is written
  // and is complete only after the last action.
  Writer body;
  const std::uint32_t canvasBytes = std::uint32_t(film.width) * std::uint32_t(film.height) * 4;
  body.Put(std::int32_t(film.width));
  body.Put(std::int32_t(film.height));
  body.Put(blobs.Raw(film.startCanvas));
  PutImage(body, film.drawing, blobs);
  body.Put(std::uint8_t(film.drawingBilinear));
  body.Put(film.drawingTint.r), body.Put(film.drawingTint.g), body.Put(film.drawingTint.b), body.Put(film.drawingTint.a);
  body.Put(std::uint32_t(film.stickerImages.size()));
  for (const FilmImage& image : film.stickerImages) PutImage(body, image, blobs);
  body.Put(std::uint32_t(film.actions.size()));
  for (const FilmAction& a : film.actions) {
    body.Put(std::uint8_t(a.kind));
    switch (a.kind) {
      case FilmAction::Kind::Paint: PutRecording(body, a.paint, blobs); break;
      case FilmAction::Kind::Sticker: PutSticker(body, a.sticker); break;
      case FilmAction::Kind::Key:
        // A key without its canvas becomes index -1, which DecodeFilm refuses. A film captured
        // with packEnd off therefore needs its end canvas put in before it comes here.
        body.Put(blobs.Packed(a.packedCanvas, canvasBytes));
        body.Put(std::uint8_t(a.layout));
        body.Put(std::uint32_t(a.stickers.size()));
        for (const FilmSticker& s : a.stickers) PutSticker(body, s);
        break;
    }
  }
  // The buffers come first, so that a reader knows them before the actions that refer to them.
  blobs.Write(w);
  w.PutBytes(body.out);
  // The table and the body are deflated together, on top of the codec's packing of each single
  // buffer. The checksum in the header covers the bytes before this step.
  const Bytes packed = engine::Compression::Deflate(w.out, 6);
  std::string out;
  out.reserve(kHeader + packed.size());
  out.append(kMagic, 4);
  // These land at offsets 4, 8, 12 and 16, where DecodeFilm looks for them.
  for (std::uint32_t v : {kVersion, std::uint32_t(w.out.size()), engine::Compression::Crc32(w.out),
                          std::uint32_t(packed.size())})
    out.append(reinterpret_cast<const char*>(&v), 4);
  out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  return out;
}

// Works from the outside in: magic, header, sizes, checksum, then the fields in the order
// EncodeFilm wrote them. Any failure gives up the whole film with a reason in error, so a caller
// never gets part of one.
std::optional<PaintingFilm> DecodeFilm(std::string_view bytes, std::string& error) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a recording";
    return std::nullopt;
  }
  if (bytes.size() < kHeader) {
    error = "truncated";
    return std::nullopt;
  }
  const std::uint32_t version = GetU32(bytes.data() + 4), rawSize = GetU32(bytes.data() + 8);
  const std::uint32_t crc = GetU32(bytes.data() + 12), packedSize = GetU32(bytes.data() + 16);
  // Tested before the sizes and the checksum, so that a film from a newer app gets its own message
  // even if its layout differs further on.
  if (version > kVersion) {
    error = "made by a newer version of the app (version " + std::to_string(version) + "), not played";
    return std::nullopt;
  }
  if (version == 0 || rawSize > kMaxPayload) {
    error = "unknown version " + std::to_string(version);
    return std::nullopt;
  }
  // The packed data has to fill the rest of the file exactly: a packedSize of 100 needs a file of
  // 120 bytes, one less is truncated and one more has trailing bytes.
  if (bytes.size() - kHeader < packedSize) {
    error = "truncated";
    return std::nullopt;
  }
  if (bytes.size() - kHeader > packedSize) {
    error = "trailing bytes";
    return std::nullopt;
  }
  // Allocated only after rawSize has passed the limit above. It has to outlive blobs, whose packed
  // spans point into it.
  Bytes raw(rawSize);
  const auto* packed = reinterpret_cast<const std::uint8_t*>(bytes.data() + kHeader);
  if (!engine::Compression::Inflate({packed, packedSize}, raw) || engine::Compression::Crc32(raw) != crc) {
    error = "damaged (checksum mismatch)";
    return std::nullopt;
  }

  Reader r(raw);
  BlobSource blobs;
  PaintingFilm film;
  std::int32_t width = 0, height = 0, start = 0;
  // The order of the conditions is the order in the file: the blob table comes first, and start is
  // read only once both sides are within range.
  if (!blobs.Read(r) || !r.Get(width) || !r.Get(height) || width <= 0 || height <= 0 ||
      width > PaintingFilm::kMaxSide || height > PaintingFilm::kMaxSide || !r.Get(start)) {
    error = "bad sizes";
    return std::nullopt;
  }
  film.width = width, film.height = height;
  const std::size_t canvasBytes = std::size_t(width) * std::size_t(height) * 4;
  film.startCanvas = blobs.Raw(start, canvasBytes);
  std::uint8_t bilinear = 0;
  std::uint32_t count = 0;
  // The start canvas fetched above is checked here too; it is null when its index or its size does
  // not fit. The 8 in GetCount is the width and height that even an empty image takes.
  if (!film.startCanvas || !GetImage(r, film.drawing, blobs) || !r.Get(bilinear) || bilinear > 1 ||
      !r.Get(film.drawingTint.r) || !r.Get(film.drawingTint.g) || !r.Get(film.drawingTint.b) ||
      !r.Get(film.drawingTint.a) || !r.GetCount(count, 8)) {
    error = "a damaged page";
    return std::nullopt;
  }
  film.drawingBilinear = bilinear != 0;
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  for (float c : {film.drawingTint.r, film.drawingTint.g, film.drawingTint.b, film.drawingTint.a})
    if (!(c >= 0 && c <= 1)) {
      error = "a damaged page";
      return std::nullopt;
    }
  film.stickerImages.resize(count);
  // An empty picture is allowed for the drawing but not here, since a shown sticker needs pixels.
  for (FilmImage& image : film.stickerImages)
    if (!GetImage(r, image, blobs) || image.Empty()) {
      error = "a damaged sticker";
      return std::nullopt;
    }
  std::map<std::int32_t, std::shared_ptr<engine::Texture2D>> brushImages;
  if (!r.GetCount(count, 1)) {
    error = "truncated actions";
    return std::nullopt;
  }
  film.actions.resize(count);
  for (FilmAction& a : film.actions) {
    std::uint8_t kind = 0;
    // Refused before the cast, so the switch below has a case for each value that gets through.
    if (!r.Get(kind) || kind > std::uint8_t(FilmAction::Kind::Key)) {
      error = "an unknown action";
      return std::nullopt;
    }
    a.kind = static_cast<FilmAction::Kind>(kind);
    bool ok = true;
    switch (a.kind) {
      case FilmAction::Kind::Paint: ok = GetRecording(r, a.paint, blobs, canvasBytes, brushImages, error); break;
      case FilmAction::Kind::Sticker: ok = GetSticker(r, a.sticker, film.stickerImages.size()); break;
      case FilmAction::Kind::Key: {
        std::int32_t index = 0;
        std::uint8_t layout = 0;
        std::uint32_t n = 0;
        // The conditions read index, layout and count in file order and stop at the first failure.
        // 41 is the size of one sticker: slot 4, image 4, shown 1 and four corners of 8 bytes.
        ok = r.Get(index) && (a.packedCanvas = blobs.Packed(index, canvasBytes)) && r.Get(layout) && layout <= 1 &&
             r.GetCount(n, 41);
        a.layout = layout != 0;
        if (ok) a.stickers.resize(n);
        // Once one sticker fails, the others are no longer read and ok stays false.
        for (FilmSticker& s : a.stickers) ok = ok && GetSticker(r, s, film.stickerImages.size());
        break;
      }
    }
    if (!ok) {
      if (error.empty()) error = "a damaged action";
      return std::nullopt;
    }
  }
  // Bytes left over mean that the fields and the data do not agree, even though the checksum
  // matched.
  if (!r.AtEnd()) {
    error = "trailing bytes";
    return std::nullopt;
  }
  return film;
}

// Encodes the film whole first, then thinned with a group of 2, 4, 8 and so on until it fits. Each
// round thins the original film, not the last result. It gives up when two or fewer canvas actions
// are left, so the result can still be larger than maxBytes and the caller has to check.
std::string EncodeFilmWithin(const PaintingFilm& film, std::size_t maxBytes) {
  std::string bytes = EncodeFilm(film);
  for (std::size_t group = 2; bytes.size() > maxBytes; group *= 2) {
    PaintingFilm thin = ThinFilm(film, group);
    bytes = EncodeFilm(thin);
    if (thin.CanvasActions() <= 2) break;
  }
  return bytes;
}

std::optional<Bytes> EndCanvas(const PaintingFilm& film) {
  const std::size_t canvasBytes = std::size_t(film.width) * std::size_t(film.height) * 4;
  for (auto it = film.actions.rbegin(); it != film.actions.rend(); ++it) {
    // Stickers do not change the canvas, so the last paint or key action decides. A paint action
    // there gives nothing, because strokes are not replayed here; only a key that holds its canvas
    // can answer.
    if (it->kind == FilmAction::Kind::Sticker) continue;
    Bytes canvas;
    if (it->kind != FilmAction::Kind::Key || !it->packedCanvas ||
        !Tinctor::SnapshotCodec::Decode(*it->packedCanvas, canvasBytes, canvas))
      return std::nullopt;
    return canvas;
  }
  // Reached when the film has no paint or key action: the canvas at the end is then the one at the
  // start.
  if (film.startCanvas && film.startCanvas->size() == canvasBytes) return *film.startCanvas;
  return std::nullopt;
}

namespace {

// Whether the film ends on a key picture whose canvas was left out at capture.
bool AwaitsEndCanvas(const PaintingFilm* film) {
  return film && !film->actions.empty() && film->actions.back().kind == FilmAction::Kind::Key &&
         !film->actions.back().packedCanvas;
}

}  // namespace

std::shared_ptr<const PaintingFilm> WithPackedEndCanvas(std::shared_ptr<const PaintingFilm> film,
                                                        std::shared_ptr<const Bytes> packed) {
  // A null film, one whose last action is not a key and one that already has its end canvas come
  // back as they are, and packed is ignored.
  if (!AwaitsEndCanvas(film.get())) return film;
  // The film is shared and const, so the canvas goes into a copy; others who hold the first one
  // see no change.
  auto whole = std::make_shared<PaintingFilm>(*film);
  whole->actions.back().packedCanvas = std::move(packed);
  return whole;
}

std::shared_ptr<const PaintingFilm> WithEndCanvas(std::shared_ptr<const PaintingFilm> film, const Bytes& canvas) {
  // Packed only when the film needs it.
  if (!AwaitsEndCanvas(film.get())) return film;
  return WithPackedEndCanvas(std::move(film), std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(canvas)));
}

EarlierFilm EarlierFilm::Of(std::shared_ptr<const PaintingFilm> film) {
  if (!film || film->Empty()) return {};
  // Unpacked once and kept beside the film, as CaptureFilm compares it byte for byte with the
  // picture a new history starts from. A film whose end cannot be told gives an empty result, and
  // the painting then starts a film of its own.
  auto end = EndCanvas(*film);
  if (!end) return {};
  return {std::move(film), std::make_shared<const Bytes>(std::move(*end))};
}

// The film lies beside its picture under the same name: "a/07.png" gives "a/07.rec".
std::filesystem::path FilmPathFor(const std::filesystem::path& picture) {
  std::filesystem::path rec = picture;
  rec.replace_extension(".rec");
  return rec;
}

std::optional<PaintingFilm> LoadFilm(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  engine::FileRead read = engine::ReadRegularFile(file, kMaxFile);
  // A picture without a film is an ordinary case and only noted; a film that is there but cannot
  // be read or decoded is a warning. Both return nothing.
  if (read.status == engine::FileRead::Status::Missing) {
    engine::Log::Info("Film: " + name + " is missing; the picture has no film");
    return std::nullopt;
  }
  std::string error;
  if (!read.ok())
    error = read.Describe();
  else if (auto film = DecodeFilm(read.bytes, error))
    return film;
  engine::Log::Warning("Film: " + name + " cannot be played: " + error);
  return std::nullopt;
}

namespace {

std::shared_ptr<const Bytes> CopyOf(const std::uint8_t* bytes, std::size_t size, const FilmBuffers& buffers) {
  // buffers may hand over a vector that already has storage; assign replaces its contents and size
  // whatever it held. Without buffers a new vector is made.
  Bytes copy = buffers ? buffers(size) : Bytes{};
  copy.assign(bytes, bytes + size);
  return std::make_shared<const Bytes>(std::move(copy));
}

// Without a base picture (undo off) a film starts from the canvas as it is: while that stays the same, the films
// captured of it (a copy being written, the next one waiting) share one copy of it.
std::shared_ptr<const Bytes> StartCanvasOf(const Bytes& base, const FilmBuffers& buffers) {
  // Weak, so this does not keep a canvas alive by itself: the copy goes with the last film that
  // holds it. The contents are compared, since the canvas is painted in place and its address says
  // nothing about a change.
  static std::weak_ptr<const Bytes> last;
  if (auto kept = last.lock(); kept && *kept == base) return kept;
  auto copy = CopyOf(base.data(), base.size(), buffers);
  last = copy;
  return copy;
}

// The texture's pixels, shared with it: a texture changed later copies its bytes first, so the film keeps these.
std::shared_ptr<const Bytes> PixelsOf(const std::shared_ptr<engine::Texture2D>& texture, const ImageView& view,
                                      const FilmBuffers& buffers) {
  const std::size_t size = std::size_t(view.width) * view.height * 4;
  std::shared_ptr<const Bytes> pixels = texture->SharedPixels();
  // A view of bytes other than the texture's own gets a copy of them.
  if (pixels->size() != size || pixels->data() != view.rgba) return CopyOf(view.rgba, size, buffers);
  return pixels;
}

// The sticker's imprint with the transform it had at some other moment.
std::optional<StickerImprint> ImprintWith(const engine::GameObject& paintObject, engine::GameObject& sticker,
                                          int width, int height, engine::Vector2 position, engine::Vector3 scale,
                                          engine::Quaternion rotation) {
  engine::Transform* t = sticker.transform();
  // The sticker itself is moved for the measurement and put back afterwards. Nothing may return
  // between here and the restoring line, or the sticker on the screen would stay at the older
  // place. Its z is left alone.
  const engine::Vector3 oldPosition = t->localPosition, oldScale = t->localScale;
  const engine::Quaternion oldRotation = t->localRotation;
  t->localPosition = {position.x, position.y, oldPosition.z};
  t->localScale = scale;
  t->localRotation = rotation;
  auto imprint = StickerImprintOf(paintObject, sticker, width, height);
  t->localPosition = oldPosition, t->localScale = oldScale, t->localRotation = oldRotation;
  return imprint;
}

// Gives each sticker picture one place in the film's stickerImages, found again by the address of
// its pixels, so that many stickers with one picture store it once. It holds references, so the
// film and buffers must outlive it.
class StickerImages {
public:
  StickerImages(PaintingFilm& film, const FilmBuffers& buffers) : film_(film), buffers_(buffers) {}
  std::int32_t Of(const ImageView& view, const engine::GameObject& sticker) {
    // A new index is the list's present length, which counts pictures taken over from an earlier
    // film: after 3 of those, the first new one gets 3.
    auto [it, added] = index_.try_emplace(view.rgba, std::int32_t(film_.stickerImages.size()));
    if (added) {
      // The picture a sticker's imprint shows is its sprite's texture.
      const auto* ui = sticker.GetComponent<engine::UIImage>();
      film_.stickerImages.push_back({view.width, view.height, PixelsOf(ui->sprite->texture, view, buffers_)});
    }
    return it->second;
  }

private:
  PaintingFilm& film_;
  const FilmBuffers& buffers_;
  std::unordered_map<const void*, std::int32_t> index_;
};

FilmSticker ToFilm(std::int32_t slot, const engine::GameObject& sticker, const std::optional<StickerImprint>& imprint,
                   StickerImages& images) {
  FilmSticker s;
  s.slot = slot;
  // A sticker without an imprint is recorded as hidden, with its image and corners left at their
  // defaults.
  s.shown = imprint.has_value();
  if (s.shown) {
    s.image = images.Of(imprint->image, sticker);
    std::copy(std::begin(imprint->corners), std::end(imprint->corners), s.corners);
  }
  return s;
}

}  // namespace

// Builds the film in playing order: the start canvas, the actions of an earlier film if this
// painting continues it, the undo steps, and last a key picture of the present state. It returns a
// film without actions when there is no canvas, when a side is over kMaxSide or when the pixels do
// not match the size. With packEnd off, the closing key has no canvas until WithEndCanvas or
// WithPackedEndCanvas adds it.
PaintingFilm CaptureFilm(const engine::GameObject& paintObject, const Tinctor::PaintUndoManager* undo,
                         const engine::GameObject* stickersHolder, const EarlierFilm* earlierFilm, bool packEnd,
                         const FilmBuffers& buffers) {
  PaintingFilm film;
  const auto* paint = paintObject.GetComponent<Tinctor::Tinctor>();
  if (!paint || paint->texWidth <= 0 || paint->texHeight <= 0 || paint->texWidth > PaintingFilm::kMaxSide ||
      paint->texHeight > PaintingFilm::kMaxSide)
    return film;
  const std::size_t canvasBytes = std::size_t(paint->texWidth) * paint->texHeight * 4;
  if (paint->pixels.size() != canvasBytes) return film;
  film.width = paint->texWidth, film.height = paint->texHeight;

  if (auto lines = ShownLineOverlay(paintObject)) {
    const ImageView view = ImageView::Of(*lines->texture);
    if (!view.Empty()) {
      film.drawing = {view.width, view.height, PixelsOf(lines->texture, view, buffers)};
      film.drawingBilinear = lines->bilinear;
      film.drawingTint = lines->tint;
    }
  }

  // The page this history starts from; a Continue's earlier film leads up to it unless the page was cleared.
  const bool hasBase = paint->undoEnabled && paint->undoPixels && paint->undoPixels->size() == canvasBytes;
  // With a base picture the undo steps lead from it to the present pixels; without one the film
  // starts at the present pixels.
  const Bytes& base = hasBase ? *paint->undoPixels : paint->pixels;
  StickerImages images(film, buffers);
  std::map<std::int32_t, std::int32_t> earlierSlots;
  const PaintingFilm* earlier = earlierFilm ? earlierFilm->film.get() : nullptr;
  // The earlier film is joined on only if it has the same size and its last canvas equals the base
  // byte for byte; otherwise its strokes would lead to a different picture than the one the new
  // steps start from.
  if (earlier && earlierFilm->endCanvas && earlier->width == film.width && earlier->height == film.height &&
      *earlierFilm->endCanvas == base) {
    film.startCanvas = earlier->startCanvas;
    film.stickerImages = earlier->stickerImages;
    // Continue puts back the stickers shown at the end in their order, as the first of the holder: those slots
    // become the new ones, the rest go below.
    std::int32_t shown = 0, hidden = 0;
    // If the earlier film ends with stickers from slots 4 and 1 in that order, they become 0 and
    // 1. Other slots get -1, -2 and so on as they turn up, which cannot collide with a child index
    // of the holder.
    for (const FilmSticker& s : StickersAfter(*earlier, earlier->actions.size())) earlierSlots[s.slot] = shown++;
    const auto remap = [&](FilmSticker s) {
      auto it = earlierSlots.find(s.slot);
      // The new number is remembered, so later actions on the same hidden sticker keep to the same
      // slot.
      if (it == earlierSlots.end()) it = earlierSlots.emplace(s.slot, -1 - hidden++).first;
      s.slot = it->second;
      return s;
    };
    for (const FilmAction& a : earlier->actions) {
      FilmAction copy = a;
      if (a.kind == FilmAction::Kind::Sticker) copy.sticker = remap(a.sticker);
      // The sticker lists of key actions use the same slots and have to be renumbered with the
      // single ones.
      for (FilmSticker& s : copy.stickers) s = remap(s);
      film.actions.push_back(std::move(copy));
    }
  } else {
    // The base picture never changes in place: the film holds it as it is.
    film.startCanvas = hasBase ? paint->undoPixels : StartCanvasOf(base, buffers);
  }

  std::vector<engine::GameObject*> holderChildren;
  if (stickersHolder)
    for (const auto& child : stickersHolder->children()) holderChildren.push_back(child.get());
  // A sticker's slot is its place among all children of the holder, shown or not, or -1 when it is
  // not there. The closing key below numbers its stickers the same way.
  const auto slotOf = [&](const engine::GameObject* sticker) {
    auto it = std::find(holderChildren.begin(), holderChildren.end(), sticker);
    return it == holderChildren.end() ? -1 : std::int32_t(it - holderChildren.begin());
  };

  if (undo) {
    const auto& steps = undo->Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Tinctor::UStep& step = *steps[i];
      // Steps with a type of zero or more changed the canvas; the negative ones concern a sticker.
      if (step.type >= 0) {
        // A step drawn without the recording path cannot be made again; the key picture at the end still shows it.
        if (!step.recorded && step.recording.empty()) continue;
        FilmAction& a = film.actions.emplace_back();
        a.kind = FilmAction::Kind::Paint;
        a.paint = step.recording;
        continue;
      }
      const std::int32_t slot = slotOf(step.sticker);
      // A sticker that is no longer a child of the holder has no slot and nothing to measure, so
      // its steps are left out.
      if (slot < 0) continue;
      engine::GameObject& sticker = *holderChildren[std::size_t(slot)];
      FilmAction& a = film.actions.emplace_back();
      a.kind = FilmAction::Kind::Sticker;
      if (step.type == Tinctor::StepType::StickerDeleted) {
        a.sticker.slot = slot;
        continue;
      }
      // A step keeps the transform before it: the one after is kept by the sticker's next move, or is its own now.
      std::optional<StickerImprint> imprint;
      // For a sticker added at step 3 and moved at 5 and 8, step 3 takes the transform kept by 5,
      // step 5 the one kept by 8, and step 8 finds no later move and uses the sticker as it is
      // now.
      for (std::size_t j = i + 1; j < steps.size() && !imprint; ++j)
        if (steps[j]->sticker == step.sticker && steps[j]->type == Tinctor::StepType::StickerTransformed)
          imprint = ImprintWith(paintObject, sticker, film.width, film.height, steps[j]->stickerLocalPos,
                                steps[j]->stickerScale, steps[j]->stickerRotation);
      if (!imprint) imprint = StickerImprintOf(paintObject, sticker, film.width, film.height);
      a.sticker = ToFilm(slot, sticker, imprint, images);
    }
  }

  FilmAction& last = film.actions.emplace_back();
  last.kind = FilmAction::Kind::Key;
  // Packing the whole canvas takes time, so a caller may leave it out here; the empty packedCanvas
  // is what AwaitsEndCanvas looks for.
  if (packEnd) last.packedCanvas = std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(paint->pixels));
  last.layout = true;
  for (std::size_t i = 0; i < holderChildren.size(); ++i) {
    const engine::GameObject& child = *holderChildren[i];
    // Inactive children are left out, yet they still count in i, so the slots agree with those the
    // sticker steps got from slotOf.
    if (!child.activeInHierarchy()) continue;
    last.stickers.push_back(
        ToFilm(std::int32_t(i), child, StickerImprintOf(paintObject, child, film.width, film.height), images));
  }
  return film;
}

}  // namespace app
