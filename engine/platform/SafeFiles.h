#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct stat;

namespace engine {

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

// The content of a file read with ReadRegularFile, or why there is none.
struct FileRead {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Ok;
  std::string bytes;
  std::string problem;                         // what the file is or what failed, for a log line
  std::filesystem::file_time_type modified{};  // when the file read was last changed

  bool ok() const { return status == Status::Ok; }
  // Why there is no content, for a log line ("no such file", "it is a FIFO", ...).
  std::string Describe() const;
};

// Whether a link at the file's own name is followed. Files under the data folder never are; a file the
// user named on the command line may be a link of theirs.
enum class FileLinks { Refuse, Follow };

// Reads a regular file of at most maxBytes, whole even when it grows or a read is interrupted. Never
// blocks on a FIFO or a device (those are NotRegular) and, unless told, never follows a link at path.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, FileLinks links = FileLinks::Refuse);
// The same for the file name inside the open folder dirFd.
FileRead ReadRegularFileAt(int dirFd, const std::string& name, std::size_t maxBytes,
                           FileLinks links = FileLinks::Refuse);

// Writes bytes to path atomically: a temporary file "<name>.tmp-<pid>" in the same folder, flushed and
// synced, renamed over the old file, then the folder synced. The temporary file is always created new, never
// through a link; a link at path itself is replaced, not followed. Returns false with error set on failure
// (the old file stays whole, the temporary file goes). A full disk, a quota and a file-size limit all read
// "the device is full".
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// The same for the file name inside the open folder dirFd.
bool WriteFileAtomicallyAt(int dirFd, const std::string& name, std::string_view bytes, std::string& error);

// The name a write's temporary file has while it is being written.
std::string TemporaryNameOf(const std::string& name);
// The pid of the writer whose temporary file (see TemporaryNameOf) is called name; nothing for any other name.
std::optional<long> TemporaryWriterOf(const std::string& name);

// Moves whatever stands at name in the open folder dirFd aside as "<name>.<label>-<stamp>", under a name no
// earlier one has, so every damaged file is kept. Returns the new name, or an empty one with error set.
std::string MoveAsideAt(int dirFd, const std::string& name, std::string_view label, std::string& error);
// The same for a path; returns the new path, or an empty one with error set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view label, std::string& error);

// When the file that info describes was last changed, on the clock of std::filesystem.
std::filesystem::file_time_type ModifiedTimeOf(const struct stat& info);

}  // namespace engine
