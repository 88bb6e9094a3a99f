/*
 * Writes the app's generated content into one folder, with a flag for each part. GenerateContent
 * runs the chosen parts one after another; each saves its own files and adds its images to one
 * shared contact sheet, which is saved last. Pictures are drawn on several threads into a list of
 * jobs, which the indexes and category sheets read once the threads are done. A failed file makes
 * the result false but doesn't stop the rest; only a root folder that can't be made ends the run
 * at once.
 */
#include "contentgen/ContentGen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "contentgen/BrushStrip.h"
#include "contentgen/Brushes.h"
#include "contentgen/ContactSheet.h"
#include "contentgen/Drawings.h"
#include "contentgen/Icons.h"
#include "contentgen/Glyphs.h"
#include "contentgen/Log.h"
#include "contentgen/Palettes.h"
#include "contentgen/Promotions.h"
#include "contentgen/Regions.h"
#include "contentgen/Sounds.h"
#include "contentgen/Stickers.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

// Reports failure through the error code instead of an exception; a folder that already exists
// counts as success.
bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) LogError("cannot create " + folder.string() + ": " + error.message());
  return !error;
}

bool WriteText(const fs::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are in the text on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A file that couldn't be opened leaves the stream failed, so this one test after writing covers
  // that case too.
  if (!out) LogError("cannot write " + path.string());
  return static_cast<bool>(out);
}

// One picture to draw and what came of it. Category and index are set before the threads start;
// the worker that takes the job fills in the rest, and later steps read it after the join.
struct PictureJob {
  int category;
  int index;
  Image preview;
  RegionStats regions;
  bool ok = true;
};

// Pictures are independent, so they render on several threads; each writes its own files.
bool WritePictures(const fs::path& root, int perCategory, std::vector<PictureJob>& jobs) {
  for (int c = 0; c < kCategoryCount; ++c) {
    // A negative perCategory means every picture; a larger number than the category holds is cut
    // to what there is.
    const int count = perCategory < 0 ? PictureCount(c) : std::min(perCategory, PictureCount(c));
    // Folders are made here, before the threads start, so the workers only write files.
    if (!MakeFolder(root / "pictures" / std::to_string(c)) || !MakeFolder(root / "previews" / std::to_string(c)))
      return false;
    for (int i = 0; i < count; ++i) jobs.push_back({c, i, {}, {}});
  }
  // hardware_concurrency may return 0 when the count isn't known, which still gives one worker; 16
  // is the upper limit.
  const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      // Worker w takes every job whose number leaves remainder w: with 4 workers, worker 1 takes
      // 1, 5, 9 and so on. No two touch the same job, so no lock is needed, as long as the list
      // itself doesn't change size meanwhile.
      for (std::size_t j = w; j < jobs.size(); j += workers) {
        PictureJob& job = jobs[j];
        const Image picture = DrawPicture(job.category, job.index).Render();
        job.preview = MakePreview(picture);
        job.regions = MeasureRegions(picture);
        const std::string name = TwoDigits(job.index) + ".png";
        const std::string category = std::to_string(job.category);
        // The preview isn't written when saving the picture has failed.
        job.ok = SavePng(picture, (root / "pictures" / category / name).string()) &&
                 SavePng(job.preview, (root / "previews" / category / name).string());
      }
    });
  // The threads use this function's variables by reference, so all must end before it returns and
  // before the results are read.
  for (std::thread& t : threads) t.join();
  return std::all_of(jobs.begin(), jobs.end(), [](const PictureJob& j) { return j.ok; });
}

// pictures/<c>/index.json: the pictures of a category in file order, with their difficulty,
// so the selection screen can offer easy ones first.
bool WriteIndexes(const fs::path& root, const std::vector<PictureJob>& jobs) {
  bool ok = true;
  for (int c = 0; c < kCategoryCount; ++c) {
    // The ordered variant writes keys in the order they are added here rather than sorted by name.
    // A category without jobs still gets an index, with an empty list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PictureJob& job : jobs) {
      if (job.category != c) continue;
      // The job's index is also the picture's place in its category's table, which ties the file
      // to its name and difficulty.
      const PictureInfo& info = CategoryPictures(c)[static_cast<std::size_t>(job.index)];
      list.push_back({{"file", TwoDigits(job.index) + ".png"},
                      {"name", info.name},
                      {"difficulty", DifficultyName(info.difficulty)},
                      {"regions", job.regions.regions}});
    }
    const nlohmann::ordered_json index{{"category", c}, {"name", CategoryName(c)}, {"pictures", list}};
    // The write stands before `&& ok` so that it runs even after an earlier failure; the other way
    // round, one failure would skip all later files. The same order is kept throughout the file.
    ok = WriteText(root / "pictures" / std::to_string(c) / "index.json", index.dump(2) + "\n") && ok;
  }
  return ok;
}

// The band colour behind a caption. There is no default case, so a difficulty added later shows
// white until it is given a colour here.
Colour DifficultyColour(Difficulty d) {
  switch (d) {
    case Difficulty::Easy: return {0.62f, 0.86f, 0.52f, 1};
    case Difficulty::Medium: return {0.99f, 0.80f, 0.42f, 1};
    case Difficulty::Detailed: return {0.78f, 0.66f, 0.92f, 1};
  }
  return {1, 1, 1, 1};
}

// One sheet per category, each preview marked with its number, difficulty and region count.
bool WriteCategorySheets(const fs::path& dir, const std::vector<PictureJob>& jobs, const GlyphRenderer& font) {
  bool ok = true;
  for (int c = 0; c < kCategoryCount; ++c) {
    ContactSheet sheet;
    // The 34 extra pixels match the band that Captioned adds below the preview. With a smaller
    // tile, Add would scale the whole image down and the caption with it.
    sheet.BeginGroup(kPreviewSize + 34, 6, {1, 1, 1, 1});
    for (const PictureJob& job : jobs) {
      if (job.category != c) continue;
      const Difficulty d = CategoryPictures(c)[static_cast<std::size_t>(job.index)].difficulty;
      const std::string caption = TwoDigits(job.index) + " " + DifficultyName(d) + " - " +
                                  std::to_string(job.regions.regions) + " regions";
      sheet.Add(Captioned(job.preview, caption, DifficultyColour(d), font));
    }
    ok = SavePng(sheet.Render(), (dir / ("pictures_" + std::to_string(c) + ".png")).string()) && ok;
  }
  return ok;
}

// "name version" from the package.json beside the emoji art; the folder name without one.
std::string StickerSetName(const std::string& folder) {
  std::ifstream in(fs::path(folder) / "package.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value, which isn't
  // an object and so leads to the folder name below.
  const nlohmann::json package = nlohmann::json::parse(in, nullptr, false);
  // Both parts must be present and not empty; a name alone falls back to the folder name too.
  if (package.is_object() && package.value("name", "").size() && package.value("version", "").size())
    return package.value("name", "") + " " + package.value("version", "");
  return fs::path(folder).filename().string();
}

// The palettes as a child meets them: a patch of each shade on the paper, the free shades (0, 3, 6, 9) marked
// below.
Image PaletteReview(const std::vector<Palette>& palettes, const GlyphRenderer& labels) {
  std::vector<Image> rows;
  for (const Palette& p : palettes) {
    // The width fits ten patches: they start every 75 pixels from 10, so the tenth covers 685 to
    // 750 and leaves the same margin on the right.
    Image row(760, 100);
    FillRect(row, 0, 0, 760, 100, 229, 226, 174);
    for (int k = 0; k < kShadeCount; ++k) {
      const Colour& c = p.shades[k];
      FillRect(row, 10 + 75 * k, 12, 65, 65, Byte(c.r), Byte(c.g), Byte(c.b));
      // The mark is 21 wide and set in by 22, which centres it under the 65-pixel patch.
      if (k % 3 == 0) FillRect(row, 10 + 75 * k + 22, 84, 21, 8, 60, 60, 60);
    }
    rows.push_back(Captioned(row, p.name, {0.93f, 0.93f, 0.93f, 1}, labels));
  }
  return StackRows(rows);
}

// The stickers as a child sees them: in the sticker menu, and placed big on a picture.
Image StickerReview(const std::vector<Image>& stickers) {
  ContactSheet seen;
  // The same stickers go in twice, first in small tiles and then in large ones. Add only scales
  // down, so a sticker smaller than its tile is shown at its own size.
  seen.BeginGroup(96, 13, {0.97f, 0.95f, 0.88f, 1});
  for (const Image& s : stickers) seen.Add(s);
  seen.BeginGroup(256, 5, {0.97f, 0.95f, 0.88f, 1});
  for (const Image& s : stickers) seen.Add(s);
  return seen.Render();
}

// The icons as the buttons show them, at 64 pixels, each captioned with its name.
Image IconReview(const std::vector<std::pair<std::string, Image>>& icons, const GlyphRenderer& labels) {
  ContactSheet seen;
  seen.BeginGroup(150, 7, {0.18f, 0.55f, 0.62f, 1});
  for (const auto& [name, icon] : icons) {
    // 116 plus the 34-pixel caption band makes 150, exactly the group's tile, so the sheet shows
    // the icon unscaled at 64 pixels.
    Image tile(150, 116);
    // The same colour as the group's background in bytes, for example 0.18 * 255, about 46.
    FillRect(tile, 0, 0, 150, 116, 46, 140, 158);
    // Centres the icon above the caption: (150 - 64) / 2 is 43 and (116 - 64) / 2 is 26.
    Composite(tile, Resize(icon, 64, 64), 43, 26);
    seen.Add(Captioned(tile, name, {0.93f, 0.93f, 0.93f, 1}, labels));
  }
  return seen.Render();
}

}  // namespace

// The credits depend on how many stickers came from the art folder. With fromArt at 0 only the
// font is credited, with kStickerCount only the art set, and with a number in between both are,
// the second then starting with "Some stickers". stickerSet is used only when the art set is
// credited.
std::string AboutText(const std::string& stickerSet, int fromArt) {
  std::string text =
      "Colour Meadow\n"
      "\n"
      "The line drawings, brushes, palettes, sounds and music are made by the app's own content generator.\n"
      "\n";
  if (fromArt > 0)
    text +=
        "Stickers: Twemoji, copyright Twitter, Inc and other contributors, graphics licensed under CC-BY 4.0\n"
        "(https://creativecommons.org/licenses/by/4.0/). Taken from " + stickerSet +
        " and rendered as 512-pixel pictures.\n";
  if (fromArt < kStickerCount)
    text +=
        std::string(fromArt > 0 ? "Some stickers: " : "Stickers: ") +
        "Noto Color Emoji, copyright Google Inc., licensed under the SIL Open Font License 1.1.\n";
  text +=
      "\n"
      "Icons: partly drawn from Font Awesome 4.7, licensed under the SIL Open Font License 1.1.\n"
      "Lettering: Comic Neue, licensed under the SIL Open Font License 1.1.\n"
      "\n"
      "Libraries, copyright their authors, each under its own licence (the full texts come with each package,\n"
      "in /usr/share/doc/<package>/copyright on Debian): SDL2, SDL2_ttf, SDL2_image and SDL2_mixer (zlib\n"
      "licence); FreeType (FreeType licence: portions of this software are copyright The FreeType Project,\n"
      "https://freetype.org); libpng (libpng licence); libjpeg-turbo (IJG and BSD licences); zlib (zlib\n"
      "licence); libcurl (curl licence); OpenCV core and imgproc (Apache 2.0 licence); JSON for Modern C++ (MIT\n"
      "licence).\n";
  return text;
}

// Fixed text that names the app's files and folders one by one, so a change in what the app stores
// or sends must be carried over here by hand.
std::string PrivacyText() {
  return "What stays on this device\n"
         "Everything the app keeps is in its data folder: the saved pictures (pictures/, with a full-size copy for\n"
         "printing in pictures/full/ and small copies for the gallery in pictures/thumbs/), the painting in\n"
         "progress (autosave.bin), the settings with the unlocked colours and stickers and the rate prompt's\n"
         "answer (prefs.json), the undo history of the open painting (TNC_cashe/, emptied at every start), an\n"
         "empty cache/ folder, and the log of the last run (colour-meadow.log). \"Reset the app\" and \"Delete\n"
         "all pictures\" in this corner remove them. Pages made from photos (pages/, with small copies in\n"
         "pages/previews/) are kept until they are deleted in \"My pages\" here; the app keeps only the page,\n"
         "never the photo, and looks at the Pictures folder only when a grown-up opens \"New page from a photo\".\n"
         "\n"
         "What leaves the device\n"
         "Nothing, unless the ad configuration names servers: then the app asks those servers for its ad settings\n"
         "and for the list of other apps with their icons. The ads are set up for a children's app: child-directed\n"
         "and never personalised. The app asks for no name, no account, no location and no contacts, and sends\n"
         "none of the child's pictures anywhere.\n"
         "\n"
         "The camera\n"
         "On phones and tablets the app asks for the camera permission at start. It takes no picture on its own:\n"
         "the camera is only for turning a photo into a colouring page, and the app works the same without it.\n";
}

// Pads to at least two digits: 7 gives "07" and 123 gives "123". Up to 99, files sorted by name
// are therefore also in number order. Pictures, stickers and the index all take their names from
// here, so they agree.
std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Deletes only the names listed here; the folder itself and anything else in it stay.
void RemoveContent(const std::string& folder) {
  const fs::path root(folder);
  // Errors are dropped on purpose of the call: a part that was never generated is simply not there
  // to remove.
  std::error_code ignored;
  // Must list each folder GenerateContent makes under the root, or old files would be left behind.
  // Subfolders such as the sticker thumbs go with their parent.
  for (const char* part : {"pictures", "previews", "brushes", "stickers", "sounds", "icons", "appicon", "promo", "review"})
    fs::remove_all(root / part, ignored);
  fs::remove(root / "palettes.json", ignored);
  fs::remove(root / "about.txt", ignored);
  fs::remove(root / "privacy.txt", ignored);
  fs::remove(root / "contact_sheet.png", ignored);
}

bool GenerateContent(const std::string& folder, const ContentParts& parts) {
  const fs::path root(folder);
  if (!MakeFolder(root)) return false;
  bool ok = true;
  // Filled by every part that has pictures to show, even when no contact sheet is asked for; the
  // flag only decides whether it is rendered and saved.
  ContactSheet sheet;
  const fs::path review = root / "review";
  if (parts.contactSheet) ok = MakeFolder(review) && ok;
  const GlyphRenderer labels(kLabelFontPath, 20);

  if (parts.pictures) {
    std::vector<PictureJob> jobs;
    // Has to run before the two steps below, as it fills the job list and the region counts they
    // write out.
    ok = WritePictures(root, parts.picturesPerCategory, jobs) && ok;
    ok = WriteIndexes(root, jobs) && ok;
    if (parts.contactSheet) ok = WriteCategorySheets(review, jobs, labels) && ok;
    // Jobs are in category order and each category starts at index 0, so that index marks where a
    // new group begins. Without it, all the pictures would land in one group.
    for (const PictureJob& job : jobs) {
      // One row per category.
      if (job.index == 0) sheet.BeginGroup(150, 14, {1, 1, 1, 1});
      sheet.Add(job.preview);
    }
  }

  if (parts.brushes) {
    // Ten to a row puts two families of five sizes side by side. The tile is as large as the
    // largest brush, so no brush is scaled down on the sheet.
    sheet.BeginGroup(128, kBrushSizeCount * 2, {0.22f, 0.3f, 0.45f, 1});
    for (int f = 0; f < kBrushFamilyCount; ++f) {
      const fs::path dir = root / "brushes" / std::to_string(f);
      ok = MakeFolder(dir) && ok;
      for (int k = 0; k < kBrushSizeCount; ++k) {
        // k is a size step and not a length: file 0.png holds the 128-pixel brush and 4.png the
        // 32-pixel one.
        const Image brush = MakeBrush(f, k);
        ok = SavePng(brush, (dir / (std::to_string(k) + ".png")).string()) && ok;
        sheet.Add(brush);
      }
    }
    // As a child paints with them: every family along a slow and a fast stroke on the paper.
    if (parts.contactSheet) ok = SavePng(MakeBrushStrip(labels), (review / "brushes.png").string()) && ok;
  }

  if (parts.palettes) {
    const std::vector<Palette> palettes = MakePalettes();
    ok = WriteText(root / "palettes.json", PalettesJson(palettes)) && ok;
    // Room for two palettes of kShadeCount shades in each row.
    sheet.BeginGroup(56, kShadeCount * 2, {1, 1, 1, 1});
    for (const Palette& p : palettes) sheet.AddSwatches(p.shades);
    if (parts.contactSheet) ok = SavePng(PaletteReview(palettes, labels), (review / "palettes.png").string()) && ok;
  }

  if (parts.stickers) {
    const fs::path dir = root / "stickers";
    ok = MakeFolder(dir) && ok;
    const Stickers stickers = MakeStickers(parts.stickerArt);
    // The credits need to know how many stickers came from the art, so both texts are written with
    // the stickers; a run without that part doesn't write them.
    ok = WriteText(root / "about.txt", AboutText(StickerSetName(parts.stickerArt), stickers.fromArt)) && ok;
    ok = WriteText(root / "privacy.txt", PrivacyText()) && ok;
    sheet.BeginGroup(112, 13, {1, 1, 1, 1});
    // The sticker buttons show small copies, so the full pictures are only read once a sticker is placed.
    const fs::path thumbs = dir / "thumbs";
    ok = MakeFolder(thumbs) && ok;
    for (std::size_t i = 0; i < stickers.images.size(); ++i) {
      // The full picture and its small copy share this name, which is how one is found from the
      // other.
      const std::string name = TwoDigits(static_cast<int>(i)) + ".png";
      ok = SavePng(stickers.images[i], (dir / name).string()) && ok;
      ok = SavePng(Resize(stickers.images[i], kStickerThumbSide, kStickerThumbSide), (thumbs / name).string()) && ok;
      sheet.Add(stickers.images[i]);
    }
    if (parts.contactSheet) ok = SavePng(StickerReview(stickers.images), (review / "stickers.png").string()) && ok;
  }

  if (parts.icons) {
    const fs::path dir = root / "icons";
    ok = MakeFolder(dir) && ok;
    sheet.BeginGroup(96, 14, {0.18f, 0.55f, 0.62f, 1});
    const std::vector<std::pair<std::string, Image>> icons = MakeIcons();
    for (const auto& [name, icon] : icons) {
      // The icon's name becomes its file name, so renaming an icon also renames the file that is
      // read.
      ok = SavePng(icon, (dir / (name + ".png")).string()) && ok;
      sheet.Add(icon);
    }
    if (parts.contactSheet) ok = SavePng(IconReview(icons, labels), (review / "icons.png").string()) && ok;
    // The home-screen icons of the web app; the app itself never reads them.
    ok = MakeFolder(root / "appicon") && ok;
    for (int size : {192, 512}) {
      const Image icon = MakeAppIcon(size);
      ok = SavePng(icon, (root / "appicon" / (std::to_string(size) + ".png")).string()) && ok;
      // Both sizes are saved, but only the smaller goes on the sheet, where the larger would be
      // scaled down to the same tile.
      if (size == 192) sheet.Add(icon);
    }
  }

  if (parts.promotions) {
    const fs::path dir = root / "promo";
    ok = MakeFolder(dir) && ok;
    ok = WriteText(dir / "GameData.json", PromoConfigJson()) && ok;
    ok = WriteText(dir / "MoreGames.json", PromoListJson()) && ok;
    sheet.BeginGroup(96, 14, {1, 1, 1, 1});
    for (const auto& [name, icon] : MakePromoIcons()) {
      // Here the name is used as the whole file name, while the icons above have ".png" added to
      // theirs.
      ok = SavePng(icon, (dir / name).string()) && ok;
      sheet.Add(icon);
    }
  }

  if (parts.sounds) {
    // Sounds have nothing to show, so this part adds no group to the sheet.
    const fs::path dir = root / "sounds";
    ok = MakeFolder(dir) && ok;
    ok = SaveWav(MakeClick(), (dir / "click.wav").string()) && ok;
    ok = SaveWav(MakeShutter(), (dir / "shutter.wav").string()) && ok;
    ok = SaveWav(MakeFillSound(), (dir / "fill.wav").string()) && ok;
    ok = SaveWav(MakeStampSound(), (dir / "stamp.wav").string()) && ok;
    ok = SaveWav(MakeStickerPlacedSound(), (dir / "sticker_placed.wav").string()) && ok;
    ok = SaveWav(MakeStickerDeletedSound(), (dir / "sticker_deleted.wav").string()) && ok;
    // The tunes are most of the sound's bytes: compressed, while the short effects stay WAV.
    ok = SaveOgg(MakeMenuMusic(), (dir / "music_menu.ogg").string()) && ok;
    ok = SaveOgg(MakeGameplayMusic(), (dir / "music_gameplay.ogg").string()) && ok;
  }

  // Comes last because every part above adds to the sheet. It is saved in the root folder and not
  // with the detailed sheets in review, so RemoveContent deletes it by its own name.
  if (parts.contactSheet) ok = SavePng(sheet.Render(), (root / "contact_sheet.png").string()) && ok;
  return ok;
}

}  // namespace contentgen
