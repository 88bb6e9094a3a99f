#pragma once

#include <string>
#include <string_view>

namespace app {

// Why a file could not be written, as far as a grown-up can act on it.
enum class WriteFailure {
  FolderMissing,  // the folder (or one above it) is not there
  DeviceFull,     // no space left, or a file-size limit reached
  NotWritable,    // a read-only device, a folder without write permission, or any other refusal
};

// The cause behind an error text of the file writers (they end with the system's description of the error).
WriteFailure WriteFailureOf(std::string_view error);

}  // namespace app
