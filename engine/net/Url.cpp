/*
 * Judges URLs by their text and scheme, makes them fit for a log line, and converts between file
 * URLs and local paths. UrlRefusal is the full check: it runs UrlTextProblem first, then sorts by
 * UrlScheme, and for a file URL also needs FileUrlPath to succeed. Both checks answer with a
 * reason, so an empty string means accepted. Nothing here keeps state between calls.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {
namespace {

// Digits, plus, minus and dot count only after the first character, so "h2:" has a scheme and
// "2h:" has none. The cast is needed because the cctype functions are undefined for negative char
// values.
bool IsSchemeChar(char c, bool first) {
  unsigned char u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only text is lowered, so prefix must be given in lower case or it cannot match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Decodes one UTF-8 sequence at text[at]; returns its length and sets cp, or 0 when it is invalid
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& cp) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length;
  // The range allowed for the second byte, narrowed below for four lead bytes. After E0 it starts
  // at A0, since E0 80 80 would be an overlong form; after ED it ends at 9F, since ED A0 80 would
  // be the surrogate U+D800. F0 and F4 get the same treatment for overlong forms and for values
  // past U+10FFFF.
  unsigned char low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    cp = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    cp = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; testing this first keeps the loop from
  // reading past the view.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char c = byte(at + i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xbf)) return 0;
    // Each continuation byte adds six bits: E2 80 8B goes from 0x2 to 0x80 to 0x200B.
    cp = (cp << 6) | (c & 0x3f);
  }
  return length;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f); }

// Tab and line breaks are missing here because IsControl covers them.
bool IsSpace(char32_t cp) {
  return cp == 0x20 || cp == 0xa0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200a) || cp == 0x2028 ||
         cp == 0x2029 || cp == 0x202f || cp == 0x205f || cp == 0x3000;
}

bool IsBidiControl(char32_t cp) {
  return cp == 0x061c || cp == 0x200e || cp == 0x200f || (cp >= 0x202a && cp <= 0x202e) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

// Format characters (general category Cf) and the other default-ignorable code points: a URL holding one
// looks like one without it, yet names something else.
bool IsInvisible(char32_t cp) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kInvisible[] = {
      {0x00ad, 0x00ad},   {0x034f, 0x034f},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
      {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x115f, 0x1160},   {0x17b4, 0x17b5},
      {0x180b, 0x180f},   {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x206f},   {0x3164, 0x3164},
      {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},   {0xffa0, 0xffa0},   {0xfff0, 0xfffb},   {0x110bd, 0x110bd},
      {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
  };
  for (const Range& range : kInvisible)
    if (cp >= range.first && cp <= range.last) return true;
  return false;
}

}  // namespace

std::string UrlTextProblem(std::string_view url) {
  for (std::size_t at = 0; at < url.size();) {
    char32_t cp = 0;
    std::size_t length = DecodeUtf8(url, at, cp);
    if (length == 0) return "URL is not valid UTF-8";
    if (IsControl(cp)) return "URL contains a control character";
    if (IsSpace(cp)) return "URL contains a space";
    // These code points are in IsInvisible's table as well, so this test has to come first for the
    // more exact reason to be given.
    if (IsBidiControl(cp)) return "URL contains a bidirectional control character";
    if (IsInvisible(cp)) return "URL contains an invisible character";
    at += length;
  }
  return {};
}

std::string UrlRefusal(std::string_view url, UrlOrigin origin, bool allowHttp) {
  if (url.empty()) return "empty URL";
  if (std::string problem = UrlTextProblem(url); !problem.empty()) return problem;
  std::string scheme = UrlScheme(url);
  if (scheme.empty()) return "URL without a scheme";
  if (scheme == "https") return {};
  if (scheme == "http") return allowHttp ? std::string() : "plain http is not allowed, only https";
  if (scheme == "file") {
    // The origin is tested before the path, so downloaded data gets the same answer whether or not
    // the path is well formed.
    if (origin != UrlOrigin::OwnSettings) return "a file URL from downloaded data is not allowed";
    if (!FileUrlPath(url)) return "not a local file URL";
    return {};
  }
  return "URL scheme \"" + scheme + "\" is not allowed";
}

std::string UrlForLog(std::string_view url, std::size_t maxBytes) {
  static const char* kHex = "0123456789ABCDEF";
  std::string shown;
  // maxBytes counts bytes of the URL, not of the result: an encoded byte takes three characters,
  // so 200 bytes can become 600 plus the dots. A percent sign already in the URL is kept as it is,
  // so the result is for reading and not for decoding.
  for (std::size_t i = 0; i < url.size() && i < maxBytes; ++i) {
    unsigned char u = static_cast<unsigned char>(url[i]);
    if (u > 0x20 && u < 0x7f) {
      shown += static_cast<char>(u);
    } else {
      shown += '%';
      shown += kHex[u >> 4];
      shown += kHex[u & 15];
    }
  }
  if (url.size() > maxBytes) shown += "...";
  return shown;
}

std::string UrlScheme(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    // A colon further on does not make a scheme: in "a/b:c" the slash ends the search with an
    // empty result.
    if (!IsSchemeChar(url[i], i == 0)) return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  }
  return scheme;
}

std::optional<std::string> FileUrlPath(std::string_view url) {
  if (UrlScheme(url) != "file" || url.find('\0') != std::string_view::npos) return std::nullopt;
  // Skips "file:", which UrlScheme has just found in some mix of cases.
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // Only the local host: a file URL naming another machine is no local file.
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;
  }
  if (!rest.starts_with('/')) return std::nullopt;
  // A query or fragment has no meaning for a local file.
  if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;

  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '%') {
      // Both digits must lie inside the text, so a path ending in "%4" is refused. The second
      // digit is read only when the first is valid.
      int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
      int lo = hi >= 0 ? HexValue(rest[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      char decoded = static_cast<char>(hi * 16 + lo);
      if (decoded == '\0') return std::nullopt;
      path += decoded;
      // Skips the two digits, and the loop steps over the percent sign. Decoding happens once:
      // "%2541" gives "%41", not "A".
      i += 2;
    } else {
      path += c;
    }
  }
  return path;
}

std::string MakeFileUrl(std::string_view absolutePath) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (char c : absolutePath) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 15];
    }
  }
  return url;
}

}  // namespace engine
