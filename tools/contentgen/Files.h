#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// Writes bytes to path, replacing what was there. Returns false (and logs) when the file cannot be written,
// a full disk included.
bool WriteFile(const std::vector<std::uint8_t>& bytes, const std::string& path);

}  // namespace contentgen
