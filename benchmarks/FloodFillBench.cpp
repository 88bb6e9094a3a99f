// Flood fills and lock-area fills on a 1024 x 1024 canvas, each against a baseline that is the literal
// breadth-first walk with a FIFO queue of coordinates. At set-up both run once on the same picture; a
// benchmark stops with an error when their pixels or lock masks differ by a single byte.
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
#include "paint/tools/FloodFillTools.h"

namespace {

using Tinctor::BrushProperties;
using Tinctor::Bytes;
using Tinctor::Tools::FloodFillTools;

constexpr int kSize = 1024;
constexpr engine::Color32 kWhite{255, 255, 255, 255};

enum class Kind {
  FloodFill,
  WithThreshold,
  MaskOnly,
  MaskOnlyWithThreshold,
  AutoMask,
  LockArea,
  LockAreaMaskOnly,
  LockAreaWithThresholdMaskOnly,
  LockMaskWithThreshold,
};

bool TestsMask(Kind k) {
  return k == Kind::MaskOnly || k == Kind::MaskOnlyWithThreshold || k == Kind::LockAreaMaskOnly ||
         k == Kind::LockAreaWithThresholdMaskOnly;
}
bool Marks(Kind k) { return k != Kind::FloodFill && k != Kind::AutoMask; }
bool Paints(Kind k) { return k <= Kind::AutoMask; }

using FillFunction = void (*)(std::int32_t, std::int32_t, Tinctor::Tinctor&);

FillFunction FastFill(Kind k) {
  switch (k) {
    case Kind::FloodFill: return &FloodFillTools::FloodFill;
    case Kind::WithThreshold: return &FloodFillTools::FloodFillWithTreshold;
    case Kind::MaskOnly: return &FloodFillTools::FloodFillMaskOnly;
    case Kind::MaskOnlyWithThreshold: return &FloodFillTools::FloodFillMaskOnlyWithThreshold;
    case Kind::AutoMask: return &FloodFillTools::FloodFillAutoMaskWithThreshold;
    case Kind::LockArea: return &FloodFillTools::LockAreaFill;
    case Kind::LockAreaMaskOnly: return &FloodFillTools::LockAreaFillMaskOnly;
    case Kind::LockAreaWithThresholdMaskOnly: return &FloodFillTools::LockAreaFillWithThresholdMaskOnly;
    case Kind::LockMaskWithThreshold: return &FloodFillTools::LockMaskFillWithThreshold;
  }
  return nullptr;
}

// The walk as written: pop a coordinate, test the neighbours below, right, left and above, and paint or
// mark each accepted one as it is pushed.
// Returns the number of pixels accepted.
std::size_t BaselineFill(Kind kind, std::int32_t x, std::int32_t y, Tinctor::Tinctor& t) {
  const Bytes& test = TestsMask(kind) ? t.maskPixels : t.pixels;
  const int w = t.texWidth, h = t.texHeight;
  const std::size_t s = 4 * (static_cast<std::size_t>(y) * w + x);
  const int seed[4] = {test[s], test[s + 1], test[s + 2], test[s + 3]};
  const int pc[4] = {t.paintColor.r, t.paintColor.g, t.paintColor.b, t.paintColor.a};
  const int threshold = t.paintThreshold;
  const bool black = seed[0] == 0 && seed[1] == 0 && seed[2] == 0 && seed[3] != 0;
  const bool seedIsPaint = seed[0] == pc[0] && seed[1] == pc[1] && seed[2] == pc[2] && seed[3] == pc[3];
  if (kind == Kind::MaskOnly) {
    if (seed[3] == 255 && !t.canDrawOnBlack) return 0;
  } else if (kind == Kind::MaskOnlyWithThreshold) {
    if ((seed[3] != 0 && !t.canDrawOnBlack) || seedIsPaint) return 0;
  } else {
    if (black && !t.canDrawOnBlack) return 0;
    if ((kind == Kind::FloodFill || kind == Kind::WithThreshold) && seedIsPaint) return 0;
    if (kind == Kind::AutoMask && t.brushMode != BrushProperties::Pattern && seedIsPaint) return 0;
  }

  std::vector<std::pair<std::int32_t, std::int32_t>> queue;
  std::size_t head = 0;
  queue.emplace_back(x, y);
  if (Marks(kind)) t.lockMaskPixels = Bytes(4 * static_cast<std::size_t>(w) * h, 0);
  auto accept = [&](std::size_t i) {
    if (Marks(kind) && t.lockMaskPixels[i] != 0) return false;
    const std::uint8_t* v = &test[i];
    auto within = [threshold](int a, int b) { return std::abs(a - b) <= threshold; };
    switch (kind) {
      case Kind::FloodFill:
      case Kind::MaskOnly:
        for (int c = 0; c < 4; ++c)
          if (v[c] != seed[c]) return false;
        return true;
      case Kind::WithThreshold:
      case Kind::MaskOnlyWithThreshold:
      case Kind::LockAreaWithThresholdMaskOnly:
        for (int c = 0; c < 4; ++c)
          if (!within(v[c], seed[c])) return false;
        return true;
      case Kind::LockArea:
      case Kind::LockAreaMaskOnly:
        for (int c = 0; c < 4; ++c)
          if (v[c] != seed[c] && v[c] != pc[c]) return false;
        return true;
      case Kind::LockMaskWithThreshold:
        for (int c = 0; c < 4; ++c)
          if (!within(v[c], seed[c]) && !within(v[c], pc[c])) return false;
        return true;
      case Kind::AutoMask:
        return (v[0] >= threshold || v[1] >= threshold || v[2] >= threshold) &&
               !(v[0] == pc[0] && v[1] == pc[1] && v[2] == pc[2]);
    }
    return false;
  };
  auto visit = [&](int nx, int ny) {
    const std::size_t i = 4 * (static_cast<std::size_t>(ny) * w + nx);
    if (!accept(i)) return;
    queue.emplace_back(nx, ny);
    if (Marks(kind)) t.lockMaskPixels[i] = 1;
    if (Paints(kind))
      for (int c = 0; c < 4; ++c) t.pixels[i + c] = static_cast<std::uint8_t>(pc[c]);
  };
  while (head < queue.size()) {
    const auto [cx, cy] = queue[head++];
    if (cy - 1 >= 0) visit(cx, cy - 1);
    if (cx + 1 < w) visit(cx + 1, cy);
    if (cx - 1 >= 0) visit(cx - 1, cy);
    if (cy + 1 < h) visit(cx, cy + 1);
  }
  return queue.size() - 1;
}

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
  Kind kind;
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
    FastFill(s.kind)(kSeedX, kSeedY, fast);
    region = BaselineFill(s.kind, kSeedX, kSeedY, slow);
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
  const FillFunction fast = FastFill(s.kind);
  std::int64_t n = 0;
  for (auto _ : state) {
    t.paintColor = (n++ % 2) ? s.paintB : s.paintA;
    if (baseline)
      BaselineFill(s.kind, kSeedX, kSeedY, t);
    else
      fast(kSeedX, kSeedY, t);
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

CM_FILL_BENCH(FloodFillWholeCanvas, Kind::FloodFill, false, 128, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMandalaRegion, Kind::FloodFill, true, 128, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMaskOnly, Kind::MaskOnly, true, 128, kRed, kBlue);
CM_FILL_BENCH(LockAreaFill, Kind::LockArea, true, 128, kRed, kRed);
CM_FILL_BENCH(LockAreaFillMaskOnly, Kind::LockAreaMaskOnly, true, 128, kRed, kRed);
CM_FILL_BENCH(FloodFillWithThreshold, Kind::WithThreshold, true, 10, kPaleA, kPaleB);
CM_FILL_BENCH(FloodFillMaskOnlyWithThreshold, Kind::MaskOnlyWithThreshold, true, 10, kRed, kBlue);
CM_FILL_BENCH(FloodFillAutoMask, Kind::AutoMask, true, 128, kPaleA, kPaleB);
CM_FILL_BENCH(LockAreaFillWithThresholdMaskOnly, Kind::LockAreaWithThresholdMaskOnly, true, 10, kRed, kRed);
CM_FILL_BENCH(LockMaskFillWithThreshold, Kind::LockMaskWithThreshold, true, 10, kRed, kRed);

}  // namespace
