/*
 * Writes and reads PNG files and resizes, blends and fills images of 8-bit RGBA pixels with
 * straight alpha. Saving scans the pixels for the most compact layout, rewrites the rows in that
 * layout, encodes them into memory and only then writes the file. Resizing works on premultiplied
 * floats and uses one row filter twice, with a transpose before and after the second pass.
 * Failures are reported through empty or false results.
 */
#include "contentgen/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>

#include "contentgen/Files.h"
#include "contentgen/Log.h"

namespace contentgen {

// Values outside 0..1 are clamped first, so the cast cannot wrap; 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

namespace {

// The smallest PNG colour type that holds every pixel exactly.
struct PngLayout {
  // These defaults remain for an image with over 256 colours that has both real colour and some
  // transparency.
  int colourType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  std::vector<std::uint32_t> palette;  // RGBA words, sorted; only for PNG_COLOR_TYPE_PALETTE
};

// Red ends up in the top byte and alpha in the lowest, whatever the machine's byte order.
std::uint32_t WordAt(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// One pass gathers three facts: whether all pixels are grey, whether all are opaque, and the
// distinct colours. A palette of up to 256 RGBA colours wins even over grey; the other layouts are
// considered only when that fails.
PngLayout ChooseLayout(const Image& image) {
  PngLayout layout;
  bool grey = true, opaque = true;
  std::vector<std::uint32_t> colours;
  bool fewColours = true;
  std::uint32_t last = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    const std::uint8_t* p = &image.pixels[i];
    grey = grey && p[0] == p[1] && p[1] == p[2];
    opaque = opaque && p[3] == 255;
    const std::uint32_t w = WordAt(p);
    // Most pixels repeat their left neighbour: only a change is looked up.
    if (fewColours && (i == 0 || w != last) && std::find(colours.begin(), colours.end(), w) == colours.end()) {
      colours.push_back(w);
      // The 257th colour ends the gathering, so the linear search never runs over a longer list.
      fewColours = colours.size() <= 256;
    }
    last = w;
  }
  if (fewColours && !colours.empty()) {
    // Sorted by alpha first, so an index follows the coverage of an anti-aliased line (smooth rows
    // compress well) and the opaque entries come last, where the transparency list can stop.
    std::sort(colours.begin(), colours.end(), [](std::uint32_t a, std::uint32_t b) {
      // Rotates alpha into the top byte for the comparison: 0xFF000080, a half transparent red,
      // compares as 0x80FF0000.
      return ((a & 0xFF) << 24 | a >> 8) < ((b & 0xFF) << 24 | b >> 8);
    });
    layout.colourType = PNG_COLOR_TYPE_PALETTE;
    // The smallest depth whose index range covers the palette: 3 colours take 2 bits, 5 take 4 and
    // 17 take 8.
    layout.bitDepth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    layout.palette = std::move(colours);
  } else if (grey) {
    layout.colourType = opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA;
  } else if (opaque) {
    layout.colourType = PNG_COLOR_TYPE_RGB;
  }
  return layout;
}

// The rows in the chosen layout, one byte per palette index (libpng packs the small depths).
std::vector<std::uint8_t> LayoutRows(const Image& image, const PngLayout& layout, std::size_t& rowBytes) {
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  std::vector<std::uint8_t> out;
  switch (layout.colourType) {
    case PNG_COLOR_TYPE_PALETTE: {
      rowBytes = static_cast<std::size_t>(image.width);
      out.resize(count);
      // The cached pair starts as palette entry 0 with index 0, so it is already valid for the
      // first pixel.
      std::uint32_t last = layout.palette[0];
      std::uint8_t lastIndex = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t w = WordAt(&image.pixels[i * 4]);
        if (w != last) {
          // The search always finds the word, provided the layout was chosen from this same image.
          const auto at = std::find(layout.palette.begin(), layout.palette.end(), w);
          lastIndex = static_cast<std::uint8_t>(at - layout.palette.begin());
          last = w;
        }
        out[i] = lastIndex;
      }
      break;
    }
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB: {
      const bool alpha = layout.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
      const std::size_t channels = layout.colourType == PNG_COLOR_TYPE_RGB ? 3 : alpha ? 2 : 1;
      rowBytes = static_cast<std::size_t>(image.width) * channels;
      out.reserve(count * channels);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        // In the grey layouts red stands for all three channels, which ChooseLayout found equal.
        out.push_back(p[0]);
        if (channels == 3) out.insert(out.end(), {p[1], p[2]});
        if (alpha) out.push_back(p[3]);
      }
      break;
    }
    default:
      rowBytes = static_cast<std::size_t>(image.width) * 4;
      out = image.pixels;
  }
  return out;
}

// Encodes with fixed settings, so the same image always compresses to the same bytes.
bool EncodePng(const Image& image, const PngLayout& layout, int filters, std::vector<std::uint8_t>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::size_t rowBytes = 0;
  const std::vector<std::uint8_t> data = LayoutRows(image, layout, rowBytes);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  // The row pointers point into data, which therefore must stay alive and unchanged until the
  // image is written.
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(data.data() + y * rowBytes);
  bytes.clear();
  // libpng reports errors by jumping back to this point, so it has to be set before the calls that
  // write. By then bytes may hold part of a file, which PngBytes discards.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // Each chunk of output is appended to bytes, so nothing touches the disk here.
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep chunk, png_size_t size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        out->insert(out->end(), chunk, chunk + size);
      },
      nullptr);
  png_set_compression_level(png, 9);
  png_set_compression_mem_level(png, 9);
  png_set_compression_strategy(png, 0);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (std::uint32_t w : layout.palette) {
      // PNG keeps palette colours and their alphas in separate chunks, so each word is split
      // between two lists with matching indexes.
      palette.push_back({static_cast<png_byte>(w >> 24), static_cast<png_byte>(w >> 16), static_cast<png_byte>(w >> 8)});
      alphas.push_back(static_cast<png_byte>(w));
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
    // Entries beyond the end of this list count as opaque. Alphas 0, 128, 255, 255 shrink to two
    // entries, and a fully opaque palette needs no list at all.
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  // LayoutRows supplies a whole byte for each index; this makes libpng squeeze them to the
  // declared depth.
  if (layout.bitDepth < 8) png_set_packing(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// An empty vector means failure. It cannot be mistaken for success, since every PNG begins with a
// signature.
std::vector<std::uint8_t> PngBytes(const Image& image) {
  const PngLayout layout = ChooseLayout(image);
  // Indexed rows compress best unfiltered; the others with libpng's choice of filter for each row.
  std::vector<std::uint8_t> bytes;
  const bool indexed = layout.colourType == PNG_COLOR_TYPE_PALETTE;
  if (!EncodePng(image, layout, indexed ? PNG_FILTER_NONE : PNG_ALL_FILTERS, bytes)) return {};
  return bytes;
}

bool SavePng(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = PngBytes(image);
  if (bytes.empty()) {
    LogError("libpng failed writing " + path);
    return false;
  }
  return WriteFile(bytes, path);
}

std::optional<Image> LoadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    LogError("cannot read " + path);
    return std::nullopt;
  }
  // Set between the two read calls, this makes libpng convert whatever the file holds to 8-bit
  // RGBA. The row stride of 0 passed below means tightly packed rows from the top down.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    LogError("cannot decode " + path);
    return std::nullopt;
  }
  return image;
}

namespace {

// Filter weight at distance x: 1 at 0, and 0 at 1 and from 2 onwards. Between 1 and 2 it is
// negative, for example -0.0625 at 1.5, which keeps edges crisp but lets results overshoot the
// 0..1 range.
double CatmullRom(double x) {
  x = std::fabs(x);
  if (x < 1.0) return 1.5 * x * x * x - 2.5 * x * x + 1.0;
  if (x < 2.0) return -0.5 * x * x * x + 2.5 * x * x - 4.0 * x + 2.0;
  return 0.0;
}

// One pass of the separable filter along rows: in and out hold premultiplied floats.
void ResampleRows(const std::vector<float>& in, int inW, int h, std::vector<float>& out, int outW) {
  out.assign(static_cast<std::size_t>(outW) * h * 4, 0.0f);
  const double scale = static_cast<double>(inW) / outW;
  // When shrinking, the kernel widens with the scale so that every source pixel contributes: from
  // 256 to 64 pixels it reaches 8 pixels to each side. When enlarging, it keeps its natural reach
  // of 2.
  const double support = std::max(1.0, scale);
  for (int ox = 0; ox < outW; ++ox) {
    // Maps pixel centres rather than corners. At half size, output pixel 0 is centred on 0.5,
    // midway between source pixels 0 and 1.
    const double centre = (ox + 0.5) * scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - 2.0 * support));
    const int last = static_cast<int>(std::ceil(centre + 2.0 * support));
    std::vector<std::pair<int, double>> taps;
    double total = 0.0;
    for (int ix = first; ix <= last; ++ix) {
      const double w = CatmullRom((ix - centre) / support);
      if (w == 0.0) continue;
      // Positions beyond the edge reuse the edge pixel, so borders don't fade towards transparent.
      taps.emplace_back(std::clamp(ix, 0, inW - 1), w);
      total += w;
    }
    // The weights depend only on the column, so one list serves all rows.
    for (int y = 0; y < h; ++y) {
      double acc[4] = {0, 0, 0, 0};
      for (const auto& [ix, w] : taps) {
        const float* p = &in[(static_cast<std::size_t>(y) * inW + ix) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
      }
      float* q = &out[(static_cast<std::size_t>(y) * outW + ox) * 4];
      // Sampled weights need not add up to exactly 1; dividing by their sum keeps flat areas at
      // their value.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<float>(acc[c] / total);
    }
  }
}

// Swaps rows and columns, giving an image h wide and w high, so ResampleRows can also filter
// vertically.
std::vector<float> Transpose(const std::vector<float>& in, int w, int h) {
  std::vector<float> out(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        out[(static_cast<std::size_t>(x) * h + y) * 4 + c] = in[(static_cast<std::size_t>(y) * w + x) * 4 + c];
  return out;
}

}  // namespace

// Colours are multiplied by alpha before filtering, so the hidden colour of transparent pixels
// cannot bleed into visible edges.
Image Resize(const Image& source, int width, int height) {
  std::vector<float> pre(source.pixels.size());
  for (std::size_t i = 0; i < source.pixels.size(); i += 4) {
    const float a = source.pixels[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c) pre[i + c] = source.pixels[i + c] / 255.0f * a;
    pre[i + 3] = a;
  }
  std::vector<float> rows;
  ResampleRows(pre, source.width, source.height, rows, width);
  std::vector<float> cols;
  // The buffer's shape changes at each step: going from 200 x 100 to 50 x 25, it is 50 x 100 after
  // the first pass, 100 x 50 transposed, 25 x 50 after the second pass and 50 x 25 at the end.
  ResampleRows(Transpose(rows, width, source.height), source.height, width, cols, height);
  const std::vector<float> done = Transpose(cols, height, width);
  Image out(width, height);
  for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
    const float a = std::clamp(done[i + 3], 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplication. The clamps absorb the filter's overshoot, and zero alpha is
      // kept out of the division.
      const float v = a > 0.0f ? std::clamp(done[i + c] / a, 0.0f, 1.0f) : 0.0f;
      out.pixels[i + c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
    out.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    // A faint alpha can round to 0 and leave a colour behind; clearing it makes all invisible
    // pixels identical.
    if (out.pixels[i + 3] == 0) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 0;
  }
  return out;
}

// Lays source over dest with its top left corner at (x0, y0), which may be negative; parts outside
// dest are skipped.
void Composite(Image& dest, const Image& source, int x0, int y0) {
  for (int y = 0; y < source.height; ++y) {
    const int dy = y0 + y;
    if (dy < 0 || dy >= dest.height) continue;
    for (int x = 0; x < source.width; ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= dest.width) continue;
      const std::uint8_t* s = source.At(x, y);
      std::uint8_t* d = dest.At(dx, dy);
      const float sa = s[3] / 255.0f;
      const float da = d[3] / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      for (int c = 0; c < 3; ++c) {
        // Each colour counts by its share of the resulting alpha. A source value of 200 at about
        // half alpha over an opaque 100 gives about 150, while over a fully transparent pixel the
        // source colour stays unchanged.
        const float v = oa > 0.0f ? (s[c] * sa + d[c] * da * (1.0f - sa)) / oa : 0.0f;
        d[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
      }
      d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
    }
  }
}

// Overwrites without blending and makes the area opaque. The rectangle is clipped to the image,
// and a width or height of zero or less draws nothing.
void FillRect(Image& image, int x0, int y0, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
}

}  // namespace contentgen
