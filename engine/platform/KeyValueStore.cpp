#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Host.h"

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Opens the temporary file of a save. It is made new, never opened through a link: a link planted
// under its name would otherwise make the save write wherever the link points.
int CreateTemporary(const std::filesystem::path& tmp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), kFlags, 0644);
  return fd;
}

std::string DescribeType(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Moves a damaged file aside under a name no earlier one has, so every damaged file is kept.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& ec) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path base = path;
  base += ".corrupt-" + std::to_string(stamp);
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 10000; ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  ec.clear();
  std::filesystem::rename(path, aside, ec);
  return aside;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead result;
  // No link is followed and a FIFO does not block the open; anything but a regular file is refused.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.status = FileRead::Status::Missing;
    } else if (errno == ELOOP) {
      result.status = FileRead::Status::NotRegular;
      result.problem = "a symbolic link, which is never followed";
    } else {
      result.status = FileRead::Status::Failed;
      result.problem = std::strerror(errno);
    }
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileRead::Status::NotRegular;
    result.problem = DescribeType(info.st_mode);
    ::close(fd);
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.status = FileRead::Status::TooLarge;
    result.problem = std::to_string(info.st_size) + " bytes, over the limit of " + std::to_string(maxBytes);
    ::close(fd);
    return result;
  }
  // One byte more than allowed, in case the file grew since fstat.
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = FileRead::Status::Failed;
      result.problem = std::strerror(errno);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    result.status = FileRead::Status::TooLarge;
    result.problem = "over the limit of " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  bytes.resize(got);
  result.bytes = std::move(bytes);
  return result;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = CreateTemporary(tmp);
  if (fd < 0) {
    error = std::string("cannot create ") + tmp.filename().string() + ": " + std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    error = std::string("cannot write ") + path.filename().string() + ": " + std::strerror(savedErrno ? savedErrno : errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = std::string("cannot replace ") + path.filename().string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is durable only once the folder itself is on disk.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  PersistDataDirectory();
  return true;
}

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) { Load(); }

void KeyValueStore::Load() {
  values_.clear();
  std::error_code ec;
  // A save interrupted by a crash leaves its temporary file behind; the store file itself is whole.
  std::string stale = path_.filename().string() + ".tmp-";
  std::filesystem::path dir = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind(stale, 0) == 0) std::filesystem::remove(entry.path(), ec);
  FileRead file = ReadRegularFile(path_, kMaxStoreBytes);
  if (file.status == FileRead::Status::Missing) return;
  std::string problem = "is unreadable";
  if (file.status == FileRead::Status::Ok) {
    nlohmann::json doc = nlohmann::json::parse(file.bytes, nullptr, false);
    if (doc.is_object()) {
      for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
          auto v = value.get<long long>();
          if (v >= INT32_MIN && v <= INT32_MAX) {
            values_[key] = static_cast<int>(v);
            continue;
          }
        } else if (value.is_string()) {
          values_[key] = value.get<std::string>();
          continue;
        }
        Log::Warning("Store: ignoring the value of '" + key + "', which is neither an integer nor a string");
      }
      return;
    }
  } else if (file.status == FileRead::Status::NotRegular) {
    problem = "is " + file.problem;
  } else if (file.status == FileRead::Status::TooLarge) {
    problem = "is too large (" + file.problem + ")";
  } else {
    problem = "is unreadable (" + file.problem + ")";
  }
  // Keep the damaged file for inspection and start with defaults.
  std::filesystem::path aside = MoveAside(path_, ec);
  Log::Error("Store: " + path_.filename().string() + " " + problem + "; moved aside as " + aside.filename().string() +
             (ec ? " (failed: " + ec.message() + ")" : "") + "; starting with defaults");
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<int, std::string>(value)) return;
  values_[key] = value;
  dirty_ = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == std::variant<int, std::string>(value)) return;
  values_[key] = value;
  dirty_ = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool KeyValueStore::Save() {
  if (path_.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  }
  std::string error;
  if (!WriteFileAtomically(path_, doc.dump(1), error)) {
    Log::Error("Store: save failed, keeping the values in memory: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
