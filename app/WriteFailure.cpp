#include "app/WriteFailure.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

// The writers describe an errno with strerror or std::error_code; both give the same text.
bool Mentions(std::string_view error, int code) {
  return error.find(std::strerror(code)) != std::string_view::npos ||
         error.find(std::error_code(code, std::generic_category()).message()) != std::string_view::npos;
}

}  // namespace

WriteFailure WriteFailureOf(std::string_view error) {
  if (Mentions(error, ENOSPC) || Mentions(error, EFBIG) || Mentions(error, EDQUOT)) return WriteFailure::DeviceFull;
  if (Mentions(error, ENOENT) || Mentions(error, ENOTDIR)) return WriteFailure::FolderMissing;
  return WriteFailure::NotWritable;
}

}  // namespace app
