/*
 * Scales rectangles of 4-byte pixels, either by blending neighbours or by copying the nearest one.
 * The constructor turns each axis into a table of taps, one per destination pixel: the first of
 * two adjacent source pixels and the weight of the second. DestinationOf searches those tables to
 * turn a changed source rectangle into the destination part it reaches, and Scale fills such a
 * part from the same tables, so a part scaled alone gets the same pixels as in a whole scaling.
 * SoftwareArithmetic runs SDL's linear stretch once to find which of two roundings the linear path
 * needs to match it.
 */
#include "engine/graphics/Stretch.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define CM_SCALE_SSE2 1
#else
// The loops without SSE2 give the same bytes as those with it, so a change to one path must be
// made in the other.
#define CM_SCALE_SSE2 0
#endif

namespace engine {

namespace {
// A masked fraction reaches only 127, so a weight of exactly 128 marks a tap that takes its second
// pixel alone.
constexpr std::int32_t kOne = 128;  // weights have 7 bits
constexpr int kMaxSide = 65535;
}  // namespace

// Two source pixels are the least a side can have, because a tap names a pair and the linear path
// reads both, even at weight 0.
bool Stretch::Supports(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight) {
  return sourceWidth >= 2 && sourceHeight >= 2 && destinationWidth >= 1 && destinationHeight >= 1 &&
         sourceWidth <= kMaxSide && sourceHeight <= kMaxSide && destinationWidth <= kMaxSide &&
         destinationHeight <= kMaxSide;
}

// The sizes are not checked here, so call Supports first. The arithmetic matters only to the
// linear filter.
Stretch::Stretch(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight, Filter filter,
                 Arithmetic arithmetic)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      filter_(filter),
      arithmetic_(arithmetic),
      columns_(filter == Filter::Linear ? LinearTaps(sourceWidth, destinationWidth)
                                        : NearestTaps(sourceWidth, destinationWidth)),
      rows_(filter == Filter::Linear ? LinearTaps(sourceHeight, destinationHeight)
                                     : NearestTaps(sourceHeight, destinationHeight)) {}

// Positions in 16.16 fixed point: the step is the size ratio rounded down, and the first destination pixel's
// centre lands half a step (rounded) in, less half a source pixel. Positions before the first source pixel
// take it alone, positions past the last pair take the last pixel alone.
std::vector<Stretch::Tap> Stretch::LinearTaps(int sourceCount, int destinationCount) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(destinationCount, 0)));
  if (sourceCount < 2 || destinationCount < 1) return taps;
  // Widened before the shift, since a side of 32768 or more would overflow 32 signed bits.
  const std::int64_t step = (static_cast<std::int64_t>(sourceCount) << 16) / destinationCount;
  // For 4 pixels to 7, step is 37449 and start is 18725 - 32768 = -14043, so pixel 0 lies before
  // the source and pixel 1 is at 23406.
  const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  for (int i = 0; i < destinationCount; ++i) {
    const std::int64_t position = start + step * i;
    Tap& t = taps[static_cast<std::size_t>(i)];
    if (position < 0) {
      t = {0, 0};
    } else if ((position >> 16) > sourceCount - 2) {
      // Stepping back to the last pair keeps first + 1 inside the source. In the 4 to 7 case pixel
      // 6 is at 210651, whole part 3, and becomes {2, 128}.
      t = {sourceCount - 2, kOne};
    } else {
      // The top 7 of the 16 fraction bits become the weight, cut off and not rounded: 23406 >> 9 =
      // 45 gives {0, 45}.
      t = {static_cast<std::int32_t>(position >> 16), static_cast<std::int32_t>((position >> 9) & (kOne - 1))};
    }
  }
  return taps;
}

// Nearest: destination pixel i takes source pixel (step / 2 + i step) >> 16, step the size ratio in 16.16
// rounded down. The last source pixel is the second of the last pair, at full weight.
std::vector<Stretch::Tap> Stretch::NearestTaps(int sourceCount, int destinationCount) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(destinationCount, 0)));
  if (sourceCount < 2 || destinationCount < 1) return taps;
  const std::int64_t step = (static_cast<std::int64_t>(sourceCount) << 16) / destinationCount;
  for (int i = 0; i < destinationCount; ++i) {
    // The index stays below sourceCount, because step was rounded down and half a step is added,
    // not a whole one. For 4 to 7, pixel 2 is at 18724 + 74898 = 93622, so it takes source pixel
    // 1.
    const auto index = static_cast<std::int32_t>((step / 2 + step * i) >> 16);
    taps[static_cast<std::size_t>(i)] = index < sourceCount - 1 ? Tap{index, 0} : Tap{sourceCount - 2, kOne};
  }
  return taps;
}

Stretch::Arithmetic Stretch::SoftwareArithmetic() {
  // A static local, so the probe runs on the first call only and later calls return the stored
  // answer.
  static const Arithmetic found = [] {
    // A 4 x 4 probe stretched to 7 x 5: the two arithmetics differ on many of its channels.
    constexpr int sw = 4, sh = 4, dw = 7, dh = 5;
    std::array<std::uint8_t, 4 * sw * sh> source{};
    std::uint32_t state = 12345;
    for (std::uint8_t& b : source) {
      state = state * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(state >> 16);
    }
    std::array<std::uint8_t, 4 * dw * dh> fromSdl{}, wide{}, narrow{};
    // Both surfaces borrow the arrays' memory, so SDL writes straight into fromSdl, which outlives
    // them.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), sw, sh, 32, 4 * sw, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(fromSdl.data(), dw, dh, 32, 4 * dw, SDL_PIXELFORMAT_ABGR8888);
    const bool stretched = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    Stretch(sw, sh, dw, dh, Filter::Linear, Arithmetic::Wide).Scale(source.data(), 4 * sw, {0, 0, dw, dh}, wide.data(),
                                                                    4 * dw);
    Stretch(sw, sh, dw, dh, Filter::Linear, Arithmetic::Narrow)
        .Scale(source.data(), 4 * sw, {0, 0, dw, dh}, narrow.data(), 4 * dw);
    if (stretched && fromSdl == narrow) {
      Log::Info("Stretch: SDL's linear stretch takes its plain C scaler (8-bit blends)");
      return Arithmetic::Narrow;
    }
    // A failed stretch ends here too, and Wide is then the fallback.
    if (!stretched || fromSdl != wide)
      Log::Warning("Stretch: SDL's linear stretch matches neither known arithmetic; scaled canvases may differ "
                   "slightly from a whole redraw");
    return Arithmetic::Wide;
  }();
  return found;
}

// Finds the run [first, last) of taps whose pair overlaps source pixels [from, to). For 4 to 7,
// source pixel 0 gives [0, 3) and source pixel 3 gives [4, 7). With no match both end at
// taps.size().
void Stretch::Reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
  // Taps move forward with the destination index, so the ones touching [from, to) are one run.
  const auto touches = [&](const Tap& t) { return t.first + 1 >= from && t.first < to; };
  first = 0;
  const int n = static_cast<int>(taps.size());
  while (first < n && !touches(taps[static_cast<std::size_t>(first)])) ++first;
  last = first;
  while (last < n && touches(taps[static_cast<std::size_t>(last)])) ++last;
}

PixelRect Stretch::DestinationOf(PixelRect source) const {
  // A nearest tap of weight 0 reads only its first pixel; counting the second too costs at most one pixel.
  if (source.empty()) return {};
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  Reach(columns_, source.x, source.x + source.width, x0, x1);
  Reach(rows_, source.y, source.y + source.height, y0, y1);
  // When shrinking, taps can skip source pixels altogether, so a change may reach no destination
  // pixel: for 8 to 2 the pairs are 1-2 and 5-6, and pixel 3 is never read.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// source points at the whole picture's first pixel, but destination at the part's own first pixel.
void Stretch::Scale(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part,
                    std::uint8_t* destination, std::ptrdiff_t destinationPitch) const {
  part.width = std::min(part.width, destinationWidth() - part.x);
  part.height = std::min(part.height, destinationHeight() - part.y);
  // Only the right and bottom edges are clipped. A negative origin is refused, since moving it
  // would shift the part against the destination pointer.
  if (part.x < 0 || part.y < 0 || part.empty()) return;
  if (filter_ == Filter::Nearest)
    ScaleNearest(source, sourcePitch, part, destination, destinationPitch);
  else
    ScaleLinear(source, sourcePitch, part, destination, destinationPitch);
}

void Stretch::ScaleNearest(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part,
                           std::uint8_t* destination, std::ptrdiff_t destinationPitch) const {
  for (int y = part.y; y < part.y + part.height; ++y) {
    const Tap row = rows_[static_cast<std::size_t>(y)];
    // Nearest weights are only 0 or kOne, so each picks one pixel of the pair and no blending is
    // needed.
    const std::uint8_t* in = source + sourcePitch * (row.first + (row.weight == kOne ? 1 : 0));
    std::uint8_t* out = destination + destinationPitch * (y - part.y);
    for (int x = part.x; x < part.x + part.width; ++x, out += 4) {
      const Tap column = columns_[static_cast<std::size_t>(x)];
      std::memcpy(out, in + 4 * (column.first + (column.weight == kOne ? 1 : 0)), 4);
    }
  }
}

void Stretch::ScaleLinear(const std::uint8_t* source, std::ptrdiff_t sourcePitch, PixelRect part,
                          std::uint8_t* destination, std::ptrdiff_t destinationPitch) const {
  // The source columns the part reads, and each row's blend of two source rows over them (4 channels of 16 bits).
  const int firstColumn = columns_[static_cast<std::size_t>(part.x)].first;
  // Taps never step backwards, so the part's first and last columns bound all the source pixels it
  // reads; the extra one is the second pixel of the last pair.
  const int lastColumn = columns_[static_cast<std::size_t>(part.x + part.width - 1)].first + 1;
  const std::size_t span = static_cast<std::size_t>(lastColumn - firstColumn + 1);
  std::vector<std::uint16_t> blended(4 * span + 8);
  for (int y = part.y; y < part.y + part.height; ++y) {
    const Tap row = rows_[static_cast<std::size_t>(y)];
    const std::uint8_t* a = source + sourcePitch * row.first + 4 * firstColumn;
    const std::uint8_t* b = a + sourcePitch;
    // The two weights add up to 128, so a blend is at most 255 * 128 = 32640. That fits a signed
    // 16-bit lane, which the signed multiply further down relies on.
    const auto wa = static_cast<std::uint16_t>(kOne - row.weight), wb = static_cast<std::uint16_t>(row.weight);
    std::size_t i = 0;
    if (arithmetic_ == Arithmetic::Narrow) {
      ScaleNarrowRow(a, b, wa, wb, span, part, destination + destinationPitch * (y - part.y), blended);
      continue;
    }
#if CM_SCALE_SSE2
    const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(static_cast<short>(wa)),
                  vb = _mm_set1_epi16(static_cast<short>(wb));
    // Four pixels at a time, and only while all 16 bytes lie within the span, so nothing is read
    // past the source columns. The plain loop below finishes the rest.
    for (; i + 16 <= 4 * span; i += 16) {
      const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), va),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), vb));
      const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), va),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), vb));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(blended.data() + i), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(blended.data() + i + 8), hi);
    }
#endif
    for (; i < 4 * span; ++i) blended[i] = static_cast<std::uint16_t>(a[i] * wa + b[i] * wb);

    std::uint8_t* out = destination + destinationPitch * (y - part.y);
    for (int x = part.x; x < part.x + part.width; ++x, out += 4) {
      const Tap column = columns_[static_cast<std::size_t>(x)];
      const std::uint16_t* v = blended.data() + 4 * static_cast<std::size_t>(column.first - firstColumn);
#if CM_SCALE_SSE2
      // The two neighbours' channels side by side, each pair summed with its two weights in one step.
      const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
      // Puts each channel of the first pixel next to the same channel of the second, the order the
      // pairwise multiply-add needs.
      const __m128i interleaved = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
      // The first pixel's weight goes in the low half and the second's in the high half, matching
      // that order.
      const int weights = (kOne - column.weight) | (column.weight << 16);
      // Both blends' 7 bits are dropped together here: 32640 * 128 >> 14 = 255 at most, so the
      // packing below never saturates.
      const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(interleaved, _mm_set1_epi32(weights)), 14);
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums, sums), zero);
      const int word = _mm_cvtsi128_si32(bytes);
      std::memcpy(out, &word, 4);
#else
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>((v[c] * (kOne - column.weight) + v[4 + c] * column.weight) >> 14);
#endif
    }
  }
}

// SDL's plain C scaler: each blend is shifted down to 8 bits before the next one.
void Stretch::ScaleNarrowRow(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t wa, std::uint16_t wb,
                             std::size_t span, PixelRect part, std::uint8_t* out,
                             std::vector<std::uint16_t>& blended) const {
  // Dropping the fraction this early can change the result. With all weights 64, columns 1 over 2
  // and 0 over 1 blend to 192 and 64; the wide path gives 16384 >> 14 = 1, while here they become
  // 1 and 0, and 64 >> 7 = 0.
  for (std::size_t i = 0; i < 4 * span; ++i) blended[i] = static_cast<std::uint16_t>((a[i] * wa + b[i] * wb) >> 7);
  // Must be the same first column that ScaleLinear offset a and b by, as blended starts there.
  const int firstColumn = columns_[static_cast<std::size_t>(part.x)].first;
  for (int x = part.x; x < part.x + part.width; ++x, out += 4) {
    const Tap column = columns_[static_cast<std::size_t>(x)];
    const std::uint16_t* v = blended.data() + 4 * static_cast<std::size_t>(column.first - firstColumn);
    for (int c = 0; c < 4; ++c)
      out[c] = static_cast<std::uint8_t>((v[c] * (kOne - column.weight) + v[4 + c] * column.weight) >> 7);
  }
}

}  // namespace engine
