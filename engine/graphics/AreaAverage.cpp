#include "engine/graphics/AreaAverage.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The source pixels one destination pixel covers along an axis, with their weights. Destination pixel i spans
// source [i * S / D, (i + 1) * S / D); scaled by D, every bound is an integer, and the weights of one
// destination pixel add up to S.
struct Span {
  int first = 0;
  std::vector<std::uint32_t> weights;
};

std::vector<Span> Spans(int sourceCount, int destinationCount) {
  std::vector<Span> spans(static_cast<std::size_t>(destinationCount));
  const std::int64_t s = sourceCount, d = destinationCount;
  for (std::int64_t i = 0; i < d; ++i) {
    const std::int64_t from = i * s, to = (i + 1) * s;  // in source pixels times d
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(from / d);
    for (std::int64_t k = span.first; k * d < to; ++k)
      span.weights.push_back(static_cast<std::uint32_t>(std::min((k + 1) * d, to) - std::max(k * d, from)));
  }
  return spans;
}

}  // namespace

bool AreaAverage::Supports(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight) {
  return sourceWidth >= 1 && sourceHeight >= 1 && destinationWidth >= 1 && destinationHeight >= 1 &&
         sourceWidth <= kMaxSide && sourceHeight <= kMaxSide && destinationWidth <= kMaxSide &&
         destinationHeight <= kMaxSide;
}

bool AreaAverage::Scale(const std::uint8_t* source, std::ptrdiff_t sourcePitch, int sourceWidth, int sourceHeight,
                        std::uint8_t* destination, std::ptrdiff_t destinationPitch, int destinationWidth,
                        int destinationHeight) {
  if (!Supports(sourceWidth, sourceHeight, destinationWidth, destinationHeight)) return false;
  const std::vector<Span> columns = Spans(sourceWidth, destinationWidth);
  const std::vector<Span> rows = Spans(sourceHeight, destinationHeight);
  const auto w = static_cast<std::size_t>(destinationWidth);
  // One source row averaged across (alpha-weighted colour sums and the alpha sum, per destination column): at
  // most 255 * 255 * kMaxSide, which fits 32 bits. Rows come in order, and a row shared by two destination
  // rows is averaged once.
  std::vector<std::uint32_t> across(4 * w);
  int acrossRow = -1;
  std::vector<std::uint64_t> sums(4 * w);
  const std::uint64_t total = static_cast<std::uint64_t>(sourceWidth) * static_cast<std::uint64_t>(sourceHeight);
  for (int y = 0; y < destinationHeight; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const Span& rowSpan = rows[static_cast<std::size_t>(y)];
    for (std::size_t r = 0; r < rowSpan.weights.size(); ++r) {
      const int sourceRow = rowSpan.first + static_cast<int>(r);
      if (sourceRow != acrossRow) {
        const std::uint8_t* line = source + sourcePitch * sourceRow;
        for (std::size_t x = 0; x < w; ++x) {
          const Span& columnSpan = columns[x];
          std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
          const std::uint8_t* p = line + 4 * static_cast<std::ptrdiff_t>(columnSpan.first);
          for (std::uint32_t weight : columnSpan.weights) {
            const std::uint32_t a = p[3] * weight;
            red += p[0] * a;
            green += p[1] * a;
            blue += p[2] * a;
            alpha += a;
            p += 4;
          }
          std::uint32_t* out = &across[4 * x];
          out[0] = red;
          out[1] = green;
          out[2] = blue;
          out[3] = alpha;
        }
        acrossRow = sourceRow;
      }
      const std::uint64_t weight = rowSpan.weights[r];
      for (std::size_t i = 0; i < 4 * w; ++i) sums[i] += weight * across[i];
    }
    std::uint8_t* out = destination + destinationPitch * y;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint64_t* s = &sums[4 * x];
      const std::uint64_t alpha = s[3];
      out[4 * x + 3] = static_cast<std::uint8_t>((alpha + total / 2) / total);
      for (int c = 0; c < 3; ++c)
        out[4 * x + c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((s[c] + alpha / 2) / alpha);
    }
  }
  return true;
}

}  // namespace engine
