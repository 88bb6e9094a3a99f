#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "paint/photo/PhotoToPage.h"

namespace app {

// One page made from a photo.
struct MyPage {
  std::string file;  // "00.png", "01.png", ... in the pages folder
  int regions = 0;
  std::string level;  // "easy", "medium" or "detailed"
};

// The pages made from photos, laid out in the data folder like a packaged group: "pages/NN.png" the line
// drawing, "pages/previews/NN.png" its 256² preview, "pages/index.json" the list. Every file is written
// atomically and reached folder by folder from the data folder, never through a link; the index is written
// last, so a page is either listed whole or not at all.
class MyPages {
public:
  static constexpr const char* kFolder = "pages";
  static constexpr int kPreviewSide = 256;

  explicit MyPages(std::filesystem::path dataFolder);

  // Keeps a page under the next free number; returns its entry, or nothing with error set (the pages kept
  // before stay as they were).
  std::optional<MyPage> Add(const paint::PhotoPage& page, paint::PageLevel level, std::string& error);
  // The pages listed in the index whose drawing is there, in the order they were made.
  std::vector<MyPage> List() const;
  // A page's line drawing or preview; nothing (logged) when it cannot be read.
  std::optional<engine::Image> LoadDrawing(const MyPage& page) const;
  std::optional<engine::Image> LoadPreview(const MyPage& page) const;
  // Removes a page, its preview and its index entry. Returns false when there was no such page.
  bool Delete(const std::string& file);

private:
  std::filesystem::path dataFolder_;
};

}  // namespace app
