/*
 * Builds RGBA byte buffers from rows of letters and reports where two such buffers first disagree.
 * Both builders check the shape of the rows, then flip them vertically, so the first text row ends
 * up last in memory. The comparison scans bytes but answers in pixels, and its y counts stored
 * rows: y 0 is the bottom row of the text.
 */
#include "support/PixelGrid.h"

#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

// Callers read rows.front() and index each row up to the first one's length, so this must run
// before either. Rows that are all empty strings pass and give an empty buffer.
void CheckRows(const std::vector<std::string>& rows) {
  if (rows.empty()) throw std::invalid_argument("a grid needs at least one row");
  for (const auto& row : rows)
    if (row.size() != rows.front().size()) throw std::invalid_argument("grid rows differ in length: \"" + row + "\"");
}

}  // namespace

std::string Describe(engine::Color32 c) {
  std::ostringstream out;
  // The casts make the channels print as numbers; a byte-sized channel would be streamed as a
  // character.
  out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
  return out.str();
}

std::string Rgba(const Bytes& b, std::size_t i) {
  if (i + 3 >= b.size()) return "(none)";
  return Describe({b[i], b[i + 1], b[i + 2], b[i + 3]});
}

std::string FirstDifference(const Bytes& actual, const Bytes& expected, int width) {
  if (actual.size() != expected.size())
    return "size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size());
  // A width of zero or less would divide by zero below; with 1, x stays 0 and y is the pixel
  // index.
  const std::size_t w = static_cast<std::size_t>(width > 0 ? width : 1);
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i]) {
      // Rounds down to the pixel's first byte: byte 22 at width 4 is pixel 5, starting at byte 20,
      // reported as (1, 1).
      const std::size_t pixel = i / 4, p = pixel * 4;
      std::ostringstream out;
      out << "pixel (" << pixel % w << ", " << pixel / w << ") is " << Rgba(actual, p) << " instead of "
          << Rgba(expected, p);
      return out.str();
    }
  return {};
}

Bytes Grid(const std::vector<std::string>& rows) {
  CheckRows(rows);
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
  Bytes out(4 * static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      engine::Color32 c;
      switch (rows[row][x]) {
        case 'W': c = {255, 255, 255, 255}; break;
        case 'K': c = {0, 0, 0, 255}; break;
        case 'R': c = {255, 0, 0, 255}; break;
        case 'r': c = {200, 0, 0, 255}; break;
        case 'Y': c = {255, 255, 0, 255}; break;
        case 'B': c = {0, 0, 255, 255}; break;
        case 'G': c = {40, 40, 40, 255}; break;
        case 'L': c = {200, 200, 200, 255}; break;
        case 'T': c = {0, 0, 0, 0}; break;
        default: throw std::invalid_argument(std::string("unknown grid letter ") + rows[row][x]);
      }
      // With 2 rows of width 3, row 0 and x 1 give 4 * (1 * 3 + 1) = 16, in the upper stored row.
      const std::size_t i = 4 * (static_cast<std::size_t>(h - 1 - row) * w + x);
      out[i] = c.r, out[i + 1] = c.g, out[i + 2] = c.b, out[i + 3] = c.a;
    }
  return out;
}

Bytes LockGrid(const std::vector<std::string>& rows) {
  CheckRows(rows);
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
  // The zero fill covers unmarked pixels and the other three bytes of marked ones. Unlike Grid, no
  // character is rejected: whatever isn't '#' counts as unmarked.
  Bytes out(4 * static_cast<std::size_t>(w) * h, 0);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x)
      if (rows[row][x] == '#') out[4 * (static_cast<std::size_t>(h - 1 - row) * w + x)] = 1;
  return out;
}

}  // namespace testing_support
