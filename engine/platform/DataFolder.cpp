/*
 * Reads, writes, lists and removes files below the data folder, walking to them through open
 * folder handles instead of whole paths. OpenDataFolder splits the relative path, opens the root
 * and then opens each part inside the one before; the file operations do their work relative to
 * the last handle. An invalid handle with an empty error means missing, and one with a message
 * means failure, a difference the callers depend on. A separate sweep clears the temporary files
 * of interrupted writes.
 */
#include "engine/platform/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// With O_NOFOLLOW and O_DIRECTORY, opening a link or a plain file fails instead of leading
// elsewhere, and OpenPart acts on that failure. O_CLOEXEC keeps the handles out of programs the
// app starts.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// Our own folders go two levels down (pictures/thumbs); deeper ones are not ours to sweep.
constexpr int kMaxSweepDepth = 4;

// The parts of a relative path, or false when one of them could leave the folder it names.
bool SplitRelative(const fs::path& relative, std::vector<std::string>& parts) {
  // An empty path has no parts and passes: it names the root itself. "a/../b" is refused even
  // though it would stay inside, and "a/" is refused because its last part is empty.
  if (relative.is_absolute()) return false;
  for (const fs::path& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
    parts.push_back(name);
  }
  return true;
}

// Unlike the parts below it, the root is opened without O_NOFOLLOW. An empty root stands for the
// current directory.
FileHandle OpenRoot(const fs::path& root, FolderAccess access, std::string& error) {
  const fs::path dir = root.empty() ? fs::path(".") : root;
  FileHandle fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd && errno == ENOENT && access == FolderAccess::Create) {
    std::error_code ec;
    // The error code is ignored because the second open decides: if the folder could not be made,
    // that open fails and its errno goes into the message.
    fs::create_directories(dir, ec);
    fd = FileHandle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  if (!fd && !(errno == ENOENT && access == FolderAccess::Existing))
    error = "cannot open the data folder: " + std::string(std::strerror(errno));
  return fd;
}

// Opens the folder name inside parent. A link or anything else in its place is moved aside first.
FileHandle OpenPart(int parent, const std::string& name, const std::string& shown, FolderAccess access,
                    std::string& error) {
  FileHandle fd(::openat(parent, name.c_str(), kFolderFlags));
  if (fd) return fd;
  if (errno == ELOOP || errno == ENOTDIR) {
    // Looked up before the move, since afterwards the name is gone. It starts zeroed, so if the
    // lookup fails the warning says "not a folder".
    struct stat info {};
    ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW);
    std::string moveError;
    const std::string aside = MoveAsideAt(parent, name, "aside", moveError);
    if (aside.empty()) {
      error = "cannot move " + shown + " aside: " + moveError;
      return {};
    }
    Log::Warning("Files: " + shown + " was " + (S_ISLNK(info.st_mode) ? "a link" : "not a folder") +
                 "; moved aside as " + aside + ", never followed");
  } else if (errno != ENOENT) {
    error = "cannot open " + shown + ": " + std::strerror(errno);
    return {};
  }
  // Also reached after a move aside: a reader then finds the folder missing, while a writer goes
  // on to make a new one.
  if (access == FolderAccess::Existing) return {};
  // EEXIST is accepted because another process may have made the folder in the meantime. The open
  // below uses the same flags, so a link put there instead is still not followed.
  if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot create the folder " + shown + ": " + std::strerror(errno);
    return {};
  }
  fd = FileHandle(::openat(parent, name.c_str(), kFolderFlags));
  if (!fd) error = "cannot open " + shown + ": " + std::strerror(errno);
  return fd;
}

// The folder that holds root/relative, opened part by part, and the file's own name.
FileHandle OpenParent(const fs::path& root, const fs::path& relative, FolderAccess access, std::string& name,
                      std::string& error) {
  std::vector<std::string> parts;
  // A path without parts is refused here, although OpenDataFolder accepts it, because a file needs
  // a name. "pictures/a.png" gives the name "a.png" and opens "pictures".
  if (!SplitRelative(relative, parts) || parts.empty()) {
    error = "the path " + relative.string() + " leaves the data folder";
    return {};
  }
  name = parts.back();
  return OpenDataFolder(root, relative.parent_path(), access, error);
}

// Every entry of the open folder dir but "." and "..", seen without following links.
std::vector<FolderEntry> EntriesOf(int dir) {
  std::vector<FolderEntry> entries;
  // fdopendir takes the descriptor over; the caller keeps its own.
  const int copy = ::dup(dir);
  // A duplicate shares its read position with the original, so listing the same handle twice would
  // start where the first listing ended. Each caller passes a freshly opened folder.
  DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!listing) {
    // fdopendir takes the descriptor over only when it succeeds, so after a failure the copy must
    // be closed here.
    if (copy >= 0) ::close(copy);
    return entries;
  }
  while (const dirent* entry = ::readdir(listing)) {
    FolderEntry e;
    e.name = entry->d_name;
    if (e.name == "." || e.name == "..") continue;
    struct stat info {};
    // An entry that vanished since readdir is left out. A link keeps both flags false below,
    // because its own mode is looked at and not its target's.
    if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    e.regular = S_ISREG(info.st_mode);
    e.folder = S_ISDIR(info.st_mode);
    e.modified = ModifiedTimeOf(info);
    entries.push_back(std::move(e));
  }
  ::closedir(listing);
  return entries;
}

bool IsStaleTemporary(const FolderEntry& entry, fs::file_time_type startedAt) {
  const std::optional<long> writer = TemporaryWriterOf(entry.name);
  if (!writer) return false;
  const pid_t pid = static_cast<pid_t>(*writer);
  // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
  // belongs to someone else. Zero and negative numbers would address process groups, so they count
  // as no writer.
  const bool writerAlive = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
  // The time test covers pids used again: if "a.png.tmp-4321" was last changed before startedAt,
  // it is stale even though some process 4321 is running now. A newer file with a live writer is
  // kept, as its write may still be going on.
  return !writerAlive || entry.modified < startedAt;
}

// The root is depth 0 and folders are entered while depth is below kMaxSweepDepth, so files up to
// four folders down are swept. The entries are collected before any is removed, so deleting does
// not disturb the listing.
int Sweep(int dir, int depth, fs::file_time_type startedAt) {
  int removed = 0;
  for (const FolderEntry& entry : EntriesOf(dir)) {
    if (entry.folder && depth < kMaxSweepDepth) {
      // The folder may have been swapped for a link since it was listed; these flags make the open
      // fail then, and it is skipped.
      FileHandle sub(::openat(dir, entry.name.c_str(), kFolderFlags));
      if (sub) removed += Sweep(sub.get(), depth + 1, startedAt);
    } else if (entry.regular && IsStaleTemporary(entry, startedAt)) {
      if (::unlinkat(dir, entry.name.c_str(), 0) == 0) ++removed;
    }
  }
  return removed;
}

}  // namespace

FileHandle OpenDataFolder(const fs::path& root, const fs::path& relative, FolderAccess access, std::string& error) {
  std::vector<std::string> parts;
  if (!SplitRelative(relative, parts)) {
    error = "the path " + relative.string() + " leaves the data folder";
    return {};
  }
  FileHandle dir = OpenRoot(root, access, error);
  std::string shown;
  for (const std::string& part : parts) {
    if (!dir) return {};
    shown += (shown.empty() ? "" : "/") + part;
    // The parent's handle stays open until the call has returned, then the result replaces it. A
    // failed part leaves dir invalid, which ends the walk on the next round or is returned as it
    // is.
    dir = OpenPart(dir.get(), part, shown, access, error);
  }
  return dir;
}

FileRead ReadDataFile(const fs::path& root, const fs::path& relative, std::size_t maxBytes) {
  std::string name, error;
  FileHandle dir = OpenParent(root, relative, FolderAccess::Existing, name, error);
  if (!dir) {
    FileRead missing;
    // A missing folder on the way counts as a missing file; only an error text makes it a failure.
    missing.status = error.empty() ? FileRead::Status::Missing : FileRead::Status::Failed;
    missing.problem = error;
    return missing;
  }
  return ReadRegularFileAt(dir.get(), name, maxBytes);
}

std::optional<Image> LoadDataPng(const fs::path& root, const fs::path& relative, std::string& error,
                                 fs::file_time_type* modified) {
  FileRead file = ReadDataFile(root, relative, kMaxPngFileBytes);
  // Cleared so that old text in the caller's string cannot make a missing file look like a failed
  // one.
  error.clear();
  if (file.status == FileRead::Status::Missing) return std::nullopt;
  if (!file.ok()) {
    error = file.Describe();
    return std::nullopt;
  }
  // Set before decoding, so the caller gets the time even of a file that turns out to be no valid
  // PNG.
  if (modified) *modified = file.modified;
  return DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()), error);
}

bool WriteDataFile(const fs::path& root, const fs::path& relative, std::string_view bytes, std::string& error) {
  std::string name;
  FileHandle dir = OpenParent(root, relative, FolderAccess::Create, name, error);
  // When the folder cannot be opened, the write is skipped and error already holds the reason.
  return dir && WriteFileAtomicallyAt(dir.get(), name, bytes, error);
}

bool RemoveDataFile(const fs::path& root, const fs::path& relative) {
  std::string name, error;
  FileHandle dir = OpenParent(root, relative, FolderAccess::Existing, name, error);
  if (!dir) {
    if (!error.empty()) Log::Warning("Files: cannot remove " + relative.string() + ": " + error);
    return false;
  }
  struct stat info {};
  if (::fstatat(dir.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;
  if (::unlinkat(dir.get(), name.c_str(), 0) != 0) {
    Log::Warning("Files: cannot remove " + relative.string() + ": " + std::strerror(errno));
    return false;
  }
  // Uses the type read before the unlink: a removed link gives false although it is gone.
  return S_ISREG(info.st_mode);
}

std::vector<FolderEntry> ListDataFolder(const fs::path& root, const fs::path& relative) {
  std::string error;
  FileHandle dir = OpenDataFolder(root, relative, FolderAccess::Existing, error);
  if (!dir) {
    if (!error.empty()) Log::Warning("Files: cannot list " + relative.string() + ": " + error);
    return {};
  }
  return EntriesOf(dir.get());
}

int RemoveStaleTemporaries(const fs::path& root, fs::file_time_type startedAt) {
  std::string error;
  // Opened as Existing, so a sweep before the first write does not create the data folder.
  FileHandle dir = OpenRoot(root, FolderAccess::Existing, error);
  if (!dir) return 0;
  const int removed = Sweep(dir.get(), 0, startedAt);
  if (removed > 0)
    Log::Info("Files: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " of interrupted writes");
  return removed;
}

}  // namespace engine
