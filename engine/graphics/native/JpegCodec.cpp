// libjpeg-turbo behind engine/graphics/Jpeg.h. libjpeg reports a fatal error by calling error_exit, which
// must not return: it jumps back to the setjmp of the function that started the work. Everything such a
// function owns lives in a Session whose address libjpeg holds, so nothing of it sits only in a register
// across the jump, and those functions make no C++ object with a destructor: strings and allocations
// happen before, after or out of line.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>

#include "engine/graphics/Jpeg.h"

namespace engine {

namespace {

struct Session {
  jpeg_error_mgr err{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  // The first warning that means the pixels are made up, 0 for none.
  int damage = 0;
  int orientation = 1;
  unsigned width = 0, height = 0;  // as the header declares
  std::vector<std::uint8_t> row;
  Image image;
  // The encoder's output: libjpeg's own buffer, then our copy.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> encoded;
};

Session& SessionOf(j_common_ptr cinfo) {
  // err is the first member, so the error manager's address is the session's.
  return *reinterpret_cast<Session*>(cinfo->err);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  Session& s = SessionOf(cinfo);
  cinfo->err->format_message(cinfo, s.message);
  std::longjmp(s.jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Level -1 is a warning about the data; the others are trace output.
  if (level != -1) return;
  Session& s = SessionOf(cinfo);
  const int code = cinfo->err->msg_code;
  // A file cut short, or data that breaks off into a marker, decodes into grey or smeared blocks.
  if (s.damage == 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)) {
    s.damage = code;
    cinfo->err->format_message(cinfo, s.message);
  }
}

void Quiet(j_common_ptr) {}

void Install(Session& s, jpeg_decompress_struct& cinfo) {
  cinfo.err = jpeg_std_error(&s.err);
  s.err.error_exit = OnError;
  s.err.emit_message = OnMessage;
  s.err.output_message = Quiet;
}

// The Exif orientation of the photo (1, upright, when it has none), from its APP1 marker.
int OrientationOf(const jpeg_decompress_struct& cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
    ExifData* exif = exif_data_new_from_data(m->data, m->data_length);
    if (!exif) continue;
    int orientation = 1;
    if (ExifEntry* entry = exif_data_get_entry(exif, EXIF_TAG_ORIENTATION);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->components == 1 && entry->size >= 2)
      orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    exif_data_unref(exif);
    return orientation;
  }
  return 1;
}

// The eighths libjpeg scales by: the fewest that keep the longer side at least atLeast.
int ScaleEighths(int longer, int atLeast) {
  if (atLeast <= 0) return 8;
  for (int eighths = 1; eighths < 8; ++eighths)
    if ((static_cast<long long>(longer) * eighths + 7) / 8 >= atLeast) return eighths;
  return 8;
}

// What one libjpeg run came to; the strings are made from it only after the run, outside the functions that
// hold a setjmp, where a std::string's inlined code could be clobbered by the jump.
enum class Outcome { Done, Failed, NoImage, TooManyPixels, Damaged };

// Sizes the output for the decoder, out of line: no allocation code sits in a function that holds a setjmp.
[[gnu::noinline]] void Allocate(Session& s, int width, int height) {
  s.image.width = width;
  s.image.height = height;
  s.image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  s.row.resize(std::size_t(width) * 4);
}

// Photoshop writes CMYK JPEGs inverted (255 is no ink), as libjpeg passes them on.
void CmykToRgba(const std::uint8_t* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 4, out += 4) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(in[c] * in[3] / 255);
    out[3] = 255;
  }
}

// How far Decode goes: the header's size only, or every pixel.
enum class Stage { Header, Pixels };

Outcome Decode(Session& s, std::span<const std::uint8_t> bytes, const JpegLimits& limits, Stage stage) {
  jpeg_decompress_struct cinfo{};
  Install(s, cinfo);
  if (setjmp(s.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::Failed;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (stage == Stage::Pixels) jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xffff);  // the Exif orientation
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::NoImage;
  }
  s.width = cinfo.image_width;
  s.height = cinfo.image_height;
  if (stage == Stage::Header) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::Done;
  }
  if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > limits.maxPixels) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::TooManyPixels;
  }
  s.orientation = OrientationOf(cinfo);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  cinfo.scale_num = static_cast<unsigned>(
      ScaleEighths(static_cast<int>(std::max(cinfo.image_width, cinfo.image_height)), limits.atLeastLongerSide));
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  const int width = static_cast<int>(cinfo.output_width), height = static_cast<int>(cinfo.output_height);
  Allocate(s, width, height);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Rows come top first; our images keep the bottom row first.
    const std::size_t y = std::size_t(height) - 1 - cinfo.output_scanline;
    std::uint8_t* out = s.image.rgba.data() + y * std::size_t(width) * 4;
    JSAMPROW target = cmyk ? s.row.data() : out;
    if (jpeg_read_scanlines(&cinfo, &target, 1) != 1) break;
    if (cmyk) CmykToRgba(s.row.data(), out, width);
  }
  if (cinfo.output_scanline < cinfo.output_height && s.damage == 0) {
    s.damage = JWRN_JPEG_EOF;
    std::snprintf(s.message, sizeof s.message, "the image data stops early");
  }
  if (s.damage == 0) jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return s.damage != 0 ? Outcome::Damaged : Outcome::Done;
}

// Keeps what the encoder wrote, out of line (see Allocate).
[[gnu::noinline]] void Keep(Session& s, const unsigned char* buffer, unsigned long size) {
  s.encoded.assign(buffer, buffer + size);
}

Outcome Encode(Session& s, const Image& image, int quality) {
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&s.err);
  s.err.error_exit = OnError;
  s.err.output_message = Quiet;
  if (setjmp(s.jump)) {
    jpeg_destroy_compress(&cinfo);
    return Outcome::Failed;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &s.buffer, &s.size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const std::size_t y = std::size_t(image.height) - 1 - cinfo.next_scanline;
    JSAMPROW row = const_cast<JSAMPROW>(image.rgba.data() + y * std::size_t(image.width) * 4);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Keep(s, s.buffer, s.size);
  jpeg_destroy_compress(&cinfo);
  return Outcome::Done;
}

}  // namespace

std::optional<std::pair<int, int>> PeekJpegSize(std::span<const std::uint8_t> bytes) {
  if (!LooksLikeJpeg(bytes)) return std::nullopt;
  Session s;
  if (Decode(s, bytes, {}, Stage::Header) != Outcome::Done || s.width == 0 || s.height == 0) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(s.width), static_cast<int>(s.height));
}

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, const JpegLimits& limits) {
  if (!LooksLikeJpeg(bytes)) {
    error = "JPEG: not a JPEG file";
    return std::nullopt;
  }
  Session s;
  switch (Decode(s, bytes, limits, Stage::Pixels)) {
    case Outcome::Done:
      break;
    case Outcome::Failed:
      error = std::string("JPEG: ") + s.message;
      return std::nullopt;
    case Outcome::NoImage:
      error = "JPEG: the file holds no image";
      return std::nullopt;
    case Outcome::TooManyPixels:
      error = "JPEG: image of " + std::to_string(s.width) + " x " + std::to_string(s.height) + " has more than " +
              std::to_string(limits.maxPixels) + " pixels";
      return std::nullopt;
    case Outcome::Damaged:
      error = std::string("JPEG: the file is damaged or cut short (") + s.message + ")";
      return std::nullopt;
  }
  error.clear();
  if (s.orientation != 1) return Oriented(s.image, s.orientation);
  return std::move(s.image);
}

std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Image& image, int quality, std::string& error) {
  if (image.Empty() || image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
    error = "JPEG: nothing to encode";
    return std::nullopt;
  }
  Session s;
  const Outcome outcome = Encode(s, image, quality);
  std::free(s.buffer);
  if (outcome != Outcome::Done) {
    error = std::string("JPEG: ") + s.message;
    return std::nullopt;
  }
  error.clear();
  return std::move(s.encoded);
}

}  // namespace engine
