/*
 * Gives tests the generated assets and ways to read them back as pixels, bytes, samples or file
 * names. The folder is the build's own when its contact sheet exists; otherwise content is
 * generated once per process, into a static object whose destructor deletes it. A file that cannot
 * be opened or decoded is recorded as a non-fatal failure and yields an empty or partial value, so
 * callers must check sizes before indexing.
 */
#include "tools/GeneratedContent.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "contentgen/ContentGen.h"

namespace contentgen::testing {

namespace fs = std::filesystem;

FreshContent::FreshContent(const std::string& name) {
  folder = fs::temp_directory_path() / ("cm-" + name + "-" + std::to_string(getpid()));
  // An earlier process with the same id may have left files here, which would pass for fresh
  // content.
  fs::remove_all(folder);
}

FreshContent::~FreshContent() {
  // With an error code a failed removal does not throw; an exception leaving a destructor would
  // end the process.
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
  // Generation runs once, but this check runs on each call that gets here, so a failed generation
  // fails every test that uses its folder.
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

namespace {

struct MemoryFile {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  // Clamped to what is left: with 10 bytes and at = 8, a request for 2048 copies 2. At the end it
  // copies 0, which vorbisfile takes as the end of the stream.
  const std::size_t n = std::min(size * count, file->bytes.size() - file->at);
  std::copy_n(file->bytes.begin() + static_cast<std::ptrdiff_t>(file->at), n, static_cast<std::uint8_t*>(out));
  file->at += n;
  return size ? n / size : 0;
}

}  // namespace

Sound DecodeOgg(const std::vector<std::uint8_t>& bytes) {
  MemoryFile file{bytes};
  // Without seek callbacks vorbisfile reads the stream straight through, as a player would.
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  Sound sound;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
    ADD_FAILURE() << "not an Ogg Vorbis stream";
    return sound;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  sound.channels = info->channels;
  sound.rate = static_cast<int>(info->rate);
  char buffer[8192];
  int section = 0;
  for (;;) {
    // The arguments ask for little-endian, 2-byte, signed samples. The result counts bytes over
    // all channels, hence n / 2 below: 4096 bytes are 2048 samples.
    const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n < 0) ADD_FAILURE() << "a damaged Vorbis packet";
    if (n <= 0) break;
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    sound.samples.insert(sound.samples.end(), samples, samples + n / 2);
  }
  ov_clear(&vf);
  return sound;
}

std::vector<fs::path> ListFiles(const fs::path& root) {
  std::vector<fs::path> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  // Directory iteration has no specified order, so two listings compare reliably only once sorted.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<bool> BinarisedLines(const Image& image) {
  std::vector<bool> lines(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = image.pixels[i * 4 + 3] >= 77;
  return lines;
}

}  // namespace contentgen::testing
