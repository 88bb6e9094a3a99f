#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/PaintingFilm.h"

namespace app {

// The most stickers one picture shows: far more than a child places, few enough that saving stays cheap.
inline constexpr std::size_t kMaxStickers = 200;

// A sticker of the painting in progress, in the coordinates of its holder.
struct StickerState {
  int stickerIndex = 0;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees about the view axis
  bool shown = true;
  bool operator==(const StickerState&) const = default;
};

// Everything needed to continue a painting after the app was closed or killed.
struct PaintingState {
  std::string gameMode;
  std::string drawing;  // the line drawing's name, for the log
  int width = 0, height = 0;
  // RGBA, bottom row first. Shared, never changed in place: an untouched page holds the paint screen's base picture.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels = std::make_shared<const std::vector<std::uint8_t>>();
  // The line drawing itself (RGBA, bottom row first; none on blank paper), so the painting continues on
  // exactly the outline it was started on. Shared: it never changes while a painting goes on.
  int drawingWidth = 0, drawingHeight = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> drawingPixels;
  std::vector<StickerState> stickers;
  // How the painting came about so far, so that its film goes on through a Continue; none in older files.
  std::shared_ptr<const PaintingFilm> film;

  // Equal paintings; the films are compared by their encoding.
  bool operator==(const PaintingState& o) const;
};

// A self-checking binary form: magic, version, the fields (pixels packed by the undo cache's codec), and a
// checksum of everything before it.
std::string EncodePaintingState(const PaintingState& state);
// Nothing, with error set, when the bytes are not a complete and intact painting.
std::optional<PaintingState> DecodePaintingState(std::string_view bytes, std::string& error);

// The autosave file under the data directory.
class AutosaveFile {
public:
  static constexpr std::uintmax_t kMaxBytes = 64u * 1024u * 1024u;

  explicit AutosaveFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  // Writes atomically; returns false with error set on failure (the previous autosave stays).
  bool Save(const PaintingState& state, std::string& error) const;
  // The saved painting; nothing when there is none. A damaged file is logged and moved aside under
  // another name, so the next start is a normal one.
  std::optional<PaintingState> Load() const;
  bool Exists() const;
  // Forgets the painting (after it was finished or cleared).
  void Discard() const;
  // Bytes written by every successful Save of this process so far.
  static std::uint64_t BytesWritten();

private:
  std::filesystem::path path_;
};

// Writes autosaves on a worker thread, so the frame that asks for one only pays for the copy.
// The newest request replaces one that has not started yet. Destroyed, it first writes the painting still
// waiting and logs a failure that nobody took.
class AutosaveWriter {
public:
  explicit AutosaveWriter(AutosaveFile file);
  ~AutosaveWriter();
  AutosaveWriter(const AutosaveWriter&) = delete;
  AutosaveWriter& operator=(const AutosaveWriter&) = delete;

  void Submit(PaintingState state);
  // Has the writer's thread make zero-filled buffers of these sizes, for the copies of the first painting to go
  // into: fresh memory faults in its pages as it is first written, which then costs the writer's thread instead of
  // the frame that takes the copy.
  void PrepareBuffers(const std::vector<std::size_t>& sizes);
  // A buffer of exactly size bytes, made by PrepareBuffers or left by a painting already written; empty when there
  // is none.
  std::vector<std::uint8_t> TakeBuffer(std::size_t size);
  // Blocks until every submitted painting is on disk and every buffer asked for is made (used when the app quits).
  void Flush();
  // The error of the last write that failed since the previous call, for the main thread to log.
  std::optional<std::string> TakeError();
  const AutosaveFile& file() const { return file_; }

private:
  void Run();

  AutosaveFile file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<PaintingState> pending_;
  std::vector<std::size_t> toPrepare_;
  std::vector<std::vector<std::uint8_t>> spares_;
  bool writing_ = false;
  bool stopping_ = false;
  std::optional<std::string> error_;
  std::thread worker_;
};

}  // namespace app
