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

// Bit-parallel steps on one 64-bit word of a row's fillable bits.

// The set bits of `fillable` at or below a bit of `reached` in the same run of set bits, by steps of 1, 2, 4, ...
// 32 bits (`inside` keeps the bits whose next `step` bits up are all set).
[[gnu::noinline]] std::uint64_t ReachDown(std::uint64_t fillable, std::uint64_t reached) {
  std::uint64_t inside = fillable;
  for (int step = 1; step < 64; step *= 2) {
    reached |= inside & (reached >> step);
    inside &= inside >> step;
  }
  return reached;
}

// The whole runs of set bits of `fillable` that hold a bit of `seeds`, a subset of fillable.
[[gnu::always_inline]] inline std::uint64_t RunsThrough(std::uint64_t fillable, std::uint64_t seeds) {
  // Upwards a carry does it: adding the seeds clears each run from its lowest seed to its top.
  const std::uint64_t up = (fillable & ~(fillable + seeds)) | seeds;
  // Downwards no carry goes. Steps of 1, 2 and 4 bits reach 7 bits down, in thin shapes nearly always as far
  // as the runs go; when a run goes on below what they reached, the steps are taken again up to 32 bits.
  std::uint64_t down = seeds, inside = fillable;
  down |= inside & (down >> 1);
  inside &= inside >> 1;
  down |= inside & (down >> 2);
  inside &= inside >> 2;
  down |= inside & (down >> 4);
  if (fillable & ~down & (down >> 1)) [[unlikely]] down = ReachDown(fillable, down);
  return up | down;
}

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// The bits of [from, to] within one word, 0 <= from <= to < 64.
inline std::uint64_t BitsBetween(std::int32_t from, std::int32_t to) {
  return (kAllBits << from) & (kAllBits >> (63 - to));
}

// The fillable bits of the rows a fill reaches, kept in the engine's FillWorkspace: one bit per pixel, set
// while the pixel is fillable (it passes the test and has not been claimed), and a copy of what passed. A row's
// bits are computed from the test buffer when the fill first reaches the row, in one sequential pass over it;
// claiming a pixel clears its fillable bit. The walk then reads only the bitmap, 32 times smaller than the
// picture.
//
// Computing a row once is exact because a pixel's test outcome cannot change before it is claimed (see the
// note at the top), and the canvas is written only after the walk.
template <class Test>
class FillableRows {
public:
  FillableRows(const Test& test, const std::uint8_t* testBuffer, std::int32_t width, std::int32_t height,
               FillWorkspace& workspace)
      : test_(test), testBuffer_(testBuffer), width_(width), workspace_(workspace) {
    workspace.Prepare(width, height);
    stride_ = static_cast<std::int32_t>(workspace.stride());
    fillable_ = workspace.fillable();
    passed_ = workspace.passed();
    rowReady_ = workspace.rowReady();
    sidesReady_ = workspace.sidesReady();
    wordReady_ = workspace.wordReady();
    lazyWords_ = stride_ <= 64;
    allWords_ = stride_ >= 64 ? kAllBits : (std::uint64_t{1} << stride_) - 1;
  }

  std::int32_t width() const { return width_; }
  std::int32_t stride() const { return stride_; }  // 64-bit words a row
  std::uint64_t* FillableRow(std::int32_t y) const { return fillable_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  std::uint64_t* PassedRow(std::int32_t y) const { return passed_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  std::uint64_t* fillable() const { return fillable_; }
  const std::uint8_t* sidesReady() const { return sidesReady_; }
  const std::uint64_t* wordReady() const { return wordReady_; }

  // While the rows of up to 64 words reached are few, each of their words is computed when first read, so that
  // a small region tests only the pixels around it. Past a few dozen rows the region is no small one: whole
  // rows at once are cheaper then.
  bool lazy() const { return lazyWords_; }

  // The fillable bits of row y, which may be a guard row, its words not necessarily computed yet.
  std::uint64_t* Row(std::int32_t y) {
    if (!rowReady_[y]) [[unlikely]] Reach(y);
    return FillableRow(y);
  }

  // Word k of the bits of row y, computed if it was not yet.
  std::uint64_t Word(std::uint64_t* bits, std::int32_t y, std::int32_t k) {
    if (lazyWords_ && !((wordReady_[y] >> k) & 1)) ComputeWordOnce(y, k);
    return bits[k];
  }

  // Reaches the rows on either side of row y.
  [[gnu::noinline]] void ReachSides(std::int32_t y) {
    if (!rowReady_[y - 1]) Reach(y - 1);
    if (!rowReady_[y + 1]) Reach(y + 1);
    sidesReady_[y] = 1;
  }

  [[gnu::noinline]] void ComputeWordOnce(std::int32_t y, std::int32_t k) {
    wordReady_[y] |= std::uint64_t{1} << k;
    FillableRow(y)[k] = PassedRow(y)[k] = ComputeWord(TestRow(y), k);
  }

  // The words of row y computed in this fill: only they can hold claims.
  std::uint64_t ComputedWords(std::int32_t y) const { return stride_ > 64 ? kAllBits : wordReady_[y]; }
  bool Whole(std::int32_t y) const { return stride_ > 64 || wordReady_[y] == allWords_; }

private:
  static constexpr std::size_t kLazyRows = 128;

  [[gnu::noinline]] void Reach(std::int32_t y) {
    rowReady_[y] = 1;
    workspace_.readyRows().push_back(y);
    if (lazyWords_ && workspace_.readyRows().size() > kLazyRows) CompleteRows();
    if (!lazyWords_) {
      std::uint64_t* bits = FillableRow(y);
      std::uint64_t* passed = PassedRow(y);
      for (std::int32_t k = 0; k < stride_; ++k) bits[k] = passed[k] = ComputeWord(TestRow(y), k);
      wordReady_[y] = allWords_;
    }
  }

  // The words not yet computed of the rows reached so far are computed now (the others may hold claims and
  // stay), and from here on rows are computed whole.
  [[gnu::noinline]] void CompleteRows() {
    lazyWords_ = false;
    const std::vector<std::int32_t>& rows = workspace_.readyRows();
    // The last row is the one being reached.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const std::int32_t y = rows[i];
      for (std::int32_t k = 0; k < stride_; ++k)
        if (!((wordReady_[y] >> k) & 1)) FillableRow(y)[k] = PassedRow(y)[k] = ComputeWord(TestRow(y), k);
      wordReady_[y] = allWords_;
    }
  }

  const std::uint8_t* TestRow(std::int32_t y) const {
    return testBuffer_ + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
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

  const Test test_;
  const std::uint8_t* testBuffer_;
  const std::int32_t width_;
  FillWorkspace& workspace_;
  std::int32_t stride_ = 0;
  std::uint64_t* fillable_ = nullptr;
  std::uint64_t* passed_ = nullptr;
  std::uint8_t* rowReady_ = nullptr;
  std::uint8_t* sidesReady_ = nullptr;
  std::uint64_t* wordReady_ = nullptr;  // per row, bit k set once word k was computed
  bool lazyWords_ = false;
  std::uint64_t allWords_ = 0;  // wordReady_ of a row computed whole, while there is a bit a word
};

// Claims the region of a seed in FillableRows: the pixels that are claimed are those whose fillable bit was
// cleared. They are claimed the moment they are found and go on one of two lists, to be spread from later:
// - A run that lies within one word of 64 pixels goes on the word queue, together with the other runs found
//   with it in that word. Taken off the queue, the entry claims in the same word of the rows above and below
//   the whole runs that touch it, all at once with a few operations on the two words (RunsThrough), and queues
//   them as one entry each. Thin shapes, corridors straight or winding, cost a few operations a word.
// - A run over more than one word goes on the span stack. Taken off it, the span scans the rows above and
//   below a word at a time for the runs that touch it, leaving out the run it was found from; wide shapes
//   cost a few operations a row.
// Claims are disjoint and never empty, so neither list holds more entries than the pixels accepted.
template <class Test>
class RegionWalk {
public:
  RegionWalk(FillableRows<Test>& rows, std::int32_t height, FillWorkspace& workspace)
      : rows_(rows), height_(height), queue_(workspace.bitsQueue()), spans_(workspace.spanStack()) {}

  // Claims what the breadth-first walk from the seed accepts: a fillable seed only together with a fillable
  // neighbour; an unfillable seed never, but the regions of its fillable neighbours.
  void FromSeed(std::int32_t x, std::int32_t y) {
    const bool below = y > 0 && Fillable(x, y - 1);
    const bool right = x + 1 < rows_.width() && Fillable(x + 1, y);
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

private:
  using Bits = FillWorkspace::Bits;
  using Span = FillWorkspace::Span;

  bool Fillable(std::int32_t x, std::int32_t y) { return (rows_.Word(rows_.Row(y), y, x >> 6) >> (x & 63)) & 1; }

  // Claims the run through the fillable pixel (x, y) and everything connected to it: the word queue is
  // emptied first, being the cheaper; then a span is taken, whose scans may fill it again.
  void FillFrom(std::int32_t x, std::int32_t y) {
    std::uint64_t* bits = rows_.Row(y);
    const std::int32_t xl = RunStart(bits, y, x), xr = RunEnd(bits, y, x);
    Claim(bits, xl, xr);
    Found(y, xl, xr, 0, 0, -1);
    for (;;) {
      if (head_ != tail_) {
        // The lazy walk hands over to the other once rows are computed whole.
        if (rows_.lazy()) Drain<true>();
        Drain<false>();
      }
      if (spans_.empty()) return;
      const Span span = spans_.back();
      spans_.pop_back();
      SpreadSpan(span);
    }
  }

  // Last x of the fillable run through the fillable pixel x0.
  [[gnu::always_inline]] std::int32_t RunEnd(std::uint64_t* bits, std::int32_t y, std::int32_t x0) {
    std::int32_t k = x0 >> 6;
    std::uint64_t blocked = ~rows_.Word(bits, y, k) & (kAllBits << (x0 & 63));
    while (blocked == 0) {
      if (++k == rows_.stride()) return rows_.width() - 1;
      blocked = ~rows_.Word(bits, y, k);
    }
    // Bits past the row's end are 0, so the run never runs past it.
    return k * 64 + std::countr_zero(blocked) - 1;
  }

  // First x of the fillable run through the fillable pixel x0.
  [[gnu::always_inline]] std::int32_t RunStart(std::uint64_t* bits, std::int32_t y, std::int32_t x0) {
    std::int32_t k = x0 >> 6;
    const unsigned below = static_cast<unsigned>(x0 & 63);
    std::uint64_t blocked = below == 0 ? 0 : ~rows_.Word(bits, y, k) & (kAllBits >> (64 - below));
    while (blocked == 0) {
      if (k == 0) return 0;
      blocked = ~rows_.Word(bits, y, --k);
    }
    return k * 64 + (63 - std::countl_zero(blocked)) + 1;
  }

  // Clears the fillable bits of [xl, xr] of a row.
  [[gnu::always_inline]] static void Claim(std::uint64_t* bits, std::int32_t xl, std::int32_t xr) {
    const std::int32_t k0 = xl >> 6, k1 = xr >> 6;
    if (k0 == k1) {
      bits[k0] &= ~BitsBetween(xl & 63, xr & 63);
      return;
    }
    bits[k0] &= ~BitsBetween(xl & 63, 63);
    for (std::int32_t k = k0 + 1; k < k1; ++k) bits[k] = 0;
    bits[k1] &= ~BitsBetween(0, xr & 63);
  }

  // Lists the run [xl, xr] of row y just claimed: on the word queue when it lies in one word, else on the span
  // stack as found from row y - dy where the run [pl, pr] lay.
  void Found(std::int32_t y, std::int32_t xl, std::int32_t xr, std::int32_t dy, std::int32_t pl, std::int32_t pr) {
    if (xl >> 6 == xr >> 6)
      Queue(y, xl >> 6, BitsBetween(xl & 63, xr & 63));
    else
      spans_.push_back({y, xl, xr, dy, pl, pr});
  }

  // Scans the rows next to the span; the row it was found from only where the span reaches past its parent.
  void SpreadSpan(const Span& span) {
    if (span.dy == 0) {
      Scan(span.y - 1, span.xl, span.xr, -1, span);
      Scan(span.y + 1, span.xl, span.xr, 1, span);
      return;
    }
    const std::int32_t behind = span.y - span.dy;
    if (span.xl < span.pl) Scan(behind, span.xl, span.pl - 1, -span.dy, span);
    if (span.xr > span.pr) Scan(behind, span.pr + 1, span.xr, -span.dy, span);
    Scan(span.y + span.dy, span.xl, span.xr, span.dy, span);
  }

  // Claims every fillable run of row y that touches [from, to] and lists it as a child of parent.
  // A scan that meets only wall within one word is decided here, inline.
  [[gnu::always_inline]] void Scan(std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t dy,
                                   const Span& parent) {
    std::uint64_t* bits = rows_.Row(y);
    const std::int32_t k = from >> 6;
    std::uint64_t m = rows_.Word(bits, y, k) & (kAllBits << (from & 63));
    if (k == to >> 6) {
      m &= kAllBits >> (63 - (to & 63));
      if (m == 0) return;
    }
    ScanFrom(bits, y, k, m, from, to, dy, parent);
  }

  // The scan from word k on, whose fillable bits at or after `from` are m; a word of 64 pixels at a time.
  [[gnu::noinline]] void ScanFrom(std::uint64_t* bits, std::int32_t y, std::int32_t k, std::uint64_t m,
                                  std::int32_t from, std::int32_t to, std::int32_t dy, const Span& parent) {
    const std::int32_t last = to >> 6;
    for (;;) {
      if (k == last) m &= kAllBits >> (63 - (to & 63));
      if (m == 0) {
        if (++k > last) return;
        m = rows_.Word(bits, y, k);
        continue;
      }
      const std::int32_t x = k * 64 + std::countr_zero(m);
      // Only the first run can reach left of `from`: every pixel of [from, x) was found not fillable.
      const std::int32_t xl = x == from ? RunStart(bits, y, x) : x;
      const std::int32_t xr = RunEnd(bits, y, x);
      Claim(bits, xl, xr);
      Found(y, xl, xr, dy, parent.xl, parent.xr);
      // xr + 1 is not fillable, so the next run cannot start before xr + 2.
      const std::int32_t next = xr + 2;
      if (next > to) return;
      k = next >> 6;
      m = rows_.Word(bits, y, k) & (kAllBits << (next & 63));
    }
  }

  // The place of word k of row y in a queue entry.
  std::uint64_t PlaceOf(std::int32_t y, std::int32_t k) const {
    return std::uint64_t{static_cast<std::uint32_t>(y)} << 32 | static_cast<std::uint32_t>(y * rows_.stride() + k);
  }

  // Queues pixels of word k of row y to spread from on both sides.
  void Queue(std::int32_t y, std::int32_t k, std::uint64_t bits) {
    if (tail_ - head_ + 3 > queue_.size()) Grow();
    queue_[tail_++ & (queue_.size() - 1)] = {PlaceOf(y, k), bits};
  }

  // Doubles the ring of the queue, the entries in use moved to its start.
  [[gnu::noinline]] void Grow() {
    std::vector<Bits> ring(std::max<std::size_t>(64, 2 * queue_.size()));
    for (std::size_t i = head_; i != tail_; ++i) ring[i - head_] = queue_[i & (queue_.size() - 1)];
    tail_ -= head_;
    head_ = 0;
    queue_.swap(ring);
  }

  // What the drain loop works with, kept in locals: the bitmaps and the queue are written as 32- and 64-bit
  // values, which the compiler must assume may be members of the same types, so members would be read back
  // after every claim.
  struct Cursor {
    Bits* entries;
    std::size_t mask, head, tail;
    std::uint64_t* fillable;
    const std::uint8_t* sidesReady;
    const std::uint64_t* wordReady;
    std::ptrdiff_t stride;
    std::uint64_t rowStep;  // from an entry's place to the place of the same word one row up
  };

  Cursor Open() const {
    return {queue_.data(), queue_.size() - 1, head_, tail_, rows_.fillable(), rows_.sidesReady(), rows_.wordReady(),
            rows_.stride(), (std::uint64_t{1} << 32) + static_cast<std::uint64_t>(rows_.stride())};
  }

  void Close(const Cursor& c) { head_ = c.head, tail_ = c.tail; }

  // Takes entries off the word queue and spreads from them until none is left (or, lazily, until rows are
  // computed whole). Entries are taken in the order they were found, two at a time: consecutive entries then
  // hardly ever depend on each other, so the processor works on several at once.
  template <bool kLazy>
  void Drain() {
    Cursor c = Open();
    while (c.head != c.tail) {
      if (c.tail - c.head + 4 > c.mask + 1) [[unlikely]] {
        Close(c);
        Grow();
        c = Open();
      }
      if (c.tail - c.head >= 2) {
        const Bits a = c.entries[c.head & c.mask], b = c.entries[(c.head + 1) & c.mask];
        c.head += 2;
        Spread<kLazy>(a, c);
        Spread<kLazy>(b, c);
      } else {
        Spread<kLazy>(c.entries[c.head++ & c.mask], c);
      }
      if constexpr (kLazy) {
        if (!rows_.lazy()) break;
      }
    }
    Close(c);
  }

  // Claims the runs of the same word of the rows below and above the entry's that touch its pixels, and queues
  // them. Both entries are written whether or not anything was claimed, and kept only when something was:
  // cheaper than a branch that goes either way at random.
  template <bool kLazy>
  [[gnu::always_inline]] void Spread(const Bits entry, Cursor& c) {
    const auto y = static_cast<std::int32_t>(entry.place >> 32);
    const std::ptrdiff_t word = static_cast<std::uint32_t>(entry.place);
    if (!c.sidesReady[y]) [[unlikely]] rows_.ReachSides(y);
    if constexpr (kLazy) {
      const auto k = static_cast<std::int32_t>(word - y * c.stride);
      if (!((c.wordReady[y - 1] >> k) & 1)) [[unlikely]] rows_.ComputeWordOnce(y - 1, k);
      if (!((c.wordReady[y + 1] >> k) & 1)) [[unlikely]] rows_.ComputeWordOnce(y + 1, k);
    }
    std::uint64_t* const below = c.fillable + word - c.stride;
    std::uint64_t* const above = c.fillable + word + c.stride;
    const std::uint64_t fillableBelow = *below, fillableAbove = *above;
    const std::uint64_t touchedBelow = fillableBelow & entry.bits, touchedAbove = fillableAbove & entry.bits;
    const std::uint64_t runBelow = RunsThrough(fillableBelow, touchedBelow);
    const std::uint64_t runAbove = RunsThrough(fillableAbove, touchedAbove);
    *below = fillableBelow & ~runBelow;
    *above = fillableAbove & ~runAbove;
    // The place of row -1 borrows from the word's, but nothing is ever found on a guard row.
    const std::size_t before = c.tail;
    c.entries[c.tail & c.mask] = {entry.place - c.rowStep, runBelow};
    c.tail += touchedBelow != 0;
    c.entries[c.tail & c.mask] = {entry.place + c.rowStep, runAbove};
    c.tail += touchedAbove != 0;
    if ((runBelow | runAbove) & kEdges) [[unlikely]] {
      // A run at an edge of the word may go on in the next one.
      c.tail = before;
      Close(c);
      const auto k = static_cast<std::int32_t>(word - y * c.stride);
      QueueOrSpan(y - 1, k, runBelow);
      QueueOrSpan(y + 1, k, runAbove);
      c = Open();
    }
  }

  static constexpr std::uint64_t kEdges = kAllBits << 63 | 1;

  // Lists the runs `run` just claimed in word k of row y: a run that reaches an edge of the word and goes on in
  // the next word is claimed whole and stacked as a span (to be scanned on both sides); the rest are queued.
  [[gnu::noinline]] void QueueOrSpan(std::int32_t y, std::int32_t k, std::uint64_t run) {
    std::uint64_t* bits = rows_.FillableRow(y);
    const std::int32_t x0 = 64 * k;
    const bool onRight = (run >> 63) && k + 1 < rows_.stride() && (rows_.Word(bits, y, k + 1) & 1);
    const bool onLeft = (run & 1) && k > 0 && (rows_.Word(bits, y, k - 1) >> 63);
    if (run == kAllBits && (onRight || onLeft)) {
      const std::int32_t xl = onLeft ? RunStart(bits, y, x0 - 1) : x0;
      const std::int32_t xr = onRight ? RunEnd(bits, y, x0 + 64) : x0 + 63;
      Claim(bits, xl, xr);
      spans_.push_back({y, xl, xr, 0, 0, -1});
      return;
    }
    if (onRight) {
      const std::int32_t ones = std::countl_one(run);
      const std::int32_t xr = RunEnd(bits, y, x0 + 64);
      Claim(bits, x0 + 64, xr);
      spans_.push_back({y, x0 + 64 - ones, xr, 0, 0, -1});
      run &= kAllBits >> ones;
    }
    if (onLeft) {
      const std::int32_t ones = std::countr_one(run);
      const std::int32_t xl = RunStart(bits, y, x0 - 1);
      Claim(bits, xl, x0 - 1);
      spans_.push_back({y, xl, x0 + ones - 1, 0, 0, -1});
      run &= kAllBits << ones;
    }
    if (run != 0) Queue(y, k, run);
  }

  FillableRows<Test>& rows_;
  const std::int32_t height_;
  std::vector<Bits>& queue_;  // a ring of a power of two entries; those from head_ to tail_ are in use
  std::size_t head_ = 0, tail_ = 0;
  std::vector<Span>& spans_;
};

// The rectangle of the pixels a fill claimed; empty (right < left) when it claimed none.
struct Bounds {
  std::int32_t left = INT32_MAX, right = -1, bottom = INT32_MAX, top = -1;
  bool empty() const { return right < left; }
};

// Paints and/or marks the pixels a walk claimed, word by word: the pixels that passed and are no longer
// fillable. Words not computed in the fill cannot hold claims and are left out.
template <bool kMarks, bool kPaints>
class ClaimWriter {
public:
  ClaimWriter(std::uint8_t* lock, std::uint8_t* canvas, Word paint)
      : lock_(lock), canvas_(canvas), paint_(paint), mark_(WordOf(Rgba{{1, 0, 0, 0}})) {}

  template <class Test>
  Bounds Write(const FillableRows<Test>& rows, const std::vector<std::int32_t>& readyRows) {
    width_ = rows.width();
    Bounds bounds;
    for (const std::int32_t y : readyRows) {
      if (rows.Whole(y)) {
        WriteWords(rows, y, 0, rows.stride(), bounds);
        continue;
      }
      // Each stretch of computed words at once.
      for (std::uint64_t words = rows.ComputedWords(y); words != 0;) {
        const std::int32_t k = std::countr_zero(words);
        const std::int32_t n = std::countr_one(words >> k);
        WriteWords(rows, y, k, k + n, bounds);
        if (k + n >= 64) break;
        words &= kAllBits << (k + n);
      }
    }
    return bounds;
  }

private:
  // Writes the claimed pixels of words [k0, k1) of row y and widens the bounds by them.
  template <class Test>
  void WriteWords(const FillableRows<Test>& rows, std::int32_t y, std::int32_t k0, std::int32_t k1, Bounds& bounds) {
    const std::uint64_t* passed = rows.PassedRow(y);
    const std::uint64_t* fillable = rows.FillableRow(y);
    std::int32_t left = INT32_MAX, right = -1;
    for (std::int32_t k = k0; k < k1; ++k) {
      const std::uint64_t claimed = passed[k] & ~fillable[k];
      if (claimed == 0) continue;
      left = std::min(left, 64 * k + std::countr_zero(claimed));
      right = 64 * k + 63 - std::countl_zero(claimed);
      WriteWord(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + 64 * static_cast<std::size_t>(k),
                claimed, 64 * k + 64 <= width_);
    }
    if (right < 0) return;
    bounds.left = std::min(bounds.left, left);
    bounds.right = std::max(bounds.right, right);
    bounds.bottom = std::min(bounds.bottom, y);
    bounds.top = std::max(bounds.top, y);
  }

  // Writes the pixels from `first` on whose bits are set; `whole` when all 64 of the word lie in the row.
  void WriteWord(std::size_t first, std::uint64_t bits, bool whole) {
#if CM_FILL_SSE2
    if (whole) {
      WriteWholeWord(first, bits);
      return;
    }
#else
    (void)whole;
#endif
    while (bits != 0) {
      const unsigned start = static_cast<unsigned>(std::countr_zero(bits));
      const unsigned length = static_cast<unsigned>(std::countr_zero(~(bits >> start)));
      if constexpr (kPaints) FillWords(canvas_ + 4 * (first + start), length, paint_);
      if constexpr (kMarks) FillWords(lock_ + 4 * (first + start), length, mark_);
      if (start + length >= 64) break;
      bits &= kAllBits << (start + length);
    }
  }

#if CM_FILL_SSE2
  // The 64 pixels go by a fixed sequence of stores, whatever the runs inside: no loop whose length depends on
  // the picture, so nothing for the branch predictor to miss. Paint is selected lane by lane over the old
  // colours, and the lock words are written whole (marks and zeros: the fresh mask is 0 wherever no mark goes).
  void WriteWholeWord(std::size_t first, std::uint64_t bits) {
    const __m128i paint = Broadcast(paint_), mark = Broadcast(mark_);
    // Only the buffers this fill writes exist.
    __m128i* canvas = nullptr;
    __m128i* lock = nullptr;
    if constexpr (kPaints) canvas = reinterpret_cast<__m128i*>(canvas_ + 4 * first);
    if constexpr (kMarks) lock = reinterpret_cast<__m128i*>(lock_ + 4 * first);
    if (bits == kAllBits) {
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

  std::uint8_t* lock_;
  std::uint8_t* canvas_;
  const Word paint_;
  const Word mark_;
  std::int32_t width_ = 0;
};

// Fills from the seed: claims the region in the workspace's bitmaps, writes it, and cleans the bitmaps.
template <bool kMarks, bool kPaints, class Test>
Bounds FillRegion(const Test& test, const std::uint8_t* testBuffer, std::uint8_t* lock, std::uint8_t* canvas, Word paint,
                  std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  FillWorkspace& workspace = engine.fillWorkspace;
  FillableRows<Test> rows(test, testBuffer, engine.texWidth, engine.texHeight, workspace);
  RegionWalk<Test>(rows, engine.texHeight, workspace).FromSeed(x, y);
  const Bounds bounds = ClaimWriter<kMarks, kPaints>(lock, canvas, paint).Write(rows, workspace.readyRows());
  workspace.Clean();
  return bounds;
}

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
  // A recorded fill runs with the engine's mask set aside and offered back (FillWorkspace::OfferLockMask).
  if (mask.empty()) mask = engine.fillWorkspace.TakeOfferedLockMask();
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

// Records what a marking fill marked in the mask it made, for the next FreshLockMask.
void RememberLockMarks(const Bounds& bounds, ::Tinctor::Tinctor& engine) {
  FillWorkspace::Marks marks;
  marks.data = engine.lockMaskPixels.data();
  marks.size = engine.lockMaskPixels.size();
  if (!bounds.empty()) {
    marks.left = bounds.left;
    marks.right = bounds.right;
    marks.bottom = bounds.bottom;
    marks.top = bounds.top;
  }
  engine.fillWorkspace.RememberLockMarks(marks);
}

// The painting fills. The marking ones first store a fresh zeroed lock mask in the engine.
template <bool kMarks, class Test>
void PaintWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  std::uint8_t* lock = nullptr;
  if constexpr (kMarks) lock = FreshLockMask(engine);
  const Bounds bounds = FillRegion<kMarks, true>(test, testBuffer.data(), lock, engine.pixels.data(),
                                                 WordOf(RgbaOf(engine.paintColor)), x, y, engine);
  if (!bounds.empty()) engine.MarkChanged(bounds.left, bounds.bottom, bounds.right, bounds.top);
  if constexpr (kMarks) RememberLockMarks(bounds, engine);
}

// The lock-area fills: a fresh zeroed lock mask, marked over the region; no canvas write.
template <class Test>
void LockWalk(const Test& test, const Bytes& testBuffer, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  std::uint8_t* lock = FreshLockMask(engine);
  RememberLockMarks(FillRegion<true, false>(test, testBuffer.data(), lock, nullptr, 0, x, y, engine), engine);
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
