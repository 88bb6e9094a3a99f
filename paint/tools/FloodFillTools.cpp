#include "paint/tools/FloodFillTools.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#define CM_FILL_SSE2 1
#else
#define CM_FILL_SSE2 0
#endif

#include "engine/Log.h"
#include "paint/Tinctor.h"

// Why a span walk gives the breadth-first result: in every variant a pixel's acceptance depends only on
// its own bytes in the test buffer and, for the marking variants, on its lock byte. A pixel that has not
// been accepted still holds its original bytes (only accepted pixels are painted or marked), and an
// accepted pixel never passes again (marked, or painted with a colour that fails the test). So the
// accepted set is fixed by the picture alone: every pixel passing the test that is connected through
// passing pixels to a passing neighbour of the seed. Any order of visiting finds exactly that set.

namespace Tinctor::Tools {
namespace {

using Word = std::uint32_t;
using Bytes = std::vector<std::uint8_t>;

struct Rgba {
  std::uint8_t c[4];
};

inline Word LoadWord(const std::uint8_t* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline void StoreWord(std::uint8_t* p, Word w) { std::memcpy(p, &w, sizeof w); }

inline Word WordOf(const Rgba& colour) { return LoadWord(colour.c); }

inline Rgba RgbaOf(engine::Color32 colour) { return {{colour.r, colour.g, colour.b, colour.a}}; }

inline Rgba ReadPixel(const Bytes& buffer, std::size_t pixel) {
  Rgba colour;
  std::memcpy(colour.c, buffer.data() + 4 * pixel, 4);
  return colour;
}

inline bool IsBlack(const Rgba& colour) {
  return colour.c[0] == 0 && colour.c[1] == 0 && colour.c[2] == 0 && colour.c[3] != 0;
}

inline bool Within(std::uint8_t a, std::uint8_t b, std::uint8_t threshold) {
  return (a > b ? a - b : b - a) <= threshold;
}

#if CM_FILL_SSE2
inline __m128i Load4(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i Broadcast(Word w) { return _mm_set1_epi32(static_cast<int>(w)); }
// Per byte: all ones where |a - b| <= threshold.
inline __m128i Within16(__m128i a, __m128i b, __m128i threshold) {
  __m128i diff = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
  return _mm_cmpeq_epi8(_mm_subs_epu8(diff, threshold), _mm_setzero_si128());
}
inline __m128i AllBytes(__m128i bytes) { return _mm_cmpeq_epi32(bytes, _mm_set1_epi32(-1)); }
#endif

// Colour tests. Pass judges the four bytes at p; Pass4 judges four pixels at once and sets all bits of
// the 32-bit lane of every pixel that passes. Both give the same answer for every pixel.

// All four bytes equal the seed's.
struct ExactTest {
  Word seed;
#if CM_FILL_SSE2
  __m128i seed4;
#endif
  explicit ExactTest(const Rgba& s)
      : seed(WordOf(s))
#if CM_FILL_SSE2
        , seed4(Broadcast(seed))
#endif
  {
  }
  bool Pass(const std::uint8_t* p) const { return LoadWord(p) == seed; }
#if CM_FILL_SSE2
  __m128i Pass4(__m128i v) const { return _mm_cmpeq_epi32(v, seed4); }
#endif
};

// Every byte within the threshold of the seed's.
struct ThresholdTest {
  Rgba seed;
  std::uint8_t threshold;
#if CM_FILL_SSE2
  __m128i seed4, threshold16;
#endif
  ThresholdTest(const Rgba& s, std::uint8_t t)
      : seed(s), threshold(t)
#if CM_FILL_SSE2
        , seed4(Broadcast(WordOf(s))), threshold16(_mm_set1_epi8(static_cast<char>(t)))
#endif
  {
  }
  bool Pass(const std::uint8_t* p) const {
    return Within(p[0], seed.c[0], threshold) && Within(p[1], seed.c[1], threshold) &&
           Within(p[2], seed.c[2], threshold) && Within(p[3], seed.c[3], threshold);
  }
#if CM_FILL_SSE2
  __m128i Pass4(__m128i v) const { return AllBytes(Within16(v, seed4, threshold16)); }
#endif
};

// Every byte equals the seed's or paintColor's, chosen byte by byte.
struct EitherExactTest {
  Rgba seed, paint;
#if CM_FILL_SSE2
  __m128i seed4, paint4;
#endif
  EitherExactTest(const Rgba& s, const Rgba& p)
      : seed(s), paint(p)
#if CM_FILL_SSE2
        , seed4(Broadcast(WordOf(s))), paint4(Broadcast(WordOf(p)))
#endif
  {
  }
  bool Pass(const std::uint8_t* p) const {
    for (int c = 0; c < 4; ++c)
      if (p[c] != seed.c[c] && p[c] != paint.c[c]) return false;
    return true;
  }
#if CM_FILL_SSE2
  __m128i Pass4(__m128i v) const { return AllBytes(_mm_or_si128(_mm_cmpeq_epi8(v, seed4), _mm_cmpeq_epi8(v, paint4))); }
#endif
};

// Every byte within the threshold of the seed's or of paintColor's, chosen byte by byte.
struct EitherThresholdTest {
  Rgba seed, paint;
  std::uint8_t threshold;
#if CM_FILL_SSE2
  __m128i seed4, paint4, threshold16;
#endif
  EitherThresholdTest(const Rgba& s, const Rgba& p, std::uint8_t t)
      : seed(s), paint(p), threshold(t)
#if CM_FILL_SSE2
        , seed4(Broadcast(WordOf(s))), paint4(Broadcast(WordOf(p))), threshold16(_mm_set1_epi8(static_cast<char>(t)))
#endif
  {
  }
  bool Pass(const std::uint8_t* p) const {
    for (int c = 0; c < 4; ++c)
      if (!Within(p[c], seed.c[c], threshold) && !Within(p[c], paint.c[c], threshold)) return false;
    return true;
  }
#if CM_FILL_SSE2
  __m128i Pass4(__m128i v) const {
    return AllBytes(_mm_or_si128(Within16(v, seed4, threshold16), Within16(v, paint4, threshold16)));
  }
#endif
};

// Light (some of R, G, B at or above the threshold) and not of paintColor's R, G, B; alpha is ignored.
struct LightTest {
  Rgba paint;
  std::uint8_t threshold;
#if CM_FILL_SSE2
  __m128i paint4, threshold16, rgbBytes, alphaBytes;
#endif
  LightTest(const Rgba& p, std::uint8_t t)
      : paint(p), threshold(t)
#if CM_FILL_SSE2
        , paint4(Broadcast(WordOf(p))), threshold16(_mm_set1_epi8(static_cast<char>(t))),
        rgbBytes(Broadcast(WordOf(Rgba{{0xFF, 0xFF, 0xFF, 0}}))),
        alphaBytes(Broadcast(WordOf(Rgba{{0, 0, 0, 0xFF}})))
#endif
  {
  }
  bool Pass(const std::uint8_t* p) const {
    bool light = p[0] >= threshold || p[1] >= threshold || p[2] >= threshold;
    bool painted = p[0] == paint.c[0] && p[1] == paint.c[1] && p[2] == paint.c[2];
    return light && !painted;
  }
#if CM_FILL_SSE2
  __m128i Pass4(__m128i v) const {
    const __m128i zero = _mm_setzero_si128();
    __m128i lightBytes = _mm_and_si128(_mm_cmpeq_epi8(_mm_subs_epu8(threshold16, v), zero), rgbBytes);
    __m128i dark = _mm_cmpeq_epi32(lightBytes, zero);
    __m128i painted = AllBytes(_mm_or_si128(_mm_cmpeq_epi8(v, paint4), alphaBytes));
    return _mm_andnot_si128(_mm_or_si128(dark, painted), _mm_set1_epi32(-1));
  }
#endif
};

// Sets n consecutive pixels (4 bytes each) to the word w.
inline void FillWords(std::uint8_t* p, std::size_t n, Word w) {
#if CM_FILL_SSE2
  if (n >= 4) {
    // Four pixels a store; the last store ends at the last pixel and may overlap the one before.
    const __m128i v = Broadcast(w);
    for (std::size_t k = 0; k + 4 < n; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * k), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * (n - 4)), v);
    return;
  }
#endif
  for (std::size_t k = 0; k < n; ++k) StoreWord(p + 4 * k, w);
}

// A run of accepted pixels [xl, xr] on row y. It was found while scanning from row y - dy, where the
// run [pl, pr] lay (dy is 0 for the seed's run, which has no parent).
struct Span {
  std::int32_t y, xl, xr, dy, pl, pr;
};

// The walk: a pixel is fillable while it passes the test and has not been claimed. Runs of fillable
// pixels are claimed whole the moment they are found and kept on a stack; each run later scans the rows
// above and below it. Claimed runs are disjoint, so the stack never holds more entries than the pixels
// accepted. The unmarked fills claim a run by painting it (the new colour fails their test); the
// marking fills set one bit per pixel and write marks and paint when the walk is done.
template <class Test, bool kMarks, bool kPaints>
class SpanWalk {
public:
  SpanWalk(const Test& test, const std::uint8_t* testBuffer, std::uint8_t* lock, std::uint8_t* canvas, Word paint,
           std::int32_t width, std::int32_t height)
      : test_(test),
        testBuffer_(testBuffer),
        lock_(lock),
        canvas_(canvas),
        paint_(paint),
        mark_(WordOf(Rgba{{1, 0, 0, 0}})),
        width_(width),
        height_(height) {
    if constexpr (kMarks)
      claimed_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 64 + 2, 0);
  }

  // Fills as the breadth-first walk from the seed does. A fillable seed is accepted only together with
  // a fillable neighbour; an unfillable seed is never accepted, but the regions of its fillable
  // neighbours are.
  void FromSeed(std::int32_t x, std::int32_t y) {
    Walk(x, y);
    if constexpr (kMarks) Commit();
  }

private:
  void Walk(std::int32_t x, std::int32_t y) {
    const std::size_t s = Index(x, y);
    const bool below = y > 0 && Fillable(s - width_);
    const bool right = x + 1 < width_ && Fillable(s + 1);
    const bool left = x > 0 && Fillable(s - 1);
    const bool above = y + 1 < height_ && Fillable(s + width_);
    if (Fillable(s)) {
      if (below || right || left || above) FillFrom(x, y);
      return;
    }
    // Each neighbour is tested again: an earlier neighbour's region may already have taken it.
    if (below) FillFrom(x, y - 1);
    if (right && Fillable(s + 1)) FillFrom(x + 1, y);
    if (left && Fillable(s - 1)) FillFrom(x - 1, y);
    if (above && Fillable(s + width_)) FillFrom(x, y + 1);
  }

  // The marking walk writes nothing while it runs; the claimed bits are turned into lock marks (and
  // paint) afterwards, run by run in memory order, which the memory system streams far better than
  // writes that follow the walk from row to row.
  void Commit() {
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::size_t runStart = 0, runEnd = 0;  // the run being gathered, [runStart, runEnd)
    for (std::size_t w = 0; w * 64 < pixels; ++w) {
      std::uint64_t bits = claimed_[w];
      while (bits != 0) {
        const unsigned start = static_cast<unsigned>(std::countr_zero(bits));
        const unsigned length = static_cast<unsigned>(std::countr_zero(~(bits >> start)));
        const std::size_t first = w * 64 + start;
        if (first != runEnd) {
          Write(runStart, runEnd - runStart);
          runStart = first;
        }
        runEnd = first + length;
        if (start + length >= 64) break;
        bits &= ~std::uint64_t{0} << (start + length);
      }
    }
    Write(runStart, runEnd - runStart);
  }

  void Write(std::size_t first, std::size_t count) {
    if (count == 0) return;
    FillWords(lock_ + 4 * first, count, mark_);
    if constexpr (kPaints) FillWords(canvas_ + 4 * first, count, paint_);
  }

  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  bool Fillable(std::size_t i) const {
    if constexpr (kMarks) {
      if ((claimed_[i >> 6] >> (i & 63)) & 1) return false;
    }
    return test_.Pass(testBuffer_ + 4 * i);
  }

  // Bit k set where pixel i + k is claimed already, for the bits of mask (at most 16).
  unsigned Claimed(std::size_t i, unsigned mask) const {
    const std::size_t w = i >> 6;
    const unsigned shift = static_cast<unsigned>(i & 63);
    // The second term brings in the next word's low bits when the pixels straddle two words; it is 0
    // for shift 0, where a plain shift by 64 would be undefined.
    return static_cast<unsigned>((claimed_[w] >> shift) | ((claimed_[w + 1] << 1) << (63 - shift))) & mask;
  }

  void SetClaimed(std::size_t first, std::size_t count) {
    const std::size_t last = first + count - 1;
    const std::size_t w0 = first >> 6, w1 = last >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (first & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (last & 63));
    if (w0 == w1) {
      claimed_[w0] |= head & tail;
      return;
    }
    claimed_[w0] |= head;
    for (std::size_t w = w0 + 1; w < w1; ++w) claimed_[w] = ~std::uint64_t{0};
    claimed_[w1] |= tail;
  }

#if CM_FILL_SSE2
  // Bit k set where pixel i + k, k = 0 .. 15, is fillable.
  unsigned Fillable16(std::size_t i) const {
    const std::uint8_t* p = testBuffer_ + 4 * i;
    const __m128i a = test_.Pass4(Load4(p)), b = test_.Pass4(Load4(p + 16));
    const __m128i c = test_.Pass4(Load4(p + 32)), d = test_.Pass4(Load4(p + 48));
    // Lanes are all ones or all zeros, so the saturating packs keep them whole: one byte per pixel.
    unsigned pass = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d))));
    if constexpr (kMarks) pass &= ~Claimed(i, 0xFFFFu);
    return pass;
  }
#endif

  // The scans below test 16 pixels at a time. A row's last stretch of fewer than 16 is tested by one
  // block that ends at the stretch's end and overlaps pixels tested before; rows narrower than 16 go
  // pixel by pixel.

  // First x in [from, to] on the row starting at pixel `row` that is fillable, or to + 1.
  std::int32_t FindFillable(std::size_t row, std::int32_t from, std::int32_t to) const {
    std::int32_t x = from;
#if CM_FILL_SSE2
    if (width_ >= 16) {
      for (; x + 15 <= to; x += 16) {
        const unsigned m = Fillable16(row + x);
        if (m != 0) return x + std::countr_zero(m);
      }
      if (x > to) return to + 1;
      const std::int32_t block = to - 15 < 0 ? 0 : to - 15;
      const unsigned m = (Fillable16(row + block) >> (x - block)) & ((2u << (to - x)) - 1);
      return m != 0 ? x + std::countr_zero(m) : to + 1;
    }
#endif
    for (; x <= to; ++x)
      if (Fillable(row + x)) return x;
    return to + 1;
  }

  // Last x of the fillable run that starts at the fillable pixel x0 and goes right.
  std::int32_t ExtendRight(std::size_t row, std::int32_t x0) const {
    std::int32_t x = x0 + 1;
    const std::int32_t last = width_ - 1;
#if CM_FILL_SSE2
    if (width_ >= 16) {
      for (; x + 15 <= last; x += 16) {
        const unsigned blocked = ~Fillable16(row + x) & 0xFFFFu;
        if (blocked != 0) return x + std::countr_zero(blocked) - 1;
      }
      if (x > last) return last;
      const std::int32_t block = last - 15;
      const unsigned blocked = (~Fillable16(row + block) & 0xFFFFu) >> (x - block);
      return blocked != 0 ? x + std::countr_zero(blocked) - 1 : last;
    }
#endif
    for (; x <= last; ++x)
      if (!Fillable(row + x)) return x - 1;
    return last;
  }

  // First x of the fillable run that ends at the fillable pixel x0 and goes left.
  std::int32_t ExtendLeft(std::size_t row, std::int32_t x0) const {
    std::int32_t x = x0 - 1;
#if CM_FILL_SSE2
    if (width_ >= 16) {
      for (; x >= 15; x -= 16) {
        const unsigned blocked = ~Fillable16(row + x - 15) & 0xFFFFu;
        if (blocked != 0) return x - 15 + (31 - std::countl_zero(blocked)) + 1;
      }
      if (x < 0) return 0;
      const unsigned blocked = ~Fillable16(row) & ((2u << x) - 1);
      return blocked != 0 ? (31 - std::countl_zero(blocked)) + 1 : 0;
    }
#endif
    for (; x >= 0; --x)
      if (!Fillable(row + x)) return x + 1;
    return 0;
  }

  void Claim(std::size_t row, std::int32_t xl, std::int32_t xr) {
    const std::size_t first = row + static_cast<std::size_t>(xl);
    const std::size_t count = static_cast<std::size_t>(xr - xl + 1);
    if constexpr (kMarks)
      SetClaimed(first, count);
    else
      FillWords(canvas_ + 4 * first, count, paint_);
  }

  // Claims every fillable run of row y that touches [from, to] and stacks it as a child of parent.
  void Scan(std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t dy, const Span& parent) {
    const std::size_t row = Index(0, y);
    std::int32_t x = from;
    while (true) {
      x = FindFillable(row, x, to);
      if (x > to) return;
      const std::int32_t xl = ExtendLeft(row, x);
      const std::int32_t xr = ExtendRight(row, x);
      Claim(row, xl, xr);
      stack_.push_back({y, xl, xr, dy, parent.xl, parent.xr});
      // xr + 1 is not fillable, so the next run cannot start before xr + 2.
      x = xr + 2;
    }
  }

  void FillFrom(std::int32_t x, std::int32_t y) {
    const std::size_t row = Index(0, y);
    const std::int32_t xl = ExtendLeft(row, x);
    const std::int32_t xr = ExtendRight(row, x);
    Claim(row, xl, xr);
    stack_.clear();
    stack_.push_back({y, xl, xr, 0, 0, -1});
    while (!stack_.empty()) {
      const Span span = stack_.back();
      stack_.pop_back();
      if (span.dy == 0) {
        if (span.y > 0) Scan(span.y - 1, span.xl, span.xr, -1, span);
        if (span.y + 1 < height_) Scan(span.y + 1, span.xl, span.xr, 1, span);
        continue;
      }
      const std::int32_t ahead = span.y + span.dy;
      if (ahead >= 0 && ahead < height_) Scan(ahead, span.xl, span.xr, span.dy, span);
      // The parent's own run on the row behind is claimed already; only the overhangs can lead on.
      const std::int32_t behind = span.y - span.dy;
      if (span.xl < span.pl) Scan(behind, span.xl, span.pl - 1, -span.dy, span);
      if (span.xr > span.pr) Scan(behind, span.pr + 1, span.xr, -span.dy, span);
    }
  }

  const Test test_;
  const std::uint8_t* testBuffer_;
  std::uint8_t* lock_;
  std::uint8_t* canvas_;
  const Word paint_;
  const Word mark_;
  const std::int32_t width_;
  const std::int32_t height_;
  std::vector<Span> stack_;
  // One bit per pixel, set when it is claimed. The lock mask records the same, but the walk reads these
  // bits instead: 32 times smaller, they stay in the cache, and the lock mask is only ever written.
  std::vector<std::uint64_t> claimed_;
};

std::size_t CanvasBytes(const ::Tinctor::Tinctor& engine) {
  return 4 * static_cast<std::size_t>(engine.texWidth) * static_cast<std::size_t>(engine.texHeight);
}

// Returns false, with a warning, when the seed lies outside the canvas.
bool SeedInside(std::int32_t x, std::int32_t y, const ::Tinctor::Tinctor& engine) {
  if (x >= 0 && y >= 0 && x < engine.texWidth && y < engine.texHeight) return true;
  engine::Log::Warning("TNC: Fill seed (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is outside the canvas of " + std::to_string(engine.texWidth) + " x " +
                       std::to_string(engine.texHeight));
  return false;
}

// Returns false, with a warning, when the buffer is too small for the canvas.
bool CoversCanvas(const Bytes& buffer, const char* name, const ::Tinctor::Tinctor& engine) {
  if (buffer.size() >= CanvasBytes(engine)) return true;
  engine::Log::Warning(std::string("TNC: ") + name + " holds " + std::to_string(buffer.size()) +
                       " bytes, a canvas of " + std::to_string(engine.texWidth) + " x " +
                       std::to_string(engine.texHeight) + " needs " + std::to_string(CanvasBytes(engine)));
  return false;
}

// The walk of the painting fills. The marking ones first store a new zeroed lock mask in the engine.
template <bool kMarks, class Test>
void PaintWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  std::uint8_t* lock = nullptr;
  if constexpr (kMarks) {
    engine.lockMaskPixels = Bytes(CanvasBytes(engine), 0);
    lock = engine.lockMaskPixels.data();
  }
  SpanWalk<Test, kMarks, true> walk(test, testBuffer.data(), lock, engine.pixels.data(),
                                    WordOf(RgbaOf(engine.paintColor)), engine.texWidth, engine.texHeight);
  walk.FromSeed(x, y);
}

// The walk of the lock-area fills: a new zeroed lock mask, marked over the region; no canvas write.
template <class Test>
void LockWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine.lockMaskPixels = Bytes(CanvasBytes(engine), 0);
  SpanWalk<Test, true, false> walk(test, testBuffer.data(), engine.lockMaskPixels.data(), nullptr, 0,
                                   engine.texWidth, engine.texHeight);
  walk.FromSeed(x, y);
}

std::size_t SeedPixel(std::int32_t x, std::int32_t y, const ::Tinctor::Tinctor& engine) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(engine.texWidth) + static_cast<std::size_t>(x);
}

}  // namespace

void FloodFillTools::FloodFill(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("FloodFill");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine)) return;
  const Rgba seed = ReadPixel(engine.pixels, SeedPixel(x, y, engine));
  const Rgba paint = RgbaOf(engine.paintColor);
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  // Painted pixels must fail the test, or the walk would never end.
  if (WordOf(seed) == WordOf(paint)) return;
  PaintWalk<false>(ExactTest(seed), engine.pixels, x, y, engine);
}

void FloodFillTools::FloodFillWithTreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("FloodFillWithThreshold");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine)) return;
  const Rgba seed = ReadPixel(engine.pixels, SeedPixel(x, y, engine));
  const Rgba paint = RgbaOf(engine.paintColor);
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  if (WordOf(seed) == WordOf(paint)) return;
  PaintWalk<true>(ThresholdTest(seed, engine.paintThreshold), engine.pixels, x, y, engine);
}

void FloodFillTools::FloodFillMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("FloodFillMaskOnly");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine) ||
      !CoversCanvas(engine.maskPixels, "maskPixels", engine))
    return;
  const Rgba seed = ReadPixel(engine.maskPixels, SeedPixel(x, y, engine));
  if (seed.c[3] == 255 && !engine.canDrawOnBlack) {
    engine::Log::Info("izaso iz FloodFill");
    return;
  }
  PaintWalk<true>(ExactTest(seed), engine.maskPixels, x, y, engine);
}

void FloodFillTools::FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("FloodFillMaskOnlyWithThreshold");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine) ||
      !CoversCanvas(engine.maskPixels, "maskPixels", engine))
    return;
  const Rgba seed = ReadPixel(engine.maskPixels, SeedPixel(x, y, engine));
  const Rgba paint = RgbaOf(engine.paintColor);
  if (seed.c[3] != 0 && !engine.canDrawOnBlack) return;
  if (WordOf(seed) == WordOf(paint)) return;
  PaintWalk<true>(ThresholdTest(seed, engine.paintThreshold), engine.maskPixels, x, y, engine);
}

void FloodFillTools::FloodFillAutoMaskWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("FloodFill2");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine)) return;
  const Rgba seed = ReadPixel(engine.pixels, SeedPixel(x, y, engine));
  const Rgba paint = RgbaOf(engine.paintColor);
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  if (engine.brushMode != BrushProperties::Pattern && WordOf(seed) == WordOf(paint)) return;
  PaintWalk<false>(LightTest(paint, engine.paintThreshold), engine.pixels, x, y, engine);
}

void FloodFillTools::LockAreaFill(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("LockAreaFill");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine)) return;
  const Rgba seed = ReadPixel(engine.pixels, SeedPixel(x, y, engine));
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  LockWalk(EitherExactTest(seed, RgbaOf(engine.paintColor)), engine.pixels, x, y, engine);
}

void FloodFillTools::LockAreaFillMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("LockAreaFillMaskOnly");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.maskPixels, "maskPixels", engine)) return;
  const Rgba seed = ReadPixel(engine.maskPixels, SeedPixel(x, y, engine));
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  LockWalk(EitherExactTest(seed, RgbaOf(engine.paintColor)), engine.maskPixels, x, y, engine);
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("LockAreaFillWithThresholdMaskOnly");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.maskPixels, "maskPixels", engine)) return;
  const Rgba seed = ReadPixel(engine.maskPixels, SeedPixel(x, y, engine));
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  LockWalk(ThresholdTest(seed, engine.paintThreshold), engine.maskPixels, x, y, engine);
}

void FloodFillTools::LockMaskFillWithThreshold(std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  engine::Log::Info("LockMaskFillWithTreshold");
  if (!SeedInside(x, y, engine) || !CoversCanvas(engine.pixels, "pixels", engine)) return;
  const Rgba seed = ReadPixel(engine.pixels, SeedPixel(x, y, engine));
  if (IsBlack(seed) && !engine.canDrawOnBlack) return;
  LockWalk(EitherThresholdTest(seed, RgbaOf(engine.paintColor), engine.paintThreshold), engine.pixels, x, y, engine);
}

}  // namespace Tinctor::Tools
