#include "contentgen/Files.h"

#include <cstdio>

#include "contentgen/Log.h"

namespace contentgen {

bool WriteFile(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    LogError("cannot write " + path);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A full disk may only show when the buffered bytes are flushed at the close.
  if (std::fclose(file) != 0 || !written) {
    LogError("cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace contentgen
