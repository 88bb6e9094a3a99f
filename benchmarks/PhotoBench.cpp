// A photo made into a colouring page: reading a 12-megapixel JPEG as the import does (BM_PhotoDecode, the
// baseline), and its conversion at each level (BM_PhotoToPage/easy, /medium, /detailed), each reporting its
// time against a decode measured in the same run (vs_decode) and, from a fresh process, the peak memory of
// reading and converting (peak_rss_MB, with start_rss_MB the process before it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "BenchSupport.h"
#include "app/PhotoImport.h"
#include "engine/core/Log.h"
#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"
#include "paint/photo/PhotoToPage.h"
#include "support/SamplePhotos.h"

namespace {

namespace fs = std::filesystem;

// A real photo scaled up by linear interpolation to 4000 x 3000: a phone camera's size, with a photo's
// content at a coarser grain.
engine::Image Upscaled(const engine::Image& photo, int width, int height) {
  engine::Image out{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
  for (int y = 0; y < height; ++y) {
    // Maps the centre of output row y to a source row. From 1500 rows to 3000, y = 1 gives 1.5 *
    // 0.5 - 0.5 = 0.25, a quarter of the way from row 0 to row 1.
    const double sy = (y + 0.5) * photo.height / height - 0.5;
    const int y0 = std::clamp(static_cast<int>(sy), 0, photo.height - 1), y1 = std::min(y0 + 1, photo.height - 1);
    // At the top edge sy can be negative (-0.25 for y = 0 at double size); the clamp makes the
    // weight 0, so the edge row is used as it is and not extrapolated. At the bottom y1 equals y0,
    // so the weight no longer matters.
    const double fy = std::clamp(sy - y0, 0.0, 1.0);
    for (int x = 0; x < width; ++x) {
      const double sx = (x + 0.5) * photo.width / width - 0.5;
      const int x0 = std::clamp(static_cast<int>(sx), 0, photo.width - 1), x1 = std::min(x0 + 1, photo.width - 1);
      const double fx = std::clamp(sx - x0, 0.0, 1.0);
      auto at = [&](int px, int py, int c) {
        return photo.rgba[(std::size_t(py) * std::size_t(photo.width) + std::size_t(px)) * 4 + std::size_t(c)];
      };
      for (int c = 0; c < 4; ++c) {
        const double top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
        const double bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
        // The weights add up to 1, so a blend stays within 0 to 255; adding 0.5 before the cast
        // rounds to nearest, and 255.5 still truncates to 255.
        out.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)] =
            static_cast<std::uint8_t>(top * (1 - fy) + bottom * fy + 0.5);
      }
    }
  }
  return out;
}

// The 12-megapixel JPEG, written once per run into the benchmarks' folder; empty when the sample photos
// are missing.
const fs::path& TwelveMegapixelJpeg() {
  // The initialiser runs on the first call only, and its result is kept for the process, an empty
  // path included: a failure is not tried again.
  static const fs::path path = [] {
    const fs::path file = fs::path(bench::BenchDataDir()) / "photo-12mp.jpg";
    if (!testing_support::SamplePhotosMissing().empty()) return fs::path();
    std::string error;
    auto source = engine::LoadPng(testing_support::SamplePhotos()[0].path.string(), error);
    if (!source) return fs::path();
    auto bytes = engine::EncodeJpeg(Upscaled(*source, 4000, 3000), 92, error);
    if (!bytes) return fs::path();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                static_cast<std::streamsize>(bytes->size()));
    return file;
  }();
  return path;
}

// Gives no value when the photo cannot be loaded; the message is dropped, so callers test the
// result. The first call in a process also makes the JPEG if nothing has asked for its path yet.
std::optional<engine::Image> ReadPhoto() {
  std::string message;
  return app::LoadPhoto(TwelveMegapixelJpeg(), app::kPhotoWorkSide, message);
}

// Wall-clock seconds for one read. The JPEG has to exist beforehand, or the time would include
// making it.
double SecondsToRead() {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ReadPhoto());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhotoDecode(benchmark::State& state) {
  // Besides testing for the photo, this call makes the JPEG before the timed loop begins.
  if (TwelveMegapixelJpeg().empty()) {
    state.SkipWithError(testing_support::SamplePhotosMissing().c_str());
    return;
  }
  engine::LogCapture quiet;
  for (auto _ : state) benchmark::DoNotOptimize(ReadPhoto());
}
BENCHMARK(BM_PhotoDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr paint::PageLevel kLevels[] = {paint::PageLevel::Easy, paint::PageLevel::Medium, paint::PageLevel::Detailed};

// Serves as the key of the fresh-process measure and, after "BM_", as the benchmark's name;
// registration and lookup must both build it here to match.
std::string MeasureName(paint::PageLevel level) { return "PhotoToPage/" + std::string(paint::NameOf(level)); }

// The constant exists for its initialiser, which files one measure per level during static
// initialisation. Each closure copies its level because it outlives the loop.
const bool kMeasuresRegistered = [] {
  for (paint::PageLevel level : kLevels)
    bench::FreshProcessMeasures()[MeasureName(level)] = [level] {
      engine::LogCapture quiet;
      // VmHWM is the process's peak resident size and does not fall when memory is freed, so the
      // starting figure must be taken before the photo is read.
      const double start = bench::StatusMB("VmHWM");
      auto photo = ReadPhoto();
      std::string error;
      auto page = photo ? paint::PhotoToPage(*photo, level, error) : std::nullopt;
      return bench::Figures{{"start_rss_MB", start},
                            {"peak_rss_MB", bench::StatusMB("VmHWM")},
                            {"regions", page ? page->regions : 0}};
    };
  return true;
}();

// The photo is read once, outside the loop, so the timed iterations hold the conversion alone.
void BM_PhotoToPage(benchmark::State& state, paint::PageLevel level) {
  if (TwelveMegapixelJpeg().empty()) {
    state.SkipWithError(testing_support::SamplePhotosMissing().c_str());
    return;
  }
  engine::LogCapture quiet;
  const auto photo = ReadPhoto();
  if (!photo) {
    state.SkipWithError("the 12-megapixel photo cannot be read");
    return;
  }
  // The fastest of three reads is the yardstick, which keeps a single slow read from flattering
  // the ratio.
  double decode = SecondsToRead();
  for (int i = 0; i < 2; ++i) decode = std::min(decode, SecondsToRead());
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(paint::PhotoToPage(*photo, level, error));
  // Mean seconds per conversion over the whole loop; the floor of 1 avoids dividing by zero
  // iterations.
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  // Runs after the clock has been read, so the extra process does not count towards the conversion
  // time; without figures the memory and region counters are left out.
  if (const auto figures = bench::MeasureInFreshProcess(MeasureName(level)))
    for (const auto& [key, value] : *figures) state.counters[key] = value;
  state.counters["decode_ms"] = decode * 1000;
  // Both are in seconds: 0.3 for a conversion against 0.2 for a read gives 1.5.
  state.counters["vs_decode"] = each / decode;
}

const bool kRegistered = [] {
  for (paint::PageLevel level : kLevels)
    benchmark::RegisterBenchmark(("BM_" + MeasureName(level)).c_str(), BM_PhotoToPage, level)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
