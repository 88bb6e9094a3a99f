#include "app/MyPages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Host.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxIndexBytes = 1u << 20;
constexpr const char* kIndex = "index.json";
constexpr const char* kPreviews = "previews";

// A page's file is a number of at least two digits and ".png", nothing else: never a path.
std::optional<int> NumberOf(const std::string& file) {
  if (file.size() < 6 || file.size() > 12 || !file.ends_with(".png")) return std::nullopt;
  const std::string digits = file.substr(0, file.size() - 4);
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::stoi(digits);
}

std::string FileOf(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.png", number);
  return name;
}

fs::path InFolder(const std::string& file) { return fs::path(MyPages::kFolder) / file; }
fs::path InPreviews(const std::string& file) { return fs::path(MyPages::kFolder) / kPreviews / file; }

std::string_view View(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The drawing in small for the list of pages, as the packaged previews are: grey lines on white, darkened
// a little so that they stay visible at a quarter of their width.
engine::Image PreviewOf(const engine::Image& lines) {
  engine::Image preview = ShrinkToFit(lines, MyPages::kPreviewSide);
  for (std::size_t i = 0; i + 3 < preview.rgba.size(); i += 4) {
    const float a = std::min(1.0f, preview.rgba[i + 3] / 255.0f * 1.5f);
    const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - a)));
    preview.rgba[i] = preview.rgba[i + 1] = preview.rgba[i + 2] = v;
    preview.rgba[i + 3] = 255;
  }
  return preview;
}

struct Index {
  std::vector<MyPage> pages;
  bool readable = true;  // false when the file was there but damaged
};

Index ReadIndex(const fs::path& dataFolder) {
  Index index;
  const engine::FileRead read = engine::ReadDataFile(dataFolder, InFolder(kIndex), kMaxIndexBytes);
  if (read.status == engine::FileRead::Status::Missing) return index;
  std::optional<nlohmann::json> parsed;
  if (read.ok()) parsed = engine::ParseJsonObject(read.bytes, "Pages: index.json", kMaxIndexBytes);
  const nlohmann::json json = parsed.value_or(nlohmann::json());
  if (!parsed || !json.contains("pictures") || !json["pictures"].is_array()) {
    engine::Log::Warning("Pages: the index cannot be read (" + (read.ok() ? std::string("damaged") : read.Describe()) +
                         "); the pages are listed from their files");
    index.readable = false;
    return index;
  }
  std::set<std::string> seen;
  for (const nlohmann::json& entry : json.at("pictures")) {
    if (!entry.is_object()) continue;
    MyPage page;
    page.file = entry.value("file", "");
    const auto regions = entry.find("regions");
    page.regions = regions != entry.end() && regions->is_number_integer() ? regions->get<int>() : 0;
    const auto level = entry.find("difficulty");
    page.level = level != entry.end() && level->is_string() ? level->get<std::string>() : "";
    if (!paint::ParsePageLevel(page.level)) page.level.clear();
    if (NumberOf(page.file) && seen.insert(page.file).second) index.pages.push_back(std::move(page));
  }
  return index;
}

bool WriteIndex(const fs::path& dataFolder, const std::vector<MyPage>& pages, std::string& error) {
  nlohmann::json list = nlohmann::json::array();
  for (const MyPage& page : pages)
    list.push_back({{"file", page.file}, {"difficulty", page.level}, {"regions", page.regions}});
  const nlohmann::json index = {{"name", "my pages"}, {"pictures", list}};
  return engine::WriteDataFile(dataFolder, InFolder(kIndex), index.dump(2) + "\n", error);
}

// The drawings in the folder by number, regular files only.
std::set<int> DrawingsThere(const fs::path& dataFolder) {
  std::set<int> numbers;
  for (const engine::FolderEntry& entry : engine::ListDataFolder(dataFolder, MyPages::kFolder))
    if (auto number = NumberOf(entry.name); number && entry.regular) numbers.insert(*number);
  return numbers;
}

// The index's pages whose drawing is among there; with a damaged index, every drawing there (level unknown).
// keepDamaged moves a damaged index aside first, before a new one replaces it.
std::vector<MyPage> PagesThere(const fs::path& dataFolder, const std::set<int>& there, bool keepDamaged = false) {
  const Index index = ReadIndex(dataFolder);
  if (!index.readable && keepDamaged) {
    std::string error;
    engine::FileHandle folder = engine::OpenDataFolder(dataFolder, MyPages::kFolder, engine::FolderAccess::Existing, error);
    if (folder) engine::MoveAsideAt(folder.get(), kIndex, "damaged", error);
  }
  std::vector<MyPage> pages;
  if (!index.readable) {
    for (int number : there) pages.push_back({FileOf(number), 0, ""});
    return pages;
  }
  for (const MyPage& page : index.pages)
    if (there.count(*NumberOf(page.file))) pages.push_back(page);
  return pages;
}

}  // namespace

MyPages::MyPages(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::optional<MyPage> MyPages::Add(const paint::PhotoPage& page, paint::PageLevel level, std::string& error) {
  if (page.lines.Empty()) {
    error = "the page is empty";
    return std::nullopt;
  }
  const std::set<int> there = DrawingsThere(dataFolder_);
  std::vector<MyPage> pages = PagesThere(dataFolder_, there, true);
  // Past every number in use, listed or not, so no file is ever overwritten: every listed page is among there.
  int next = there.empty() ? 0 : *there.rbegin() + 1;
  for (const engine::FolderEntry& entry : engine::ListDataFolder(dataFolder_, fs::path(kFolder) / kPreviews))
    if (auto number = NumberOf(entry.name)) next = std::max(next, *number + 1);
  const MyPage added{FileOf(next), page.regions, std::string(paint::NameOf(level))};

  auto drawing = engine::EncodePng(page.lines, error);
  auto preview = drawing ? engine::EncodePng(PreviewOf(page.lines), error) : std::nullopt;
  if (!drawing || !preview) return std::nullopt;
  // The drawing and its preview first, the index last: a page is listed only once both are whole.
  if (!engine::WriteDataFile(dataFolder_, InFolder(added.file), View(*drawing), error)) return std::nullopt;
  pages.push_back(added);
  if (!engine::WriteDataFile(dataFolder_, InPreviews(added.file), View(*preview), error) ||
      !WriteIndex(dataFolder_, pages, error)) {
    engine::RemoveDataFile(dataFolder_, InFolder(added.file));
    engine::RemoveDataFile(dataFolder_, InPreviews(added.file));
    return std::nullopt;
  }
  engine::PersistDataDirectory();
  engine::Log::Info("Pages: kept " + added.file + " (" + added.level + ", " + std::to_string(added.regions) + " regions)");
  return added;
}

std::vector<MyPage> MyPages::List() const { return PagesThere(dataFolder_, DrawingsThere(dataFolder_)); }

std::optional<engine::Image> MyPages::LoadDrawing(const MyPage& page) const {
  if (!NumberOf(page.file)) return std::nullopt;
  std::string error;
  auto image = engine::LoadDataPng(dataFolder_, InFolder(page.file), error);
  if (!image) engine::Log::Warning("Pages: " + page.file + " cannot be read: " + (error.empty() ? "no such file" : error));
  return image;
}

std::optional<engine::Image> MyPages::LoadPreview(const MyPage& page) const {
  if (!NumberOf(page.file)) return std::nullopt;
  std::string error;
  if (auto image = engine::LoadDataPng(dataFolder_, InPreviews(page.file), error)) return image;
  // A preview that went missing is made again from the drawing.
  auto drawing = LoadDrawing(page);
  if (!drawing) return std::nullopt;
  engine::Image preview = PreviewOf(*drawing);
  if (auto bytes = engine::EncodePng(preview, error))
    engine::WriteDataFile(dataFolder_, InPreviews(page.file), View(*bytes), error);
  return preview;
}

bool MyPages::Delete(const std::string& file) {
  if (!NumberOf(file)) return false;
  std::vector<MyPage> pages = PagesThere(dataFolder_, DrawingsThere(dataFolder_), true);
  const auto at = std::find_if(pages.begin(), pages.end(), [&](const MyPage& page) { return page.file == file; });
  if (at == pages.end()) return false;
  pages.erase(at);
  // The index first: a kill after it leaves an unlisted file, never a listed page without its drawing.
  std::string error;
  if (!WriteIndex(dataFolder_, pages, error)) {
    engine::Log::Warning("Pages: " + file + " is kept, the index cannot be written: " + error);
    return false;
  }
  engine::RemoveDataFile(dataFolder_, InFolder(file));
  engine::RemoveDataFile(dataFolder_, InPreviews(file));
  engine::PersistDataDirectory();
  return true;
}

}  // namespace app
