#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a URL came from decides what it may reach: our own settings may name local files,
// URLs found inside downloaded data may not.
enum class UrlOrigin { OwnSettings, Downloaded };

// Returns the URL's scheme in lower case ("https"), or an empty string when it has none.
std::string UrlScheme(std::string_view url);
// Returns the local path of a "file:" URL ("file:///a/b", "file://localhost/a/b", "file:/a/b"),
// percent-decoded; nothing when the URL is no local absolute file URL.
std::optional<std::string> FileUrlPath(std::string_view url);
// Returns the "file://" URL of an absolute path, percent-encoding what a URL cannot hold.
std::string MakeFileUrl(std::string_view absolutePath);

}  // namespace engine
