#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace engine {

// The packaged content: a folder "assets" found by CM_ASSETS_DIR, else next to the executable, else in the
// build tree above it (the test binaries sit one folder below). Paths are relative to that folder, with '/'.
namespace Resources {

// The content folder in use; empty when none was found.
std::string AssetsDir();
// The full path of a packaged file; empty for a path that leaves the content folder or when there is none.
std::string PathOf(const std::string& relativePath);

// Every PNG of a folder as a texture named by its file stem, in file-name order (digit runs compare as
// numbers, so "2" comes before "10"). Broken files are logged and skipped; a missing folder gives nothing.
std::vector<std::shared_ptr<Texture2D>> LoadAll(const std::string& folder);
// One PNG; the extension may be left out. Nothing (logged) when it is missing or broken.
std::shared_ptr<Texture2D> LoadTexture(const std::string& relativePath);
// A text file (JSON and the like). Nothing (logged) when it cannot be read.
std::optional<std::string> LoadText(const std::string& relativePath);

// A named row of colours from palettes.json.
struct Palette {
  std::string name;
  std::vector<Color> shades;
};
// Reads {"palettes":[{"name":..., "shades":["#RRGGBB", ...]}]}. Broken entries are logged and skipped;
// a broken shade becomes white so the positions of the others stay.
std::vector<Palette> ParsePalettes(const std::string& json);
// The packaged palettes (assets/palettes.json).
std::vector<Palette> LoadPalettes();

// Parses "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(const std::string& text);
// Orders file names with digit runs compared as numbers.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace Resources

}  // namespace engine
