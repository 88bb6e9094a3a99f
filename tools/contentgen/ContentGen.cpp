#include "contentgen/ContentGen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "contentgen/Brushes.h"
#include "contentgen/ContactSheet.h"
#include "contentgen/Drawings.h"
#include "contentgen/Icons.h"
#include "contentgen/Log.h"
#include "contentgen/Palettes.h"
#include "contentgen/Promotions.h"
#include "contentgen/Sounds.h"
#include "contentgen/Stickers.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) LogError("cannot create " + folder.string() + ": " + error.message());
  return !error;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) LogError("cannot write " + path.string());
  return static_cast<bool>(out);
}

struct PictureJob {
  int category;
  int index;
  Image preview;
  bool ok = true;
};

// Pictures are independent, so they render on several threads; each writes its own files.
bool WritePictures(const fs::path& root, int perCategory, std::vector<PictureJob>& jobs) {
  for (int c = 0; c < kCategoryCount; ++c) {
    const int count = perCategory < 0 ? PictureCount(c) : std::min(perCategory, PictureCount(c));
    if (!MakeFolder(root / "pictures" / std::to_string(c)) || !MakeFolder(root / "previews" / std::to_string(c)))
      return false;
    for (int i = 0; i < count; ++i) jobs.push_back({c, i, {}});
  }
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      for (std::size_t j = w; j < jobs.size(); j += workers) {
        PictureJob& job = jobs[j];
        const Image picture = DrawPicture(job.category, job.index).Render();
        job.preview = MakePreview(picture);
        const std::string name = TwoDigits(job.index) + ".png";
        const std::string category = std::to_string(job.category);
        job.ok = SavePng(picture, (root / "pictures" / category / name).string()) &&
                 SavePng(job.preview, (root / "previews" / category / name).string());
      }
    });
  for (std::thread& t : threads) t.join();
  return std::all_of(jobs.begin(), jobs.end(), [](const PictureJob& j) { return j.ok; });
}

}  // namespace

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

void RemoveContent(const std::string& folder) {
  const fs::path root(folder);
  std::error_code ignored;
  for (const char* part : {"pictures", "previews", "brushes", "stickers", "sounds", "icons", "promo"})
    fs::remove_all(root / part, ignored);
  fs::remove(root / "palettes.json", ignored);
  fs::remove(root / "contact_sheet.png", ignored);
}

bool GenerateContent(const std::string& folder, const ContentParts& parts) {
  const fs::path root(folder);
  if (!MakeFolder(root)) return false;
  bool ok = true;
  ContactSheet sheet;

  if (parts.pictures) {
    std::vector<PictureJob> jobs;
    ok = WritePictures(root, parts.picturesPerCategory, jobs) && ok;
    for (const PictureJob& job : jobs) {
      // One row per category.
      if (job.index == 0) sheet.BeginGroup(150, 13, {1, 1, 1, 1});
      sheet.Add(job.preview);
    }
  }

  if (parts.brushes) {
    sheet.BeginGroup(128, kBrushSizeCount * 2, {0.22f, 0.3f, 0.45f, 1});
    for (int f = 0; f < kBrushFamilyCount; ++f) {
      const fs::path dir = root / "brushes" / std::to_string(f);
      ok = MakeFolder(dir) && ok;
      for (int k = 0; k < kBrushSizeCount; ++k) {
        const Image brush = MakeBrush(f, k);
        ok = SavePng(brush, (dir / (std::to_string(k) + ".png")).string()) && ok;
        sheet.Add(brush);
      }
    }
  }

  if (parts.palettes) {
    const std::vector<Palette> palettes = MakePalettes();
    ok = WriteText(root / "palettes.json", PalettesJson(palettes)) && ok;
    sheet.BeginGroup(56, kShadeCount * 2, {1, 1, 1, 1});
    for (const Palette& p : palettes) sheet.AddSwatches(p.shades);
  }

  if (parts.stickers) {
    const fs::path dir = root / "stickers";
    ok = MakeFolder(dir) && ok;
    const std::vector<Image> stickers = MakeStickers();
    sheet.BeginGroup(112, 13, {1, 1, 1, 1});
    for (std::size_t i = 0; i < stickers.size(); ++i) {
      ok = SavePng(stickers[i], (dir / (TwoDigits(static_cast<int>(i)) + ".png")).string()) && ok;
      sheet.Add(stickers[i]);
    }
  }

  if (parts.icons) {
    const fs::path dir = root / "icons";
    ok = MakeFolder(dir) && ok;
    sheet.BeginGroup(96, 14, {0.18f, 0.55f, 0.62f, 1});
    for (const auto& [name, icon] : MakeIcons()) {
      ok = SavePng(icon, (dir / (name + ".png")).string()) && ok;
      sheet.Add(icon);
    }
  }

  if (parts.promotions) {
    const fs::path dir = root / "promo";
    ok = MakeFolder(dir) && ok;
    ok = WriteText(dir / "GameData.json", PromoConfigJson()) && ok;
    ok = WriteText(dir / "MoreGames.json", PromoListJson()) && ok;
    sheet.BeginGroup(96, 14, {1, 1, 1, 1});
    for (const auto& [name, icon] : MakePromoIcons()) {
      ok = SavePng(icon, (dir / name).string()) && ok;
      sheet.Add(icon);
    }
  }

  if (parts.sounds) {
    const fs::path dir = root / "sounds";
    ok = MakeFolder(dir) && ok;
    ok = SaveWav(MakeClick(), (dir / "click.wav").string()) && ok;
    ok = SaveWav(MakeShutter(), (dir / "shutter.wav").string()) && ok;
    ok = SaveWav(MakeMenuMusic(), (dir / "music_menu.wav").string()) && ok;
    ok = SaveWav(MakeGameplayMusic(), (dir / "music_gameplay.wav").string()) && ok;
  }

  if (parts.contactSheet) ok = SavePng(sheet.Render(), (root / "contact_sheet.png").string()) && ok;
  return ok;
}

}  // namespace contentgen
