/*
 * Loads textures, text and colour palettes from one content folder. LoadAll, LoadTexture and
 * LoadText all pass their relative path through PathOf, which refuses paths that could leave the
 * folder and asks AssetsDir for the root on each call. Palettes go from LoadText to ParsePalettes,
 * which reads each shade with ParseHexColor. A file that is missing or broken is logged and gives
 * a null or empty result, or is skipped in a list.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/platform/SafeFiles.h"

namespace engine::Resources {

namespace fs = std::filesystem;

namespace {

// Folders tried above the executable: its own (the app), then the build tree (tests live one level down).
constexpr int kLevelsAboveExecutable = 2;
// The largest text file of the content (palettes, lists) is a few KiB.
constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

// The cast matters: a byte of a UTF-8 name can be a negative char, for which isdigit is undefined.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::shared_ptr<Texture2D> TextureFromFile(const fs::path& file, std::string& error) {
  std::optional<Image> image = LoadPng(file.string(), error);
  if (!image) return nullptr;
  // Four bytes per pixel, so a 3 by 2 image must hold 24. The cast widens width first, keeping the
  // product out of int range trouble.
  if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) {
    error = "unexpected pixel data size";
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(std::move(*image));
  texture->name = file.stem().string();
  texture->Apply();
  return texture;
}

}  // namespace

// Tries the environment variable, then the folders from the executable upwards, then the working
// directory. A variable that is set wins even when it names no folder: that is logged, and loads
// then fail instead of using another folder.
std::string AssetsDir() {
  if (const char* env = std::getenv("CM_ASSETS_DIR"); env && *env) {
    std::error_code ec;
    if (!fs::is_directory(env, ec)) Log::Warning(std::string("Resources: CM_ASSETS_DIR is no folder: ") + env);
    return env;
  }
  std::error_code ec;
  // On Linux this link names the running executable; if it cannot be read, the search goes on with
  // the working directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    // For /build/bin/tests/app this looks in /build/bin/tests, /build/bin and /build.
    for (int level = 0; level <= kLevelsAboveExecutable && !dir.empty(); ++level) {
      if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
      // The root is its own parent, so climbing further would only test it again.
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  if (fs::is_directory("assets", ec)) return fs::absolute("assets", ec).string();
  return {};
}

std::string PathOf(const std::string& relativePath) {
  fs::path rel(relativePath);
  // The path is checked part by part, so "a/../b" is refused while a file named "a..b" passes.
  if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; })) {
    Log::Warning("Resources: refused the path " + relativePath);
    return {};
  }
  std::string root = AssetsDir();
  if (root.empty()) {
    Log::Warning("Resources: no content folder found (set CM_ASSETS_DIR)");
    return {};
  }
  return (fs::path(root) / rel).string();
}

// Orders names as people count: "tile2" comes before "tile10". Runs of digits are compared by
// value, everything else byte by byte.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      size_t zi = i, zj = j;  // skip leading zeros
      while (zi + 1 < ei && a[zi] == '0') ++zi;
      while (zj + 1 < ej && b[zj] == '0') ++zj;
      // Without leading zeros the longer run is the larger number, so 2 sorts before 10. Nothing
      // is converted to an integer, so no run is too long.
      if (ei - zi != ej - zj) return ei - zi < ej - zj;
      // The runs are equally long here, so their text order is also their numeric order.
      int c = a.compare(zi, ei - zi, b, zj, ej - zj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // One name ran out first, and the shorter remainder sorts first: "tile" before "tile1".
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  // Without this, "tile01" and "tile1" would count as equal and std::sort could leave them in
  // either order.
  return a < b;  // equal up to leading zeros: any fixed order
}

// Only PNG files directly in the folder are taken, with the extension in any letter case;
// subfolders are not entered.
std::vector<std::shared_ptr<Texture2D>> LoadAll(const std::string& folder) {
  std::vector<std::shared_ptr<Texture2D>> out;
  std::string dir = PathOf(folder);
  if (dir.empty()) return out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    Log::Warning("Resources: no folder " + folder);
    return out;
  }
  std::vector<fs::path> files;
  // The error_code forms keep a listing failure from throwing; the files found before it are still
  // loaded.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && Lower(it->path().extension().string()) == ".png") files.push_back(it->path());
  if (ec) Log::Warning("Resources: cannot list " + folder + ": " + ec.message());
  // A directory is listed in no particular order, so sorting is what keeps each texture's index
  // the same between runs.
  std::sort(files.begin(), files.end(),
            [](const fs::path& x, const fs::path& y) { return NaturalLess(x.filename().string(), y.filename().string()); });
  // A picture that fails to load leaves no gap, so the ones after it move down an index.
  for (const auto& file : files) {
    std::string error;
    if (auto texture = TextureFromFile(file, error))
      out.push_back(std::move(texture));
    else
      Log::Warning("Resources: skipped " + folder + "/" + file.filename().string() + ": " + error);
  }
  return out;
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& relativePath) {
  std::string path = PathOf(relativePath);
  if (path.empty()) return nullptr;
  // "icons/star" becomes "icons/star.png", but "icons/v1.2" already counts as having an extension
  // and stays as it is.
  if (fs::path(path).extension().empty()) path += ".png";
  std::string error;
  std::shared_ptr<Texture2D> texture = TextureFromFile(path, error);
  if (!texture) Log::Warning("Resources: cannot load " + relativePath + ": " + error);
  return texture;
}

std::optional<std::string> LoadText(const std::string& relativePath) {
  std::string path = PathOf(relativePath);
  if (path.empty()) return std::nullopt;
  // Content is ours, but a FIFO or a device in its place must not hang or fill the app.
  FileRead file = ReadRegularFile(path, kMaxTextBytes, FileLinks::Follow);
  if (!file.ok()) {
    Log::Warning("Resources: cannot read " + relativePath + " (" + file.Describe() + ")");
    return std::nullopt;
  }
  return std::move(file.bytes);
}

// Accepts # followed by six hex digits, or eight with alpha, in either letter case.
std::optional<Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after position k. Seven characters give k = 0, 2 and 4, so the
  // fourth byte keeps its 255 and the colour is opaque.
  for (size_t k = 0; k + 1 < text.size(); k += 2) {
    int value = 0;
    for (size_t d = 1; d <= 2; ++d) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k + d])));
      int digit = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      // For "1f" this gives 1, then 1 * 16 + 15 = 31.
      value = value * 16 + digit;
    }
    bytes[k / 2] = static_cast<std::uint8_t>(value);
  }
  return ToColor(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::vector<Palette> ParsePalettes(const std::string& text) {
  std::vector<Palette> out;
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("palettes") || !doc["palettes"].is_array()) {
    Log::Warning("Resources: palettes.json has no \"palettes\" list");
    return out;
  }
  int index = 0;
  for (const auto& entry : doc["palettes"]) {
    if (!entry.is_object() || !entry.contains("shades") || !entry["shades"].is_array()) {
      // Skipped entries are counted too, so the number in a warning is the entry's position in the
      // list, from 0.
      Log::Warning("Resources: palette " + std::to_string(index++) + " has no shades; skipped");
      continue;
    }
    Palette palette;
    if (entry.contains("name") && entry["name"].is_string()) palette.name = entry["name"].get<std::string>();
    // A broken shade becomes white instead of being dropped, so the shades after it keep their
    // positions.
    for (const auto& shade : entry["shades"]) {
      std::optional<Color> color = shade.is_string() ? ParseHexColor(shade.get<std::string>()) : std::nullopt;
      if (!color) Log::Warning("Resources: palette " + std::to_string(index) + " has a broken shade " + shade.dump());
      palette.shades.push_back(color.value_or(Color::White()));
    }
    out.push_back(std::move(palette));
    ++index;
  }
  return out;
}

// An unreadable file and a file without usable palettes both give an empty list, so callers must
// cope with none.
std::vector<Palette> LoadPalettes() {
  std::optional<std::string> text = LoadText("palettes.json");
  return text ? ParsePalettes(*text) : std::vector<Palette>{};
}

}  // namespace engine::Resources
