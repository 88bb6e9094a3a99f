#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  if (!std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream ss;
  if (in) ss << in.rdbuf();
  std::string text = ss.str();
  bool ok = static_cast<bool>(in) || in.eof();
  nlohmann::json doc = ok ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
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
  // Keep the damaged file for inspection and start with defaults.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path aside = path_;
  aside += ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(path_, aside, ec);
  Log::Error("Store: " + path_.filename().string() + " is unreadable; moved aside as " + aside.filename().string() +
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
