#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/platform/SafeFiles.h"

namespace engine {

// Files under the data folder, reached one folder at a time from it. Every folder part of a path is opened
// with O_NOFOLLOW | O_DIRECTORY relative to the one above, so no link planted in a folder's place is ever
// followed; such a link (or a file where a folder belongs) is moved aside as "<name>.aside-<stamp>", logged,
// and the folder counts as missing (a write makes it anew). The data folder itself is the one the app was
// given and may be a link of the user's.
// Paths are relative to the data folder; a part that is empty, "." or ".." is refused.

enum class FolderAccess { Existing, Create };

// Opens the folder root/relative (root itself for an empty relative). An invalid handle when it is missing
// (with Existing; error stays empty) or cannot be opened or made (error set).
FileHandle OpenDataFolder(const std::filesystem::path& root, const std::filesystem::path& relative, FolderAccess access,
                          std::string& error);

// Reads the regular file root/relative of at most maxBytes (see ReadRegularFile).
FileRead ReadDataFile(const std::filesystem::path& root, const std::filesystem::path& relative, std::size_t maxBytes);

// Reads and decodes the PNG file root/relative. Nothing with error empty when the file is missing, nothing
// with error set when it cannot be read or decoded. When modified is given, it gets the file's time.
std::optional<Image> LoadDataPng(const std::filesystem::path& root, const std::filesystem::path& relative,
                                 std::string& error, std::filesystem::file_time_type* modified = nullptr);

// Writes root/relative atomically (see WriteFileAtomically), making its folders when needed.
bool WriteDataFile(const std::filesystem::path& root, const std::filesystem::path& relative, std::string_view bytes,
                   std::string& error);

// Removes the file root/relative: a regular file, or a link (never what it points to); never a folder or
// anything else. Returns true when a regular file was removed.
bool RemoveDataFile(const std::filesystem::path& root, const std::filesystem::path& relative);

// One entry of a folder, seen without following links.
struct FolderEntry {
  std::string name;
  bool regular = false;  // a regular file
  bool folder = false;   // a real folder
  std::filesystem::file_time_type modified{};
};

// The entries of the folder root/relative, none when it is missing.
std::vector<FolderEntry> ListDataFolder(const std::filesystem::path& root, const std::filesystem::path& relative);

// Removes the temporary files that interrupted writes left ("<name>.tmp-<pid>", see WriteFileAtomically)
// in root and in the real folders below it, never through a link: those whose writer is gone, because no
// process has its pid any more or because the file was last changed before startedAt. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& root, std::filesystem::file_time_type startedAt);

}  // namespace engine
