#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "contentgen/ContentGen.h"
#include "contentgen/Image.h"

namespace contentgen::testing {

// The asset folder that the build wrote next to the app. Tests of the files read it, so a
// test process need not generate anything; when the build has not written it (a test binary
// built on its own), the content is generated into a temporary folder instead, once per
// process, and removed at exit.
const std::filesystem::path& ContentFolder();

// Everything, as the build generates it: with the emoji art that the build fetched.
ContentParts BuildParts();

// Generates into a fresh temporary folder, removed when the returned object goes away.
struct FreshContent {
  explicit FreshContent(const std::string& name);
  ~FreshContent();
  FreshContent(const FreshContent&) = delete;
  FreshContent& operator=(const FreshContent&) = delete;
  std::filesystem::path folder;
};

// The image at path; fails the current test when it cannot be read.
Image ReadPng(const std::filesystem::path& path);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// A decoded sound: 16-bit samples, channels interleaved.
struct Sound {
  int channels = 0, rate = 0;
  std::vector<std::int16_t> samples;
};

// An Ogg Vorbis file's bytes decoded with vorbisfile; fails the current test when they do not decode.
Sound DecodeOgg(const std::vector<std::uint8_t>& bytes);

// Every regular file below root, as paths relative to it, sorted.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& root);

// The alpha channel as the app's mask sees it: true where a byte above 0.3 (77 or more)
// becomes line.
std::vector<bool> BinarisedLines(const Image& image);

}  // namespace contentgen::testing
