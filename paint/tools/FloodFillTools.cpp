#include "paint/tools/FloodFillTools.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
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

#include "engine/core/Log.h"
#include "paint/Tinctor.h"
#include "paint/tools/FillWorkspace.h"

// Why the walk may take any order and still give the breadth-first result: in every variant, whether a
// pixel is accepted depends only on its own bytes in the test buffer and on whether it was accepted
// already. A pixel not yet accepted still holds its original bytes, since only accepted pixels are
// painted or marked; an accepted pixel never passes again (it is marked, or painted with a colour that
// fails the test: FloodFill stops early when the seed has the paint colour, the automatic fill rejects
// the paint colour's R, G, B). So the accepted set is fixed by the original picture: every passing
// pixel connected through passing pixels to a passing neighbour of the seed. Any order of visiting finds
// that set, and the walk below tests the original bytes and writes the result when it is done.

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

#if CM_FILL_SSE2
// kNibbleLanes[n]: all bits set in 32-bit lane k exactly when bit k of n is set.
alignas(16) const std::uint32_t kNibbleLaneWords[16][4] = {
    {0, 0, 0, 0}, {~0u, 0, 0, 0}, {0, ~0u, 0, 0}, {~0u, ~0u, 0, 0},
    {0, 0, ~0u, 0}, {~0u, 0, ~0u, 0}, {0, ~0u, ~0u, 0}, {~0u, ~0u, ~0u, 0},
    {0, 0, 0, ~0u}, {~0u, 0, 0, ~0u}, {0, ~0u, 0, ~0u}, {~0u, ~0u, 0, ~0u},
    {0, 0, ~0u, ~0u}, {~0u, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}, {~0u, ~0u, ~0u, ~0u}};
const __m128i* const kNibbleLanes = reinterpret_cast<const __m128i*>(kNibbleLaneWords);
#endif

// A run of accepted pixels [xl, xr] on row y. It was found while scanning from row y - dy, where the
// run [pl, pr] lay (dy is 0 for the seed's run, which has no parent).
struct Span {
  std::int32_t y, xl, xr, dy, pl, pr;
};

// The walk works on a bitmap with one bit per pixel, set while the pixel is fillable: it passes the
// test and has not been claimed. A row's bits are computed from the test buffer when the walk first
// reaches the row, in one sequential pass over it; claiming a pixel clears its bit. The walk itself
// then reads only the bitmap, 32 times smaller than the picture, and finds a run's ends 64 pixels at a
// time. Runs of fillable pixels are claimed whole the moment they are found and kept on a stack; each
// run later scans the rows above and below it. Claimed runs are disjoint, so the stack never holds
// more entries than the pixels accepted. When the walk is done, the claimed pixels are painted and/or
// marked row by row; the bitmaps live in the engine's FillWorkspace and are cleaned row by row too.
//
// Computing a row once is exact because a pixel's test outcome cannot change before it is claimed
// (see the note at the top), and the canvas is written only after the walk.
template <class Test, bool kMarks, bool kPaints>
class SpanWalk {
public:
  SpanWalk(const Test& test, const std::uint8_t* testBuffer, std::uint8_t* lock, std::uint8_t* canvas, Word paint,
           std::int32_t width, std::int32_t height, FillWorkspace& workspace)
      : test_(test),
        testBuffer_(testBuffer),
        lock_(lock),
        canvas_(canvas),
        paint_(paint),
        mark_(WordOf(Rgba{{1, 0, 0, 0}})),
        width_(width),
        height_(height),
        workspace_(workspace) {
    workspace.Prepare(width, height);
    stride_ = workspace.stride();
    fillable_ = workspace.fillable();
    claimed_ = workspace.claimed();
    rowReady_ = workspace.rowReady().data();
    wordReady_ = workspace.wordReady().data();
    lazyWords_ = stride_ <= 64;
  }

  // Columns and rows of the claimed pixels; empty (right < left) when none was claimed.
  std::int32_t left() const { return left_; }
  std::int32_t right() const { return right_; }
  std::int32_t bottom() const { return bottom_; }
  std::int32_t top() const { return top_; }

  // Fills as the breadth-first walk from the seed does, then writes the result.
  void FromSeed(std::int32_t x, std::int32_t y) {
    Walk(x, y);
    Commit();
    workspace_.Clean();
  }

private:
  // A fillable seed is accepted only together with a fillable neighbour; an unfillable seed is never
  // accepted, but the regions of its fillable neighbours are.
  void Walk(std::int32_t x, std::int32_t y) {
    const bool below = y > 0 && Fillable(x, y - 1);
    const bool right = x + 1 < width_ && Fillable(x + 1, y);
    const bool left = x > 0 && Fillable(x - 1, y);
    const bool above = y + 1 < height_ && Fillable(x, y + 1);
    if (Fillable(x, y)) {
      if (below || right || left || above) FillFrom(x, y);
      return;
    }
    // Each neighbour is tested again: an earlier neighbour's region may already have taken it.
    if (below) FillFrom(x, y - 1);
    if (right && Fillable(x + 1, y)) FillFrom(x + 1, y);
    if (left && Fillable(x - 1, y)) FillFrom(x - 1, y);
    if (above && Fillable(x, y + 1)) FillFrom(x, y + 1);
  }

  // The fillable bits of row y. A row of up to 64 words computes each word from the test buffer when it is first
  // read (BitsWord), so a small region tests only the pixels around it; a wider row is computed whole at once.
  std::uint64_t* Row(std::int32_t y) {
    std::uint64_t* bits = fillable_ + static_cast<std::size_t>(y) * stride_;
    if (!rowReady_[static_cast<std::size_t>(y)]) {
      rowReady_[static_cast<std::size_t>(y)] = 1;
      workspace_.readyRows().push_back(y);
      if (lazyWords_ && workspace_.readyRows().size() > kLazyRows) CompleteRows();
      if (!lazyWords_) ComputeRow(TestRow(y), bits);
    }
    return bits;
  }

  // Past a few dozen rows the region is no small one: whole rows at once are cheaper then. The words not yet
  // computed of the rows reached so far are computed now (the others hold claims and stay), and from here on
  // rows are computed whole.
  [[gnu::noinline]] void CompleteRows() {
    lazyWords_ = false;
    const std::vector<std::int32_t>& rows = workspace_.readyRows();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const std::int32_t y = rows[i];
      std::uint64_t* bits = fillable_ + static_cast<std::size_t>(y) * stride_;
      const std::uint64_t ready = wordReady_[static_cast<std::size_t>(y)];
      for (std::int32_t k = 0; k < static_cast<std::int32_t>(stride_); ++k)
        if (!((ready >> k) & 1)) bits[k] = ComputeWord(TestRow(y), k);
    }
  }

  static constexpr std::size_t kLazyRows = 128;

  const std::uint8_t* TestRow(std::int32_t y) const {
    return testBuffer_ + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

  // Word k of row y's bits, computed on first read.
  std::uint64_t BitsWord(std::uint64_t* bits, std::int32_t y, std::int32_t k) {
    if (lazyWords_) {
      std::uint64_t& ready = wordReady_[static_cast<std::size_t>(y)];
      if (!((ready >> k) & 1)) {
        ready |= std::uint64_t{1} << k;
        bits[k] = ComputeWord(TestRow(y), k);
      }
    }
    return bits[k];
  }

  // Bit i of the result is set when pixel 64 k + i of the row passes the test; bits past the row's end are 0.
  std::uint64_t ComputeWord(const std::uint8_t* row, std::int32_t k) const {
    const std::int32_t x0 = k * 64, x1 = std::min(x0 + 64, width_);
    std::uint64_t bits = 0;
    std::int32_t x = x0;
#if CM_FILL_SSE2
    for (; x + 16 <= x1; x += 16) {
      const std::uint8_t* p = row + 4 * static_cast<std::size_t>(x);
      const __m128i a = test_.Pass4(Load4(p)), b = test_.Pass4(Load4(p + 16));
      const __m128i c = test_.Pass4(Load4(p + 32)), d = test_.Pass4(Load4(p + 48));
      // Lanes are all ones or all zeros, so the saturating packs keep them whole: one byte per pixel.
      const auto m = static_cast<std::uint64_t>(static_cast<unsigned>(
          _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)))));
      bits |= m << (x - x0);
    }
#endif
    for (; x < x1; ++x)
      if (test_.Pass(row + 4 * static_cast<std::size_t>(x))) bits |= std::uint64_t{1} << (x - x0);
    return bits;
  }

  [[gnu::noinline]] void ComputeRow(const std::uint8_t* row, std::uint64_t* bits) const {
    for (std::size_t k = 0; k < stride_; ++k) bits[k] = ComputeWord(row, static_cast<std::int32_t>(k));
  }

  bool Fillable(std::int32_t x, std::int32_t y) { return (BitsWord(Row(y), y, x >> 6) >> (x & 63)) & 1; }

  // Last x of the fillable run through the fillable pixel x0.
  std::int32_t RunEnd(std::uint64_t* bits, std::int32_t y, std::int32_t x0) {
    std::int32_t k = x0 >> 6;
    std::uint64_t blocked = ~BitsWord(bits, y, k) & (~std::uint64_t{0} << (x0 & 63));
    const auto words = static_cast<std::int32_t>(stride_);
    while (blocked == 0) {
      if (++k == words) return width_ - 1;
      blocked = ~BitsWord(bits, y, k);
    }
    // Bits past the row's end are 0, so the run never runs past it.
    return k * 64 + std::countr_zero(blocked) - 1;
  }

  // First x of the fillable run through the fillable pixel x0.
  std::int32_t RunStart(std::uint64_t* bits, std::int32_t y, std::int32_t x0) {
    std::int32_t k = x0 >> 6;
    const unsigned below = static_cast<unsigned>(x0 & 63);
    std::uint64_t blocked = below == 0 ? 0 : ~BitsWord(bits, y, k) & (~std::uint64_t{0} >> (64 - below));
    while (blocked == 0) {
      if (k == 0) return 0;
      blocked = ~BitsWord(bits, y, --k);
    }
    return k * 64 + (63 - std::countl_zero(blocked)) + 1;
  }

  // Clears the fillable bits of [xl, xr] and records the run as claimed.
  void Claim(std::uint64_t* bits, std::int32_t y, std::int32_t xl, std::int32_t xr) {
    left_ = std::min(left_, xl);
    right_ = std::max(right_, xr);
    bottom_ = std::min(bottom_, y);
    top_ = std::max(top_, y);
    std::uint64_t* claimed = claimed_ + static_cast<std::size_t>(y) * stride_;
    const std::int32_t k0 = xl >> 6, k1 = xr >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (xl & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (xr & 63));
    if (k0 == k1) {
      bits[k0] &= ~(head & tail);
      claimed[k0] |= head & tail;
      return;
    }
    bits[k0] &= ~head;
    claimed[k0] |= head;
    for (std::int32_t k = k0 + 1; k < k1; ++k) {
      bits[k] = 0;
      claimed[k] = ~std::uint64_t{0};
    }
    bits[k1] &= ~tail;
    claimed[k1] |= tail;
  }

  // Claims every fillable run of row y that touches [from, to] and stacks it as a child of parent.
  // Most scans in thin shapes meet only wall within one word: that case is decided here, inline.
  [[gnu::always_inline]] void Scan(std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t dy,
                                   const Span& parent) {
    std::uint64_t* bits = Row(y);
    const std::int32_t k = from >> 6;
    std::uint64_t m = BitsWord(bits, y, k) & (~std::uint64_t{0} << (from & 63));
    if (k == to >> 6) {
      m &= ~std::uint64_t{0} >> (63 - (to & 63));
      if (m == 0) return;
    }
    ScanFrom(bits, y, k, m, from, to, dy, parent);
  }

  // The scan from word k on, whose fillable bits at or after `from` are m; a word of 64 pixels at a time.
  [[gnu::noinline]] void ScanFrom(std::uint64_t* bits, std::int32_t y, std::int32_t k, std::uint64_t m,
                                  std::int32_t from, std::int32_t to, std::int32_t dy, const Span& parent) {
    const std::int32_t last = to >> 6;
    for (;;) {
      if (k == last) m &= ~std::uint64_t{0} >> (63 - (to & 63));
      if (m == 0) {
        if (++k > last) return;
        m = BitsWord(bits, y, k);
        continue;
      }
      const std::int32_t x = k * 64 + std::countr_zero(m);
      // Only the first run can reach left of `from`: every pixel of [from, x) was found not fillable.
      const std::int32_t xl = x == from ? RunStart(bits, y, x) : x;
      const std::int32_t xr = RunEnd(bits, y, x);
      Claim(bits, y, xl, xr);
      stack_.push_back({y, xl, xr, dy, parent.xl, parent.xr});
      // xr + 1 is not fillable, so the next run cannot start before xr + 2.
      const std::int32_t next = xr + 2;
      if (next > to) return;
      k = next >> 6;
      m = BitsWord(bits, y, k) & (~std::uint64_t{0} << (next & 63));
    }
  }

  bool Bit(std::uint64_t* bits, std::int32_t y, std::int32_t x) { return (BitsWord(bits, y, x >> 6) >> (x & 63)) & 1; }

  void FillFrom(std::int32_t x, std::int32_t y) {
    std::uint64_t* bits = Row(y);
    const std::int32_t xl = RunStart(bits, y, x);
    const std::int32_t xr = RunEnd(bits, y, x);
    Claim(bits, y, xl, xr);
    stack_.clear();
    stack_.push_back({y, xl, xr, 0, 0, -1});
    while (!stack_.empty()) {
      Span span = stack_.back();
      stack_.pop_back();
      if (span.dy == 0) {
        if (span.y > 0) Scan(span.y - 1, span.xl, span.xr, -1, span);
        if (span.y + 1 < height_) Scan(span.y + 1, span.xl, span.xr, 1, span);
        continue;
      }
      for (;;) {
        // The parent's own run on the row behind is claimed already; only the overhangs can lead on.
        const std::int32_t behind = span.y - span.dy;
        if (span.xl < span.pl) Scan(behind, span.xl, span.pl - 1, -span.dy, span);
        if (span.xr > span.pr) Scan(behind, span.pr + 1, span.xr, -span.dy, span);
        const std::int32_t ahead = span.y + span.dy;
        if (ahead < 0 || ahead >= height_) break;
        if (span.xl == span.xr) {
          // A corridor one pixel wide that goes straight on is followed here, a pixel a row, without the stack.
          std::uint64_t* next = Row(ahead);
          const std::int32_t cx = span.xl;
          if (Bit(next, ahead, cx) && (cx == 0 || !Bit(next, ahead, cx - 1)) &&
              (cx + 1 == width_ || !Bit(next, ahead, cx + 1))) {
            Claim(next, ahead, cx, cx);
            span = {ahead, cx, cx, span.dy, cx, cx};
            continue;
          }
        }
        Scan(ahead, span.xl, span.xr, span.dy, span);
        break;
      }
    }
  }

  // Paints and/or marks the claimed pixels, row by row.
  void Commit() {
    for (const std::int32_t y : workspace_.readyRows()) {
      const std::uint64_t* claimed = claimed_ + static_cast<std::size_t>(y) * stride_;
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
      std::size_t k = 0;
#if CM_FILL_SSE2
      // Whole words of 64 pixels go by fixed sequences of stores, whatever the runs inside: no loop
      // whose length depends on the picture, so nothing for the branch predictor to miss.
      const std::size_t wholeWords = static_cast<std::size_t>(width_) / 64;
      for (; k < wholeWords; ++k)
        if (claimed[k] != 0) WriteWord(row + 64 * k, claimed[k]);
#endif
      for (; k < stride_; ++k) {
        std::uint64_t bits = claimed[k];
        while (bits != 0) {
          const unsigned start = static_cast<unsigned>(std::countr_zero(bits));
          const unsigned length = static_cast<unsigned>(std::countr_zero(~(bits >> start)));
          Write(row + 64 * k + start, length);
          if (start + length >= 64) break;
          bits &= ~std::uint64_t{0} << (start + length);
        }
      }
    }
  }

  void Write(std::size_t first, std::size_t count) {
    if constexpr (kPaints) FillWords(canvas_ + 4 * first, count, paint_);
    if constexpr (kMarks) FillWords(lock_ + 4 * first, count, mark_);
  }

#if CM_FILL_SSE2
  // Writes the 64 pixels from first on whose bits are set: paint selected lane by lane over the old
  // colours, and the lock words whole (marks and zeros: the fresh mask is 0 wherever no mark goes).
  void WriteWord(std::size_t first, std::uint64_t bits) {
    const __m128i paint = Broadcast(paint_), mark = Broadcast(mark_);
    // Only the buffers this fill writes exist.
    __m128i* canvas = nullptr;
    __m128i* lock = nullptr;
    if constexpr (kPaints) canvas = reinterpret_cast<__m128i*>(canvas_ + 4 * first);
    if constexpr (kMarks) lock = reinterpret_cast<__m128i*>(lock_ + 4 * first);
    if (bits == ~std::uint64_t{0}) {
      for (int q = 0; q < 16; ++q) {
        if constexpr (kPaints) _mm_storeu_si128(canvas + q, paint);
        if constexpr (kMarks) _mm_storeu_si128(lock + q, mark);
      }
      return;
    }
    for (int q = 0; q < 16; ++q) {
      const __m128i lanes = kNibbleLanes[(bits >> (4 * q)) & 15];
      if constexpr (kPaints) {
        const __m128i old = _mm_loadu_si128(canvas + q);
        _mm_storeu_si128(canvas + q, _mm_or_si128(_mm_and_si128(lanes, paint), _mm_andnot_si128(lanes, old)));
      }
      if constexpr (kMarks) _mm_storeu_si128(lock + q, _mm_and_si128(lanes, mark));
    }
  }
#endif

  const Test test_;
  const std::uint8_t* testBuffer_;
  std::uint8_t* lock_;
  std::uint8_t* canvas_;
  const Word paint_;
  const Word mark_;
  const std::int32_t width_;
  const std::int32_t height_;
  FillWorkspace& workspace_;
  std::size_t stride_ = 0;  // 64-bit words per bitmap row
  std::uint64_t* fillable_ = nullptr;
  std::uint64_t* claimed_ = nullptr;
  std::uint8_t* rowReady_ = nullptr;
  std::uint64_t* wordReady_ = nullptr;  // per row, bit k set once word k was computed
  bool lazyWords_ = false;
  std::vector<Span> stack_;
  std::int32_t left_ = INT32_MAX, right_ = -1, bottom_ = INT32_MAX, top_ = -1;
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

// A mask refilled in place (another mask copied over it, or every byte set) no longer holds only the marks
// recorded for it; its four corner pixels and the pixels just outside the recorded rectangle tell in most such
// cases, and then the mask is rebuilt whole. Code that writes the mask in place calls ForgetLockMarks.
bool UnmarkedCornersClear(const Bytes& mask, const FillWorkspace::Marks& marks, std::int32_t width,
                          std::int32_t height) {
  const auto clearAt = [&](std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return true;
    const bool inside = x >= marks.left && x <= marks.right && y >= marks.bottom && y <= marks.top;
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    // Inside the rectangle only byte 0 may be set; the other three bytes of every pixel are 0.
    return LoadWord(mask.data() + i) == 0 || (inside && (LoadWord(mask.data() + i) & ~WordOf(Rgba{{0xFF, 0, 0, 0}})) == 0);
  };
  return clearAt(0, 0) && clearAt(width - 1, 0) && clearAt(0, height - 1) && clearAt(width - 1, height - 1) &&
         clearAt(marks.left - 1, marks.bottom) && clearAt(marks.right + 1, marks.top) &&
         clearAt(marks.left, marks.bottom - 1) && clearAt(marks.right, marks.top + 1) &&
         clearAt(width / 2, height / 2);
}

// Makes engine.lockMaskPixels a fresh mask of the canvas size, all 0, and returns its bytes. When the engine
// still holds the mask the previous marking fill made, only what that fill marked is cleared: the bytes are
// those of a new zeroed array at the cost of the old region instead of the canvas. Anything else the engine
// holds (no mask, one of another size, or one that was replaced or refilled since) gives way to a new array.
std::uint8_t* FreshLockMask(::Tinctor::Tinctor& engine) {
  const std::size_t bytes = CanvasBytes(engine);
  Bytes& mask = engine.lockMaskPixels;
  const FillWorkspace::Marks& marks = engine.fillWorkspace.lockMarks();
  const bool reusable = marks.data != nullptr && mask.data() == marks.data && mask.size() == bytes &&
                        marks.size == bytes && UnmarkedCornersClear(mask, marks, engine.texWidth, engine.texHeight);
  if (!reusable) {
    mask = Bytes(bytes, 0);
    return mask.data();
  }
  const std::size_t width = static_cast<std::size_t>(engine.texWidth);
  for (std::int32_t y = marks.bottom; y <= marks.top; ++y)
    std::memset(mask.data() + 4 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(marks.left)), 0,
                4 * static_cast<std::size_t>(marks.right - marks.left + 1));
  return mask.data();
}

// Records what a marking walk marked in the mask it made, for the next FreshLockMask.
template <class Walk>
void RememberLockMarks(const Walk& walk, ::Tinctor::Tinctor& engine) {
  FillWorkspace::Marks marks;
  marks.data = engine.lockMaskPixels.data();
  marks.size = engine.lockMaskPixels.size();
  if (walk.right() >= walk.left()) {
    marks.left = walk.left();
    marks.right = walk.right();
    marks.bottom = walk.bottom();
    marks.top = walk.top();
  }
  engine.fillWorkspace.RememberLockMarks(marks);
}

// The walk of the painting fills. The marking ones first store a fresh zeroed lock mask in the engine.
template <bool kMarks, class Test>
void PaintWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  std::uint8_t* lock = nullptr;
  if constexpr (kMarks) lock = FreshLockMask(engine);
  SpanWalk<Test, kMarks, true> walk(test, testBuffer.data(), lock, engine.pixels.data(),
                                    WordOf(RgbaOf(engine.paintColor)), engine.texWidth, engine.texHeight,
                                    engine.fillWorkspace);
  walk.FromSeed(x, y);
  if (walk.right() >= walk.left()) engine.MarkChanged(walk.left(), walk.bottom(), walk.right(), walk.top());
  if constexpr (kMarks) RememberLockMarks(walk, engine);
}

// The walk of the lock-area fills: a fresh zeroed lock mask, marked over the region; no canvas write.
template <class Test>
void LockWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  std::uint8_t* lock = FreshLockMask(engine);
  SpanWalk<Test, true, false> walk(test, testBuffer.data(), lock, nullptr, 0, engine.texWidth, engine.texHeight,
                                   engine.fillWorkspace);
  walk.FromSeed(x, y);
  RememberLockMarks(walk, engine);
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
  // Only a seed colour other than the paint colour makes painted pixels fail the test.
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
