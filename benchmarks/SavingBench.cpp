// What saving costs the frame: the autosave's copy on the main thread (the write runs on a worker), beside
// BM_CanvasCopy_Baseline; what a save costs in memory with the most stickers a picture holds, against the
// same save without stickers; opening a gallery of 200 saved pictures whose thumbnails are cached; the gallery's
// first two seconds at 10, 200 and 1000 pictures whose thumbnails are all new, and a scroll through 1000 of them.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <thread>

#include "PaintScreen.h"
#include "app/Autosave.h"
#include "app/PictureGallery.h"
#include "app/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Png.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "screen/StickersController.h"

// Heap bytes in use through operator new, counted only while a HeapPeak is alive (one relaxed load otherwise).
std::atomic<bool> gCounting{false};
std::atomic<long long> gInUse{0}, gPeak{0};

void CountAllocation(void* p) {
  if (!p || !gCounting.load(std::memory_order_relaxed)) return;
  long long now = gInUse.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                  static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void CountRelease(void* p) {
  if (p && gCounting.load(std::memory_order_relaxed))
    gInUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

// Not inlined, so that the compiler does not pair malloc and free across a new-expression and warn. Every
// plain form is replaced, so that no allocation made by one allocator is freed by another; this must stay the
// only file of the benchmarks that replaces them.
[[gnu::noinline]] void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  CountAllocation(p);
  return p;
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size ? size : 1);
  CountAllocation(p);
  return p;
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  CountRelease(p);
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { operator delete(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;

// The highest heap use above the starting point while it is alive (memory freed meanwhile counts against it).
class HeapPeak {
public:
  HeapPeak() {
    gInUse = 0;
    gPeak = 0;
    gCounting = true;
  }
  ~HeapPeak() { gCounting = false; }
  double MB() const { return double(gPeak.load()) / (1024.0 * 1024.0); }
};

// The 1024 x 1024 paint screen with ten stickers placed: each iteration hands one autosave to the writer.
void BM_AutosaveMainThread(benchmark::State& state) {
  bench::PaintScreen screen;
  engine::Engine& eng = screen.eng();
  auto* stickers = screen.Get<StickersController>("Canvas/Paint/PaintPanel/StickersHolder");
  auto* button = eng.Find("Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/Sticker1");
  auto sprite = button ? button->GetComponent<engine::UIImage>()->sprite : nullptr;
  for (int i = 0; i < 10; ++i) stickers->InstantiateSticker(sprite);
  eng.Frame();
  for (auto _ : state) {
    screen.autosave().SaveNow();
    benchmark::ClobberMemory();
  }
  screen.autosave().Flush();
  state.counters["stickers"] = static_cast<double>(eng.Find("Canvas/Paint/PaintPanel/StickersHolder")->children().size());
}
BENCHMARK(BM_AutosaveMainThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One save through the dialog at 1280 x 720 (the picture composed, the preview, the print copy, both files
// written), without stickers and with the most a picture holds, of every kind in turn and spread over the
// canvas. The counters give the heap peak of each save and their ratio; the time is the save at the cap.
void BM_SaveMemoryAtStickerCap(benchmark::State& state) {
  bench::PaintScreen screen("save-cap");
  engine::Engine& eng = screen.eng();
  auto* stickers = screen.Get<StickersController>("Canvas/Paint/PaintPanel/StickersHolder");
  auto measuredSave = [&] {
    screen.RemovePictures();
    HeapPeak peak;
    screen.Save();
    return peak.MB();
  };
  measuredSave();  // the first save makes the folders and warms the caches
  const double none = measuredSave();

  std::vector<std::shared_ptr<engine::Sprite>> kinds;
  for (int i = 0;; ++i) {
    auto* button = eng.Find("Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/Sticker" + std::to_string(i));
    if (!button) break;
    kinds.push_back(button->GetComponent<engine::UIImage>()->sprite);
  }
  for (std::size_t i = 0; i < app::kMaxStickers && !kinds.empty(); ++i) {
    stickers->InstantiateSticker(kinds[i % kinds.size()]);
    engine::Transform* t = StickersController::currentSticker->transform();
    t->localPosition = {float(int(i % 15) * 36 - 250), float(int(i / 15) * 36 - 250), 0};
    t->localScale = {1.5f, 1.5f, 1};
  }
  StickersController::SelectSticker(nullptr);
  eng.Frame();
  const double atCap = measuredSave();
  for (auto _ : state) {
    state.PauseTiming();
    screen.RemovePictures();
    state.ResumeTiming();
    screen.Save();
  }
  state.counters["stickers"] = double(stickers->ShownStickers());
  state.counters["kinds"] = double(kinds.size());
  state.counters["peak_none_MB"] = none;
  state.counters["peak_cap_MB"] = atCap;
  state.counters["peak_ratio"] = none > 0 ? atCap / none : 0;
}
BENCHMARK(BM_SaveMemoryAtStickerCap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The app with its data in a folder of its own, headless with fixed frames of 1/60 s and every scene registered.
class GalleryEngine {
public:
  explicit GalleryEngine(const fs::path& dataDir)
      : options_(Options(dataDir)), eng_(options_, engine::SdlPlatform::Create(options_)) {
    eng_.application.persistentDataPath = options_.dataDir;
    scenes::RegisterScenes(eng_);
  }

  engine::Engine& eng() { return eng_; }
  fs::path dataDir() const { return options_.dataDir; }

private:
  static engine::EngineOptions Options(const fs::path& dataDir) {
    engine::EngineOptions options = bench::HeadlessOptions();
    options.dataDir = dataDir.string();
    options.fixedDeltaTime = 1.0 / 60;
    return options;
  }

  engine::EngineOptions options_;
  engine::Engine eng_;
};

// Opening "Gallery" with 200 saved pictures (thumbnails made on an earlier visit): the scene is built and its
// first frame drawn; the thumbnails then arrive a few per frame.
void BM_GalleryOpen200(benchmark::State& state) {
  GalleryEngine headless(fs::path(bench::BenchDataDir()) / "gallery200");
  engine::Engine& eng = headless.eng();
  app::PictureLibrary library(headless.dataDir() / "pictures");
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

// A folder of count pictures at the screen picture's size, written once per run as copies of one small file
// (a few stripes compress well), so that making them costs milliseconds rather than a thousand encodings.
fs::path GalleryOfPictures(int count) {
  const fs::path data = fs::path(bench::BenchDataDir()) / ("gallery-of-" + std::to_string(count));
  static std::vector<int> made;
  if (std::find(made.begin(), made.end(), count) != made.end()) return data;
  made.push_back(count);
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data / "pictures");
  engine::Image picture{584, 584, std::vector<std::uint8_t>(584 * 584 * 4, 255)};
  for (int y = 0; y < 584; ++y)
    for (int x = 0; x < 584; ++x) picture.rgba[(std::size_t(y) * 584 + x) * 4] = std::uint8_t((x / 73) * 30);
  std::string error;
  const auto bytes = engine::EncodePng(picture, error);
  for (int i = 0; i < count && bytes; ++i)
    std::ofstream(data / "pictures" / ("bench-" + std::to_string(i) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  return data;
}

// The heap in use through malloc as a whole (operator new, SDL's textures, libpng, the worker's arena).
double MallocInUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Runs frames of the open gallery at a window's 60 a second (the sleep between frames is not timed), so that the
// worker has the time it has in the app; returns the longest frame in milliseconds and adds every frame's time
// to spent. step, if given, runs before each frame (a scroll).
double GalleryFrames(engine::Engine& eng, int frames, double& spent, const std::function<void(int)>& step = {}) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = Clock::now();
    if (step) step(frame);
    eng.Frame();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    spent += took;
    worst = std::max(worst, took * 1000);
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  return worst;
}

// Opens "Gallery" (from an empty screen) with range(0) pictures none of which has a thumbnail yet, and runs its
// first 120 frames at 60 a second, as a window does while thumbnails come. The time is the open and those frames'
// work. frame_worst_ms is the longest of them, the open included (the first frame builds the screen: first_frame_ms;
// later_worst_ms the longest of the others, which take in the thumbnails); resident_MB the heap the open gallery
// holds after them, its tiles and thumbnail textures included; thumbnails how many pictures hold one, pending how
// many of those in and near the view were still on their way; tiles the tile objects made. One opening before the
// timed ones opens the fonts and reads the icons, as the screens before the gallery have done in the app.
void BM_GalleryOpen(benchmark::State& state) {
  const int count = int(state.range(0));
  GalleryEngine headless(GalleryOfPictures(count));
  engine::Engine& eng = headless.eng();
  eng.LoadSceneNow("Gallery");
  eng.Frame();
  double resident = 0, worst = 0, first = 0, later = 0;
  int thumbnails = 0, pending = 0, tiles = 0;
  for (auto _ : state) {
    eng.LoadSceneNow("Empty");
    eng.Frame();
    std::error_code ec;
    fs::remove_all(headless.dataDir() / "pictures" / "thumbs", ec);
    const double before = MallocInUseMB();
    const auto start = std::chrono::steady_clock::now();
    eng.LoadSceneNow("Gallery");
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double opened = spent;
    first = GalleryFrames(eng, 1, spent) + opened * 1000;
    later = GalleryFrames(eng, 119, spent);
    worst = std::max(first, later);
    state.SetIterationTime(spent);
    auto* gallery = eng.Find("Canvas/Gallery")->GetComponent<PictureGallery>();
    thumbnails = gallery->residentThumbnails();
    pending = gallery->pendingThumbnails();
    tiles = gallery->tileCount();
    resident = MallocInUseMB() - before;
  }
  state.counters["pictures"] = double(count);
  state.counters["resident_MB"] = resident;
  state.counters["frame_worst_ms"] = worst;
  state.counters["first_frame_ms"] = first;
  state.counters["later_worst_ms"] = later;
  state.counters["thumbnails"] = double(thumbnails);
  state.counters["pending"] = double(pending);
  state.counters["tiles"] = double(tiles);
}
BENCHMARK(BM_GalleryOpen)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A gallery of 1000 pictures without thumbnails scrolled from the top to the bottom in ten seconds at 60 frames a
// second, slowly enough for the worker to make most of them on the way: frame_worst_ms is the longest frame,
// made how many thumbnails the worker wrote, resident_MB the heap held at the bottom against the open gallery's.
void BM_GalleryScroll(benchmark::State& state) {
  const int count = int(state.range(0));
  GalleryEngine headless(GalleryOfPictures(count));
  engine::Engine& eng = headless.eng();
  double worst = 0, resident = 0;
  int made = 0, tiles = 0, thumbnails = 0;
  for (auto _ : state) {
    eng.LoadSceneNow("Empty");
    eng.Frame();
    const fs::path thumbs = headless.dataDir() / "pictures" / "thumbs";
    std::error_code ec;
    fs::remove_all(thumbs, ec);
    eng.LoadSceneNow("Gallery");
    double spent = 0;
    GalleryFrames(eng, 60, spent);
    const double before = MallocInUseMB();
    auto* scroll = eng.Find("Canvas/Gallery/Scroll")->GetComponent<engine::ScrollRect>();
    constexpr int kFrames = 600;
    spent = 0;
    worst = GalleryFrames(eng, kFrames, spent, [scroll](int frame) {
      scroll->SetVerticalNormalizedPosition(1 - float(frame + 1) / kFrames);
      scroll->StopMovement();
    });
    state.SetIterationTime(spent);
    resident = MallocInUseMB() - before;
    auto* gallery = eng.Find("Canvas/Gallery")->GetComponent<PictureGallery>();
    tiles = gallery->tileCount();
    thumbnails = gallery->residentThumbnails();
    made = int(std::distance(fs::directory_iterator(thumbs, ec), fs::directory_iterator()));
  }
  state.counters["pictures"] = double(count);
  state.counters["frame_worst_ms"] = worst;
  state.counters["made"] = double(made);
  state.counters["resident_MB"] = resident;
  state.counters["thumbnails"] = double(thumbnails);
  state.counters["tiles"] = double(tiles);
}
BENCHMARK(BM_GalleryScroll)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
