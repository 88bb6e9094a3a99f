#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a URL came from decides what it may reach: our own settings may name local files,
// URLs found inside downloaded data may not.
enum class UrlOrigin { OwnSettings, Downloaded };

// Returns why the URL's text is refused, or an empty string. Refused: ASCII and C1 control characters, spaces
// of any kind, bytes that are no valid UTF-8, bidirectional controls (which make a link read as something
// other than what it opens), and every other invisible character: format characters (zero-width space, byte
// order mark, soft hyphen, ...) and the rest of Unicode's default-ignorable code points.
std::string UrlTextProblem(std::string_view url);
// Returns why a URL may not be fetched, or an empty string: https always, http only when allowHttp, a local
// file only when our own settings name it, nothing else.
std::string UrlRefusal(std::string_view url, UrlOrigin origin, bool allowHttp);
// Returns the URL as it may be shown in a log line: at most maxBytes, and every byte outside printable
// ASCII percent-encoded, so a hostile URL cannot write control sequences to a terminal.
std::string UrlForLog(std::string_view url, std::size_t maxBytes = 200);

// Returns the URL's scheme in lower case ("https"), or an empty string when it has none.
std::string UrlScheme(std::string_view url);
// Returns the local path of a "file:" URL ("file:///a/b", "file://localhost/a/b", "file:/a/b"),
// percent-decoded; nothing when the URL is no local absolute file URL or holds a NUL byte, raw or encoded
// (a path ends at its first NUL, so the file opened would not be the one named).
std::optional<std::string> FileUrlPath(std::string_view url);
// Returns the "file://" URL of an absolute path, percent-encoding what a URL cannot hold.
std::string MakeFileUrl(std::string_view absolutePath);

}  // namespace engine
