// colour-meadow-content OUTPUT_FOLDER [EMOJI_ART_FOLDER]: writes the app's pictures, brushes,
// palettes, stickers, sounds and icons into OUTPUT_FOLDER, the stickers from the SVG emoji art
// in EMOJI_ART_FOLDER (without it, or when it is missing, from the emoji font).
#include <chrono>
#include <iostream>

#include "contentgen/ContentGen.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: colour-meadow-content OUTPUT_FOLDER [EMOJI_ART_FOLDER]\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  contentgen::ContentParts parts;
  if (argc == 3) parts.stickerArt = argv[2];
  contentgen::RemoveContent(argv[1]);
  const bool ok = contentgen::GenerateContent(argv[1], parts);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << "Content: " << (ok ? "wrote " : "FAILED writing ") << argv[1] << " in " << seconds << " s\n";
  return ok ? 0 : 1;
}
