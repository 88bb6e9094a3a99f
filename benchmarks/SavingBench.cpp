// What saving costs the frame: the autosave's copy on the main thread (the write runs on a worker), beside
// BM_CanvasCopy_Baseline; and opening a gallery of 200 saved pictures whose thumbnails are cached.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "app/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Graphic.h"
#include "scenes/Scenes.h"
#include "screen/PaintingAutosave.h"
#include "screen/StickersController.h"

namespace {

namespace fs = std::filesystem;

// The 1024 x 1024 paint screen with ten stickers placed: each iteration hands one autosave to the writer.
void BM_AutosaveMainThread(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.scene = "Gameplay";
  options.fixedDeltaTime = 1.0 / 60;
  engine::Engine eng(options, engine::SdlPlatform::Create(options));
  scenes::RegisterScenes(eng);
  GlobalVariables::gameMode = "Mandala";
  eng.LoadSceneNow("Gameplay");
  eng.Frame();
  auto* stickers = eng.Find("Canvas/Paint/PaintPanel/StickersHolder")->GetComponent<StickersController>();
  auto* button = eng.Find("Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/Sticker1");
  auto sprite = button ? button->GetComponent<engine::UIImage>()->sprite : nullptr;
  for (int i = 0; i < 10; ++i) stickers->InstantiateSticker(sprite);
  eng.Frame();
  auto* autosave = eng.Find("PaintingAutosave")->GetComponent<PaintingAutosave>();
  for (auto _ : state) {
    autosave->SaveNow();
    benchmark::ClobberMemory();
  }
  autosave->Flush();
  state.counters["stickers"] = static_cast<double>(eng.Find("Canvas/Paint/PaintPanel/StickersHolder")->children().size());
}
BENCHMARK(BM_AutosaveMainThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Opening "Gallery" with 200 saved pictures (thumbnails made on an earlier visit): the scene is built and its
// first frame drawn; the thumbnails then arrive a few per frame.
void BM_GalleryOpen200(benchmark::State& state) {
  engine::EngineOptions options = bench::HeadlessOptions();
  options.dataDir = (fs::path(bench::BenchDataDir()) / "gallery200").string();
  options.fixedDeltaTime = 1.0 / 60;
  engine::Engine eng(options, engine::SdlPlatform::Create(options));
  eng.application.persistentDataPath = options.dataDir;
  scenes::RegisterScenes(eng);
  app::PictureLibrary library(fs::path(options.dataDir) / "pictures");
  if (library.List().size() < 200) {
    engine::Image picture{584, 584, std::vector<std::uint8_t>(584 * 584 * 4, 200)};
    std::string error;
    for (int i = int(library.List().size()); i < 200; ++i) library.Save("bench", picture, nullptr, error);
  }
  // The first visit makes the thumbnails; the timed openings find them cached.
  for (const auto& p : library.List()) library.LoadThumbnail(p);
  for (auto _ : state) {
    eng.LoadSceneNow("Gallery");
    eng.Frame();
  }
  state.counters["pictures"] = static_cast<double>(library.List().size());
}
BENCHMARK(BM_GalleryOpen200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
