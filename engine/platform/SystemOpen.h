#pragma once

#include <filesystem>
#include <string>

namespace engine {

// How a picture was handed to the system for printing.
enum class PrintRoute {
  Printer,     // queued with the print spooler (lp)
  Viewer,      // no print spooler: opened in the desktop's picture viewer, which prints
  Downloaded,  // in the browser: offered as a download, which the device prints
  Failed,      // neither could be started, or the file is not a regular file
};

// Hands a file to the printer: `lp -- FILE` when lp is on the PATH (a CUPS system), otherwise the desktop's
// viewer through xdg-open. Both run without a shell, with the path as one argument; a link, a folder or a
// missing file is refused. Logged either way. In the browser the page offers the file as a download.
PrintRoute PrintFile(const std::filesystem::path& file);

// Opens a folder in the desktop's file manager (xdg-open, without a shell). False (logged) when the path is
// not a real folder or the handler could not be started.
bool ShowFolder(const std::filesystem::path& folder);

// The full path of an executable named name in a folder of the PATH, or empty.
std::filesystem::path FindOnPath(const std::string& name);

}  // namespace engine
