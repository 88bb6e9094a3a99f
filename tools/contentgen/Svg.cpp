#include "contentgen/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "contentgen/Log.h"

namespace contentgen {

namespace {

struct DrawnArea {
  int x0, y0, x1, y1;  // inclusive; x1 < x0 when nothing was drawn
};

// Draws the document into a square viewport at (x, y) of side s; false on a render error.
bool Draw(RsvgHandle* handle, cairo_surface_t* surface, double x, double y, double s, const std::string& path) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const RsvgRectangle viewport{x, y, s, s};
  GError* error = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (!ok) {
    LogError("cannot render " + path + ": " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return ok;
}

DrawnArea DrawnBox(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  DrawnArea box{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  }
  return box;
}

// Cairo keeps premultiplied colour in native-endian 32-bit words; the image is straight RGBA.
Image ToImage(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* d = image.At(x, y);
      d[3] = static_cast<std::uint8_t>(a);
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        const unsigned v = (p >> (16 - 8 * c)) & 255;
        d[c] = static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
      }
    }
  }
  return image;
}

}  // namespace

std::optional<Image> RenderSvg(const std::string& path, int size, int margin) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) {
    LogError("cannot read " + path + ": " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    return std::nullopt;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  std::optional<Image> result;
  // First at the full square to find what the art covers, then again with that part filling
  // the square, so art that leaves space in its own frame still comes out the same size.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && Draw(handle, surface, 0, 0, size, path)) {
    const DrawnArea box = DrawnBox(surface);
    if (box.x1 < box.x0) {
      LogError(path + " draws nothing");
    } else {
      const double extent = std::max(box.x1 - box.x0 + 1, box.y1 - box.y0 + 1);
      const double scale = (size - 2.0 * margin) / extent;
      const double s = size * scale;
      const double cx = (box.x0 + box.x1 + 1) / 2.0, cy = (box.y0 + box.y1 + 1) / 2.0;
      if (Draw(handle, surface, size / 2.0 - cx * scale, size / 2.0 - cy * scale, s, path)) result = ToImage(surface);
    }
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return result;
}

}  // namespace contentgen
