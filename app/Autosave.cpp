/*
 * Turns a painting in progress into a checksummed block of bytes and back, and keeps it in one
 * file that a worker thread writes. Submit leaves a PaintingState in pending_; Run takes it out
 * and passes it to AutosaveFile::Save, which encodes it and writes it atomically. Load goes the
 * other way and moves a file it cannot use aside. The format has no field names, so encoder and
 * decoder must handle the fields in the same order. mutex_ guards what callers and worker share
 * and is released during the slow work.
 */
#include "app/Autosave.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SafeFiles.h"
#include "paint/undo/SnapshotCodec.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'C', 'M', 'A', 'S'};
// Version 1 held the pixels as they are; version 2 holds them through the undo cache's codec (runs of equal
// pixels, deflated), a small fraction of the size. Version 3 adds the painting's film after the stickers. All are
// read.
constexpr std::uint32_t kRawVersion = 1;
constexpr std::uint32_t kPackedVersion = 2;
constexpr std::uint32_t kVersion = 3;
// Limits a decoded canvas to 2048 * 2048 * 4 bytes, which is 16 MiB.
constexpr int kMaxSide = 2048;
constexpr std::size_t kMaxFilmBytes = 4 * PaintingFilm::kMaxFileBytes;

// Xors in each byte, then multiplies, wrapping at 64 bits. Existing files carry sums made with
// exactly these constants, so changing either one makes them fail with a checksum mismatch.
// Reading the bytes as unsigned keeps 0xFF from being sign-extended before the xor.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

class Writer {
public:
  // Stores the value's bytes as they lie in memory, so T must be trivially copyable and the file
  // follows the machine's byte order. Callers cast integers to a fixed width, because that width
  // is part of the format.
  template <typename T>
  void Put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
  }
  void PutString(const std::string& s) {
    Put(std::uint32_t(s.size()));
    out += s;
  }
  void PutPixels(std::span<const std::uint8_t> pixels) { PutPacked(Tinctor::SnapshotCodec::Encode(pixels)); }
  void PutPacked(const Tinctor::Bytes& packed) {
    Put(std::uint32_t(packed.size()));
    out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  std::string out;
};

class Reader {
public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    // pos_ moves only after a check like this one, so it never passes the end and the unsigned
    // subtraction cannot wrap.
    if (in_.size() - pos_ < sizeof(T)) return false;
    std::memcpy(&value, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool GetString(std::string& s, std::uint32_t maxLength) {
    std::uint32_t n = 0;
    // The length is held against both the caller's limit and the bytes left before anything is
    // copied. After a failure pos_ may already be past the length field, so the caller has to give
    // up rather than try again.
    if (!Get(n) || n > maxLength || in_.size() - pos_ < n) return false;
    s.assign(in_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool GetBytes(std::vector<std::uint8_t>& v, std::size_t n) {
    if (in_.size() - pos_ < n) return false;
    v.assign(in_.data() + pos_, in_.data() + pos_ + n);
    pos_ += n;
    return true;
  }
  // Pixels of exactly n bytes: as they are in the raw version, else a packed block of the codec.
  bool GetPixels(std::vector<std::uint8_t>& v, std::size_t n, bool packed) {
    if (!packed) return GetBytes(v, n);
    std::uint32_t size = 0;
    if (!Get(size) || in_.size() - pos_ < size) return false;
    const std::span<const std::uint8_t> block(reinterpret_cast<const std::uint8_t*>(in_.data() + pos_), size);
    pos_ += size;
    return Tinctor::SnapshotCodec::Decode(block, n, v);
  }
  bool AtEnd() const { return pos_ == in_.size(); }

private:
  std::string_view in_;
  std::size_t pos_ = 0;
};

}  // namespace

// A missing drawing equals an empty one. Both paintings must have non-null pixels, since they are
// dereferenced without a test.
bool PaintingState::operator==(const PaintingState& o) const {
  auto drawingOf = [](const PaintingState& s) {
    return s.drawingPixels ? *s.drawingPixels : std::vector<std::uint8_t>{};
  };
  auto filmOf = [](const PaintingState& s) {
    auto whole = WithEndCanvas(s.film, *s.pixels);
    return whole ? EncodeFilm(*whole) : std::string();
  };
  return gameMode == o.gameMode && drawing == o.drawing && width == o.width && height == o.height &&
         *pixels == *o.pixels && drawingWidth == o.drawingWidth && drawingHeight == o.drawingHeight &&
         drawingOf(*this) == drawingOf(o) && stickers == o.stickers && filmOf(*this) == filmOf(o);
}

std::string EncodePaintingState(const PaintingState& s) {
  Writer w;
  // Leaves room for the small fields only: a sticker takes 4 + 5 * 4 + 1 = 25 bytes, within the 32
  // counted here. The packed pixels make the string grow further.
  w.out.reserve(256 + s.stickers.size() * 32);
  w.out.append(kMagic, 4);
  w.Put(kVersion);
  w.PutString(s.gameMode);
  w.PutString(s.drawing);
  w.Put(std::int32_t(s.width));
  w.Put(std::int32_t(s.height));
  auto packedPixels = std::make_shared<const Tinctor::Bytes>(Tinctor::SnapshotCodec::Encode(*s.pixels));
  w.PutPacked(*packedPixels);
  // A drawing without pixels, or with a side that is not positive, is written as 0 x 0 with no
  // pixel block after it, which the decoder reads as blank paper.
  const bool withDrawing = s.drawingPixels && s.drawingWidth > 0 && s.drawingHeight > 0;
  w.Put(std::int32_t(withDrawing ? s.drawingWidth : 0));
  w.Put(std::int32_t(withDrawing ? s.drawingHeight : 0));
  if (withDrawing) w.PutPixels(*s.drawingPixels);
  w.Put(std::uint32_t(s.stickers.size()));
  for (const StickerState& st : s.stickers) {
    w.Put(std::int32_t(st.stickerIndex));
    w.Put(st.x);
    w.Put(st.y);
    w.Put(st.scaleX);
    w.Put(st.scaleY);
    w.Put(st.rotation);
    w.Put(std::uint8_t(st.shown));
  }
  // The film ends on the painting's packed pixels, which the file holds anyway: shared, not packed twice.
  const auto whole = WithPackedEndCanvas(s.film, std::move(packedPixels));
  const std::string film = whole && !whole->Empty() ? EncodeFilmWithin(*whole) : std::string();
  // The length is written even without a film; the decoder takes 0 as none.
  w.Put(std::uint32_t(film.size()));
  w.out += film;
  w.Put(Fnv1a(w.out));
  return std::move(w.out);
}

std::optional<PaintingState> DecodePaintingState(std::string_view bytes, std::string& error) {
  // At least 12 bytes are needed, 4 of magic and 8 of checksum, which also keeps the subtraction
  // below from wrapping.
  if (bytes.size() < 4 + sizeof(std::uint64_t) || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not an autosave";
    return std::nullopt;
  }
  std::string_view body = bytes.substr(0, bytes.size() - sizeof(std::uint64_t));
  std::uint64_t stored = 0;
  // Copied rather than read through a pointer, because the sum may lie at an unaligned address.
  std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
  if (stored != Fnv1a(body)) {
    error = "checksum mismatch";
    return std::nullopt;
  }
  Reader r(body.substr(4));
  PaintingState s;
  std::vector<std::uint8_t> pixels;
  std::uint32_t version = 0, stickerCount = 0;
  std::int32_t width = 0, height = 0;
  if (!r.Get(version) || (version != kVersion && version != kPackedVersion && version != kRawVersion)) {
    error = "unknown version";
    return std::nullopt;
  }
  const bool packed = version != kRawVersion;
  // The chain stops at the first failure, so both sides are known to be in range before they are
  // multiplied. A 1024 x 768 painting must yield exactly 1024 * 768 * 4 = 3145728 bytes.
  if (!r.GetString(s.gameMode, 64) || !r.GetString(s.drawing, 4096) || !r.Get(width) || !r.Get(height) ||
      width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      !r.GetPixels(pixels, std::size_t(width) * std::size_t(height) * 4, packed)) {
    error = "truncated or out of range";
    return std::nullopt;
  }
  s.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  std::int32_t drawingWidth = 0, drawingHeight = 0;
  // Both sides are zero for blank paper or both positive; a single zero is refused.
  if (!r.Get(drawingWidth) || !r.Get(drawingHeight) || drawingWidth < 0 || drawingHeight < 0 ||
      drawingWidth > kMaxSide || drawingHeight > kMaxSide || (drawingWidth == 0) != (drawingHeight == 0)) {
    error = "bad drawing size";
    return std::nullopt;
  }
  if (drawingWidth > 0) {
    std::vector<std::uint8_t> drawing;
    if (!r.GetPixels(drawing, std::size_t(drawingWidth) * std::size_t(drawingHeight) * 4, packed)) {
      error = "truncated drawing";
      return std::nullopt;
    }
    s.drawingWidth = drawingWidth;
    s.drawingHeight = drawingHeight;
    s.drawingPixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(drawing));
  }
  if (!r.Get(stickerCount)) {
    error = "truncated sticker list";
    return std::nullopt;
  }
  // Tested before resize, so a wild count never becomes an allocation.
  if (stickerCount > kMaxStickers) {
    error = "more stickers than a picture holds";
    return std::nullopt;
  }
  s.width = width;
  s.height = height;
  s.stickers.resize(stickerCount);
  for (StickerState& st : s.stickers) {
    std::int32_t index = 0;
    std::uint8_t shown = 0;
    if (!r.Get(index) || !r.Get(st.x) || !r.Get(st.y) || !r.Get(st.scaleX) || !r.Get(st.scaleY) ||
        !r.Get(st.rotation) || !r.Get(shown) || shown > 1) {
      error = "truncated sticker list";
      return std::nullopt;
    }
    st.stickerIndex = index;
    st.shown = shown != 0;
  }
  // kVersion serves here as the version that brought the film. When it is raised for a newer
  // layout, this test has to keep the number 3, or the film in a version 3 file is no longer read.
  if (version >= kVersion) {
    std::string film;
    if (!r.GetString(film, std::uint32_t(kMaxFilmBytes))) {
      error = "truncated film";
      return std::nullopt;
    }
    // The film only adds to the painting: one that cannot be read is left out, the painting still continues.
    std::string filmError;
    if (!film.empty()) {
      if (auto decoded = DecodeFilm(film, filmError))
        s.film = std::make_shared<const PaintingFilm>(std::move(*decoded));
      else
        engine::Log::Warning("Autosave: the painting's film is left out: " + filmError);
    }
  }
  if (!r.AtEnd()) {
    error = "trailing bytes";
    return std::nullopt;
  }
  return s;
}

namespace {
// Atomic because Save adds to it on the writer's thread while another thread may read the total.
std::atomic<std::uint64_t> bytesWritten{0};
}  // namespace

std::uint64_t AutosaveFile::BytesWritten() { return bytesWritten.load(); }

bool AutosaveFile::Save(const PaintingState& state, std::string& error) const {
  std::error_code ec;
  // The error code is not looked at: a folder that could not be made shows up as a failed write
  // just below.
  fs::create_directories(path_.parent_path(), ec);
  const std::string bytes = EncodePaintingState(state);
  if (!engine::WriteFileAtomically(path_, bytes, error)) return false;
  bytesWritten += bytes.size();
  return true;
}

bool AutosaveFile::Exists() const {
  struct stat st {};
  // lstat looks at the name itself, so even a link that leads nowhere counts as existing.
  return ::lstat(path_.c_str(), &st) == 0;
}

void AutosaveFile::Discard() const {
  std::error_code ec;
  fs::remove(path_, ec);
}

std::optional<PaintingState> AutosaveFile::Load() const {
  // Only a regular file, never through a link, and without blocking on a FIFO.
  engine::FileRead file = engine::ReadRegularFile(path_, kMaxBytes);
  // Having no autosave is the normal case and stays silent. Every other failed read, like a failed
  // decode, goes on to the move aside below.
  if (file.status == engine::FileRead::Status::Missing) return std::nullopt;
  std::string error;
  if (file.ok()) {
    if (auto state = DecodePaintingState(file.bytes, error)) return state;
  } else {
    error = file.problem;
  }
  std::string moveError;
  fs::path aside = engine::MoveAside(path_, "damaged", moveError);
  engine::Log::Error(
      "Autosave: " + path_.filename().string() + " is damaged (" + error + "); " +
      (aside.empty() ? "it could not be moved aside: " + moveError : "kept aside as " + aside.filename().string()));
  return std::nullopt;
}

// The thread starts running inside this constructor. worker_ is declared last in the class, so the
// mutex, the conditions and the queues it uses are already built; it must stay last.
AutosaveWriter::AutosaveWriter(AutosaveFile file) : file_(std::move(file)), worker_([this] { Run(); }) {}

AutosaveWriter::~AutosaveWriter() {
  {
    // Setting the flag under the mutex means the worker cannot miss it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  // Nobody is left to read the last write's failure: it is logged here, never dropped.
  if (error_) engine::Log::Error("Autosave: the painting could not be kept: " + *error_);
}

// The caller waits at most for the mutex, which the worker does not hold while it writes to disk.
void AutosaveWriter::Submit(PaintingState state) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(state);
  }
  wake_.notify_all();
}

void AutosaveWriter::Flush() {
  std::unique_lock lock(mutex_);
  // pending_ is already empty while its painting is being written, so writing_ has to be tested as
  // well.
  idle_.wait(lock, [this] { return !pending_ && !writing_ && toPrepare_.empty(); });
}

void AutosaveWriter::PrepareBuffers(const std::vector<std::size_t>& sizes) {
  {
    std::lock_guard lock(mutex_);
    toPrepare_.insert(toPrepare_.end(), sizes.begin(), sizes.end());
  }
  wake_.notify_all();
}

std::vector<std::uint8_t> AutosaveWriter::TakeBuffer(std::size_t size) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(spares_.begin(), spares_.end(), [size](const auto& b) { return b.size() == size; });
  if (it == spares_.end()) return {};
  std::vector<std::uint8_t> buffer = std::move(*it);
  spares_.erase(it);
  return buffer;
}

// Taking the error clears it, so one failure is reported once. A second failure before the call
// replaces the first.
std::optional<std::string> AutosaveWriter::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, std::nullopt);
}

// Each round takes one job under the lock, sets writing_, unlocks for the slow part and locks
// again to publish the result. A waiting painting goes before buffers still to be made, and once
// stopping_ is set no more buffers are made.
void AutosaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_ || !toPrepare_.empty(); });
    if (!pending_ && !toPrepare_.empty() && !stopping_) {
      const std::size_t size = toPrepare_.back();
      writing_ = true;
      lock.unlock();
      std::vector<std::uint8_t> buffer(size);
      lock.lock();
      toPrepare_.pop_back();
      writing_ = false;
      spares_.push_back(std::move(buffer));
      idle_.notify_all();
      continue;
    }
    // A pending painting is still written when stopping, so quitting never drops the last one.
    if (!pending_) return;
    PaintingState state = std::move(*pending_);
    // Moving the value out leaves the optional engaged; without the reset the loop would go on to
    // write an emptied painting.
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string error;
    // A painting submitted during this write lands in pending_ and is picked up in the next round.
    bool ok = file_.Save(state, error);
    lock.lock();
    writing_ = false;
    // The painting's canvas may be shared (with the paint engine's base picture), so rather than reuse it the
    // writer makes the next copy's buffer here, off the main thread, unless one of that size is there already.
    const std::size_t size = state.pixels ? state.pixels->size() : 0;
    // After a 3145728-byte canvas is written, one buffer of that size is queued. Later writes of
    // the same size add none until TakeBuffer has handed it out.
    if (size > 0 && std::none_of(spares_.begin(), spares_.end(), [size](const auto& b) { return b.size() == size; }) &&
        std::find(toPrepare_.begin(), toPrepare_.end(), size) == toPrepare_.end())
      toPrepare_.push_back(size);
    // A later success does not clear an earlier failure, which stays until TakeError collects it.
    if (!ok) error_ = error;
    idle_.notify_all();
  }
}

}  // namespace app
