#include "engine/platform/Host.h"
#include "engine/platform/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

namespace {

std::string DescribeType(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// A file-size limit (EFBIG, once SIGXFSZ is ignored) stops a write exactly as a full disk does.
std::string DescribeWriteError(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    return std::string("the device is full (") + std::strerror(error) + ")";
  return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Opens the temporary file of a save. It is made new, never opened through a link: a link planted under its
// name would otherwise make the save write wherever the link points.
int CreateTemporary(int dirFd, const std::string& tmp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(dirFd, tmp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlinkat(dirFd, tmp.c_str(), 0) == 0)
    fd = ::openat(dirFd, tmp.c_str(), kFlags, 0644);
  return fd;
}

}  // namespace

fs::file_time_type ModifiedTimeOf(const struct stat& info) {
  using namespace std::chrono;
  const system_clock::time_point when{
      duration_cast<system_clock::duration>(seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec))};
  // The two clocks differ by a fixed offset; taken from their present moments, as not every standard library
  // has file_clock::from_sys.
  const auto sinceNow = duration_cast<fs::file_time_type::duration>(when - system_clock::now());
  return fs::file_time_type::clock::now() + sinceNow;
}

std::string FileRead::Describe() const {
  switch (status) {
    case Status::Ok: return "read";
    case Status::Missing: return "no such file";
    case Status::NotRegular: return "it is " + problem;
    case Status::TooLarge: return "too large: " + problem;
    case Status::Failed: break;
  }
  return problem;
}

FileRead ReadRegularFileAt(int dirFd, const std::string& name, std::size_t maxBytes, FileLinks links) {
  FileRead result;
  // A FIFO does not block the open; anything but a regular file is refused before a byte is read.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == FileLinks::Refuse ? O_NOFOLLOW : 0);
  FileHandle fd(::openat(dirFd, name.c_str(), flags));
  if (!fd) {
    if (errno == ENOENT) {
      result.status = FileRead::Status::Missing;
    } else if (errno == ELOOP && links == FileLinks::Refuse) {
      result.status = FileRead::Status::NotRegular;
      result.problem = "a symbolic link, which is never followed";
    } else {
      result.status = FileRead::Status::Failed;
      result.problem = std::strerror(errno);
    }
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileRead::Status::NotRegular;
    result.problem = DescribeType(info.st_mode);
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.status = FileRead::Status::TooLarge;
    result.problem = std::to_string(info.st_size) + " bytes, over the limit of " + std::to_string(maxBytes);
    return result;
  }
  result.modified = ModifiedTimeOf(info);
  // One byte more than the size, to see whether the file grew since fstat; a growing file is read on to its
  // end, but never past the limit.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
    }
    ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = FileRead::Status::Failed;
      result.problem = std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) {
    result.status = FileRead::Status::TooLarge;
    result.problem = "over the limit of " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  bytes.resize(got);
  result.bytes = std::move(bytes);
  return result;
}

FileRead ReadRegularFile(const fs::path& path, std::size_t maxBytes, FileLinks links) {
  return ReadRegularFileAt(AT_FDCWD, path.string(), maxBytes, links);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string TemporaryNameOf(const std::string& name) {
  return name + std::string(kTemporaryMark) + std::to_string(::getpid());
}

std::optional<long> TemporaryWriterOf(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const std::string digits = name.substr(mark + kTemporaryMark.size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stol(digits);
}

bool WriteFileAtomicallyAt(int dirFd, const std::string& name, std::string_view bytes, std::string& error) {
  const std::string tmp = TemporaryNameOf(name);
  const std::string shown = fs::path(name).filename().string();
  int fd = CreateTemporary(dirFd, tmp);
  if (fd < 0) {
    error = "cannot create " + fs::path(tmp).filename().string() + ": " + DescribeWriteError(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = ok ? 0 : errno;
  // A full disk often shows only when the file is closed.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    error = "cannot write " + shown + ": " + DescribeWriteError(savedErrno);
    ::unlinkat(dirFd, tmp.c_str(), 0);
    return false;
  }
  if (::renameat(dirFd, tmp.c_str(), dirFd, name.c_str()) != 0) {
    error = "cannot replace " + shown + ": " + DescribeWriteError(errno);
    ::unlinkat(dirFd, tmp.c_str(), 0);
    return false;
  }
  // The rename is durable only once the folder itself is on disk.
  if (dirFd != AT_FDCWD) {
    ::fsync(dirFd);
  } else {
    const fs::path parent = fs::path(name).has_parent_path() ? fs::path(name).parent_path() : fs::path(".");
    FileHandle dir(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
  }
  // In a browser page the data folder is copied into the page's storage after every atomic write.
  PersistDataDirectory();
  return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
  return WriteFileAtomicallyAt(AT_FDCWD, path.string(), bytes, error);
}

std::string MoveAsideAt(int dirFd, const std::string& name, std::string_view label, std::string& error) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::string base = name + "." + std::string(label) + "-" + std::to_string(stamp);
  for (int n = 1; n < 10000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat taken {};
    if (::fstatat(dirFd, aside.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (::renameat(dirFd, name.c_str(), dirFd, aside.c_str()) == 0) return aside;
    error = std::strerror(errno);
    return {};
  }
  error = "no free name to move it aside";
  return {};
}

fs::path MoveAside(const fs::path& path, std::string_view label, std::string& error) {
  return MoveAsideAt(AT_FDCWD, path.string(), label, error);
}

}  // namespace engine
