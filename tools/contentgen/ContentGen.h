#pragma once

#include <string>

namespace contentgen {

// Which parts to write; the build writes everything, tests may pick a few.
struct ContentParts {
  bool pictures = true;
  int picturesPerCategory = -1;  // -1: all of them
  bool brushes = true;
  bool palettes = true;
  bool stickers = true;
  bool sounds = true;
  bool icons = true;
  bool promotions = true;
  bool contactSheet = true;
};

// Writes the app's content into folder (created as needed):
//   pictures/<category>/<NN>.png, previews/<category>/<NN>.png, brushes/<family>/<k>.png,
//   palettes.json, stickers/<NN>.png, sounds/*.wav, icons/<name>.png, promo/ (the offline ad configuration,
//   the cross-promotion list and its icons), contact_sheet.png.
// The same parts always give the same bytes. Returns false when a file could not be written.
bool GenerateContent(const std::string& folder, const ContentParts& parts = {});

// Removes what GenerateContent writes from folder (and nothing else), so that a new run
// leaves no files of an older one behind.
void RemoveContent(const std::string& folder);

// "00", "01", ... as used in the file names.
std::string TwoDigits(int n);

}  // namespace contentgen
