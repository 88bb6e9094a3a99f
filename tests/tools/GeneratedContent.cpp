#include "tools/GeneratedContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "contentgen/ContentGen.h"

namespace contentgen::testing {

namespace fs = std::filesystem;

FreshContent::FreshContent(const std::string& name) {
  folder = fs::temp_directory_path() / ("cm-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
}

FreshContent::~FreshContent() {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

ContentParts BuildParts() {
  ContentParts parts;
  parts.stickerArt = CM_EMOJI_ART_DIR;
  return parts;
}

const fs::path& ContentFolder() {
  static const fs::path built = fs::path(CM_BINARY_DIR) / "assets";
  if (fs::exists(built / "contact_sheet.png")) return built;
  static FreshContent fresh("content");
  static const bool ok = GenerateContent(fresh.folder.string(), BuildParts());
  EXPECT_TRUE(ok) << "generation into " << fresh.folder << " reported a failure";
  return fresh.folder;
}

Image ReadPng(const fs::path& path) {
  std::optional<Image> image = LoadPng(path.string());
  EXPECT_TRUE(image.has_value()) << "cannot read " << path;
  return image.value_or(Image{});
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> ListFiles(const fs::path& root) {
  std::vector<fs::path> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<bool> BinarisedLines(const Image& image) {
  std::vector<bool> lines(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = image.pixels[i * 4 + 3] >= 77;
  return lines;
}

}  // namespace contentgen::testing
