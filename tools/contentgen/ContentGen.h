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
  bool contactSheet = true;  // with the review sheets
  // A folder of SVG emoji art (one "<codepoint in hex>.svg" a sticker, its package.json
  // beside them); empty or missing: the stickers come from the emoji font.
  std::string stickerArt;
};

// Writes the app's content into folder (created as needed):
//   pictures/<category>/<NN>.png and pictures/<category>/index.json (name and difficulty of
//   each picture, in file order), previews/<category>/<NN>.png, brushes/<family>/<k>.png,
//   palettes.json, stickers/<NN>.png, sounds/*.wav (the music *.ogg), icons/<name>.png, appicon/192.png and
//   appicon/512.png (the web app's home-screen icons), promo/ (the offline ad
//   configuration, the cross-promotion list and its icons), about.txt (credits),
//   contact_sheet.png and review/*.png (sheets per category, stickers and icons as a child
//   sees them).
// The same parts always give the same bytes. Returns false when a file could not be written.
bool GenerateContent(const std::string& folder, const ContentParts& parts = {});

// Removes what GenerateContent writes from folder (and nothing else), so that a new run
// leaves no files of an older one behind.
void RemoveContent(const std::string& folder);

// The credits for about.txt; stickerSet names the emoji art the stickers came from ("" when
// they came from the emoji font), fromArt how many of them.
std::string AboutText(const std::string& stickerSet, int fromArt);

// What the app keeps, what leaves the device and why it asks for the camera: paragraphs, each under a heading
// line, shown in the grown-ups' corner and quoted in the README.
std::string PrivacyText();

// "00", "01", ... as used in the file names.
std::string TwoDigits(int n);

}  // namespace contentgen
