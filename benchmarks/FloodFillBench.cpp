// Flood fills and lock-area fills on a 1024 x 1024 canvas, each against a baseline that is the literal
// breadth-first walk with FIFO queues of coordinates (support/FillReference.h). At set-up both run once on
// the same picture; a benchmark stops with an error when their pixels or lock masks differ by a single byte.
//
// Resetting the picture: the painting fills alternate between two paint colours, so every iteration
// repaints the whole region (the region's colour is the previous iteration's paint colour). The
// mask-only and lock-area fills never change what they test, so they need no reset.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "support/FillReference.h"

namespace {

using fillref::Fill;
using fillref::TestsMask;
using Tinctor::Bytes;

constexpr int kSize = 1024;
constexpr engine::Color32 kWhite{255, 255, 255, 255};

void Put(Bytes& b, int x, int y, engine::Color32 c) {
  const std::size_t i = 4 * (static_cast<std::size_t>(y) * kSize + x);
  b[i] = c.r, b[i + 1] = c.g, b[i + 2] = c.b, b[i + 3] = c.a;
}

Bytes Uniform(engine::Color32 c) {
  Bytes b(4 * static_cast<std::size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) Put(b, x, y, c);
  return b;
}

// A ring-and-spoke line drawing: seven rings with one opening each and 24 spokes in every ring gap,
// each spoke open at one end, alternately inner and outer, so every ring gap becomes a zig-zag passage;
// black lines with two grey edge steps as a scanned drawing has. The openings join all the passages, the
// centre and the corners into one large region.
const Bytes& Mandala() {
  static const Bytes picture = [] {
    Bytes b = Uniform(kWhite);
    constexpr double kPi = 3.14159265358979323846;
    const double rings[] = {60, 130, 200, 270, 340, 410, 480};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double dx = x - 511.5, dy = y - 511.5;
        const double d = std::sqrt(dx * dx + dy * dy);
        double angle = std::atan2(dy, dx);
        if (angle < 0) angle += 2 * kPi;
        double nearest = 1e9;
        for (int k = 0; k < 7; ++k) {
          const double gap = std::fmod(k * 0.9, 2 * kPi);
          if (std::fabs(angle - gap) < 0.12) continue;
          nearest = std::min(nearest, std::fabs(d - rings[k]));
        }
        if (d > rings[0] && d < rings[6]) {
          int annulus = 0;
          while (annulus < 5 && d > rings[annulus + 1]) ++annulus;
          for (int j = 0; j < 24; ++j) {
            // Every spoke leaves an opening at one ring, alternately the inner and the outer one.
            if ((j + annulus) % 2 == 0 ? d > rings[annulus + 1] - 14 : d < rings[annulus] + 14) continue;
            double delta = std::fabs(angle - j * 2 * kPi / 24);
            delta = std::min(delta, 2 * kPi - delta);
            if (delta < kPi / 2) nearest = std::min(nearest, d * std::sin(delta));
          }
        }
        if (nearest <= 1.5)
          Put(b, x, y, {0, 0, 0, 255});
        else if (nearest <= 2.5)
          Put(b, x, y, {100, 100, 100, 255});
        else if (nearest <= 3.5)
          Put(b, x, y, {200, 200, 200, 255});
      }
    return b;
  }();
  return picture;
}

struct Scenario {
  Fill kind;
  bool mandala;      // the drawing on the canvas (or on the mask, for the mask fills); else a plain canvas
  std::uint8_t threshold;
  engine::Color32 paintA, paintB;  // alternated by the painting fills
};

void Load(const Scenario& s, Tinctor::Tinctor& t) {
  t.texWidth = kSize;
  t.texHeight = kSize;
  const Bytes& drawing = s.mandala ? Mandala() : Uniform(kWhite);
  if (TestsMask(s.kind)) {
    t.maskPixels = drawing;
    t.pixels = Uniform({90, 160, 220, 255});
  } else {
    t.pixels = drawing;
  }
  t.lockMaskPixels.assign(t.pixels.size(), 0);
  t.paintThreshold = s.threshold;
  t.paintColor = s.paintA;
  t.canDrawOnBlack = true;
}

constexpr int kSeedX = 8, kSeedY = 8;

struct Verdict {
  std::string error;   // empty when the fill agrees with the baseline
  std::size_t region;  // pixels accepted by one fill
};

// Runs both fills on the same picture and compares everything they wrote.
Verdict CheckAgainstBaseline(const Scenario& s) {
  Tinctor::Tinctor fast, slow;
  Load(s, fast);
  Load(s, slow);
  auto previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  // Twice, so the alternation of paint colours is checked as well.
  std::size_t region = 0;
  for (int i = 0; i < 2; ++i) {
    fast.paintColor = slow.paintColor = i % 2 ? s.paintB : s.paintA;
    fillref::RunFill(s.kind, kSeedX, kSeedY, fast);
    region = fillref::ReferenceFill(s.kind, kSeedX, kSeedY, slow);
  }
  engine::Log::SetSink(std::move(previous));
  if (fast.pixels != slow.pixels) return {"pixels differ from the baseline", region};
  if (fast.lockMaskPixels != slow.lockMaskPixels) return {"lock masks differ from the baseline", region};
  return {"", region};
}

const Verdict& VerdictOf(const Scenario& s, const char* name) {
  static std::map<std::string, Verdict> verdicts;
  auto it = verdicts.find(name);
  if (it == verdicts.end()) it = verdicts.emplace(name, CheckAgainstBaseline(s)).first;
  return it->second;
}

void Run(benchmark::State& state, const Scenario& s, const char* name, bool baseline) {
  const Verdict& verdict = VerdictOf(s, name);
  if (!verdict.error.empty()) {
    state.SkipWithError(verdict.error.c_str());
    return;
  }
  Tinctor::Tinctor t;
  Load(s, t);
  auto previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  std::int64_t n = 0;
  for (auto _ : state) {
    t.paintColor = (n++ % 2) ? s.paintB : s.paintA;
    if (baseline)
      fillref::ReferenceFill(s.kind, kSeedX, kSeedY, t);
    else
      fillref::RunFill(s.kind, kSeedX, kSeedY, t);
    benchmark::DoNotOptimize(t.pixels.data());
    benchmark::DoNotOptimize(t.lockMaskPixels.data());
    benchmark::ClobberMemory();
  }
  engine::Log::SetSink(std::move(previous));
  state.counters["region_px"] = static_cast<double>(verdict.region);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(verdict.region));
}

constexpr engine::Color32 kPaleA{250, 250, 250, 255}, kPaleB{245, 245, 245, 255};
constexpr engine::Color32 kRed{230, 40, 40, 255}, kBlue{40, 90, 230, 255};

#define CM_FILL_BENCH(Name, ...)                                                                             \
  void BM_##Name(benchmark::State& state) { Run(state, Scenario{__VA_ARGS__}, #Name, false); }              \
  void BM_##Name##_Baseline(benchmark::State& state) { Run(state, Scenario{__VA_ARGS__}, #Name, true); }   \
  BENCHMARK(BM_##Name)->Unit(benchmark::kMicrosecond);                                                       \
  BENCHMARK(BM_##Name##_Baseline)->Unit(benchmark::kMicrosecond)

CM_FILL_BENCH(FloodFillWholeCanvas, Fill::FloodFill, false, 128, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMandalaRegion, Fill::FloodFill, true, 128, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMaskOnly, Fill::MaskOnly, true, 128, kRed, kBlue);
CM_FILL_BENCH(LockAreaFill, Fill::LockArea, true, 128, kRed, kRed);
CM_FILL_BENCH(LockAreaFillMaskOnly, Fill::LockAreaMaskOnly, true, 128, kRed, kRed);
CM_FILL_BENCH(FloodFillWithThreshold, Fill::WithThreshold, true, 10, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMaskOnlyWithThreshold, Fill::MaskOnlyWithThreshold, true, 10, kRed, kBlue);
CM_FILL_BENCH(FloodFillAutoMask, Fill::AutoMask, true, 128, kPaleA, kPaleB);
CM_FILL_BENCH(LockAreaFillWithThresholdMaskOnly, Fill::LockAreaWithThresholdMaskOnly, true, 10, kRed, kRed);
CM_FILL_BENCH(LockMaskFillWithThreshold, Fill::LockMaskWithThreshold, true, 10, kRed, kRed);

}  // namespace
