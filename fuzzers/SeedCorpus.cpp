// Writes a small seed corpus for every fuzz target, made with our own encoders, into OUT/<target>/.
//   fuzz_seeds OUT
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "app/PaintingFilm.h"
#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"
#include "engine/net/Url.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps zero bytes and line ends as given. A file of the same name is replaced.
void Write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// Pixels depend only on x, y and the size, so each run draws the same picture: RGBA, four bytes a
// pixel, row after row.
engine::Image Gradient(int width, int height, bool alpha) {
  engine::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * width + x) * 4];
      // Spreads 0 to 255 over the width: four pixels get 0, 85, 170 and 255. The max keeps a
      // one-pixel width from dividing by zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
      // The cast wraps at 256: x + y = 7 gives 259, stored as 3.
      p[2] = static_cast<std::uint8_t>((x + y) * 37);
      p[3] = alpha ? static_cast<std::uint8_t>((x * 7 + y * 3) & 0xff) : 255;
    }
  return image;
}

// A chunk with its checksum; `declared` replaces the true length when it is not zero.
std::string Chunk(const std::string& type, const std::string& data, std::uint32_t declared = 0) {
  std::uint32_t length = declared ? declared : static_cast<std::uint32_t>(data.size());
  std::string typed = type + data;
  // PNG checksums cover the type and the data but not the length, so the checksum stays right even
  // when the declared length is false.
  auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
  std::string out;
  // PNG numbers are big-endian, so the highest byte goes out first: 13 becomes 0, 0, 0, 13.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(length >> shift);
  out += typed;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(crc >> shift);
  return out;
}

void PngSeeds(const fs::path& dir) {
  int n = 0;
  std::string small;
  for (auto [w, h, alpha] : {std::tuple{1, 1, false}, {4, 4, true}, {16, 3, true}, {32, 32, false}}) {
    std::string error;
    auto bytes = engine::EncodePng(Gradient(w, h, alpha), error);
    if (!bytes) continue;
    std::string file(bytes->begin(), bytes->end());
    // The first image that encodes, normally the 1 by 1 one, carries the extra chunks below.
    if (small.empty()) small = file;
    Write(dir, "image" + std::to_string(n++) + ".png", file);
  }
  // Ancillary chunks after the header (8-byte signature, 25-byte IHDR chunk): text, and a text chunk
  // whose length claims far more than the file holds.
  if (small.size() > 33) {
    std::string head = small.substr(0, 33), tail = small.substr(33);
    // The explicit count keeps the NUL inside the string: 7 letters, the NUL and 5 letters make
    // 13. Without it the text would end at "Comment".
    Write(dir, "text.png", head + Chunk("tEXt", std::string("Comment\0hello", 13)) + tail);
    Write(dir, "ztxt.png", head + Chunk("zTXt", std::string("Comment\0\0x", 10)) + tail);
    Write(dir, "claims-too-much.png", head + Chunk("zTXt", std::string("a\0\0x", 4), 1862270980u) + tail);
  }
}

void JsonSeeds(const fs::path& dir) {
  // The keys are those JsonFuzz reads. Items mixes objects that each lack one field with a bare
  // number, which is no record at all.
  nlohmann::json record = {{"ShowAds", true},       {"Count", 3},
                           {"AdsFrequency", 45.5},  {"Ratio", 0.25},
                           {"Name", "Colour Meadow"}, {"Tags", {"a", "b"}},
                           {"Indices", {1, 2, 3}},  {"Nested", {{"Level", 2}, {"Label", "x"}}},
                           {"Items", {{{"Level", 1}}, {{"Label", "y"}}, 5}}};
  Write(dir, "record.json", record.dump());
  Write(dir, "record-pretty.json", record.dump(2));
  // Elements that are not objects stand among the records, and 1.5e300 fits a double but not a
  // float.
  nlohmann::json list = nlohmann::json::array({record, {{"Name", "Other"}}, nullptr, "text", 1.5e300});
  Write(dir, "list.json", list.dump());
  Write(dir, "nested.json", std::string(40, '[') + "1" + std::string(40, ']'));
  // Well-formed JSON with values of other types than the fields: Count is a string and ShowAds a
  // number.
  Write(dir, "wrong-types.json", nlohmann::json{{"Count", "3"}, {"ShowAds", 1}, {"Tags", {1}}}.dump());
}

void ScriptSeeds(const fs::path& dir) {
  Write(dir, "every-command.txt",
        "# every command once\n"
        "wait 0.25\nframes 3\ndown 10 20\nmove 30 40 1\nup 30 40 1\ntap 640 360\n"
        "drag 100 100 400 300 0.5\ntapobj Canvas/Button\npress Canvas/Button\nkey back\n"
        "screenshot shot.png\ndump scene.json\nquit\n");
  // The two fingers overlap: the second goes down before the first moves and is lifted last.
  Write(dir, "fingers.txt", "down 100 100 0\ndown 200 200 1\nmove 150 150 0\nup 150 150 0\nup 200 200 1\n");
  // Number forms at the edges: exponents, a negative coordinate, zero frames and a drag of no
  // length and no duration.
  Write(dir, "numbers.txt", "wait 1e-3\nframes 0\ntap -5.5 1e4\ndrag 0 0 0 0 0\n");
}

void CommandLineSeeds(const fs::path& dir) {
  // Joins the arguments with NUL, the separator at which CommandLineFuzz splits. No program name
  // is listed, because that target puts its own first, and the last argument needs no NUL after
  // it.
  auto args = [](std::vector<std::string> list) {
    std::string joined;
    for (std::size_t i = 0; i < list.size(); ++i) joined += (i ? std::string(1, '\0') : std::string()) + list[i];
    return joined;
  };
  Write(dir, "all.args",
        args({"--scene", "Demo", "--headless", "--size", "800x600", "--fixed-dt", "0.05", "--frames", "10", "--script",
              "s.txt", "--data-dir", "d", "--settings", "x.json", "--seed", "7", "--verbose"}));
  Write(dir, "help.args", args({"--help"}));
  // A size below the 16 that the target demands of accepted options, then an option whose value is
  // absent.
  Write(dir, "bad.args", args({"--size", "0x0", "--frames"}));
}

void UrlSeeds(const fs::path& dir) {
  // Mixes web, store, file and script schemes. One URL holds raw UTF-8 bytes, and MakeFileUrl gets
  // a path with a space, '#', '?' and '%', which mean something else in a URL.
  const std::string urls[] = {
      "https://example.com/games.json?x=1#top", "http://127.0.0.1:8080/icon.png", "market://details?id=x",
      "file://localhost/data/a%20b.json",       "file:/a/b",                      "https://example.com/caf\xc3\xa9",
      engine::MakeFileUrl("/tmp/a b#?%.png"),   "javascript:alert(1)",
  };
  int n = 0;
  for (const std::string& url : urls) Write(dir, "url" + std::to_string(n++) + ".txt", url);
}

// Films of a small page: empty, with a stroke of every kind of arguments and a sticker, and cut short.
void FilmSeeds(const fs::path& dir) {
  constexpr int kSide = 8;
  app::PaintingFilm film;
  film.width = film.height = kSide;
  // FilmFuzz demands width * height * 4 bytes of a decoded film's canvas, here 8 * 8 * 4 = 256.
  film.startCanvas = std::make_shared<const Tinctor::Bytes>(std::size_t(kSide) * kSide * 4, 255);
  // Encoded before any action is added, so this seed is a bare canvas.
  Write(dir, "empty.rec", app::EncodeFilm(film));
  film.drawing = {kSide, kSide, std::make_shared<const Tinctor::Bytes>(std::size_t(kSide) * kSide * 4, 0)};
  // A 2 by 2 image at four bytes a pixel takes the 16 bytes given here.
  film.stickerImages.push_back({2, 2, std::make_shared<const Tinctor::Bytes>(16, 128)});
  app::FilmAction& paint = film.actions.emplace_back();
  Tinctor::ToolState state;
  state.settings.brushSize = 2;
  state.buffers[Tinctor::kMaskPixels] = film.startCanvas;
  paint.paint.states.push_back(state);
  paint.paint.tiles.push_back(std::make_shared<const Tinctor::Bytes>(16, 7));
  // The mask has one byte for each of the 64 pixels, unlike the canvas with its four.
  paint.paint.lockMasks.push_back(Tinctor::RunLengthBytes::Encode(Tinctor::Bytes(kSide * kSide, 1)));
  // Makes one operation per code, RestoreLockMask included. A code added after RestoreLockMask
  // would get no seed until this bound moves.
  for (std::uint8_t code = 0; code <= std::uint8_t(Tinctor::PaintOpCode::RestoreLockMask); ++code) {
    Tinctor::PaintOp op;
    op.code = static_cast<Tinctor::PaintOpCode>(code);
    op.x = op.y = 3;
    op.start = {1, 1};
    op.end = {6, 5};
    op.size = 0;
    // Alternates the two special tile values: even codes take kTileCustomBrushBytes, odd ones
    // kTileOwnCopy.
    op.tile = code % 2 ? Tinctor::kTileOwnCopy : Tinctor::kTileCustomBrushBytes;
    paint.paint.ops.push_back(op);
  }
  // The reference paint is not used from here on: in a vector, adding an element may move the
  // earlier ones.
  app::FilmAction& sticker = film.actions.emplace_back();
  sticker.kind = app::FilmAction::Kind::Sticker;
  sticker.sticker = {0, 0, true, {{0, 0}, {0, 4}, {4, 4}, {4, 0}}};
  const std::string full = app::EncodeFilm(film);
  Write(dir, "painted.rec", full);
  // Half of the bytes, so the data breaks off after a valid beginning.
  Write(dir, "cut.rec", full.substr(0, full.size() / 2));
}

// Photos: JPEGs of a few sizes and qualities, one of them also cut short, and a PNG with alpha.
void PhotoSeeds(const fs::path& dir) {
  std::string error;
  int n = 0;
  // PhotoFuzz asks for at most 256 a side: the first photo fits, while 300 by 200 and 64 by 640
  // have to be reduced. JPEG holds no alpha, hence the opaque gradient.
  for (auto [w, h, quality] : {std::tuple{16, 16, 90}, {300, 200, 75}, {64, 640, 30}}) {
    auto bytes = engine::EncodeJpeg(Gradient(w, h, false), quality, error);
    if (!bytes) continue;
    const std::string jpeg(bytes->begin(), bytes->end());
    Write(dir, "photo-" + std::to_string(n++) + ".jpg", jpeg);
    // Tied to the 300-wide entry above; changing that width drops this seed.
    if (w == 300) Write(dir, "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
  }
  if (auto png = engine::EncodePng(Gradient(120, 90, true), error)) Write(dir, "photo.png", std::string(png->begin(), png->end()));
}

}  // namespace

// Status 2 means wrong usage. An image that an encoder refuses is left out, and the run still ends
// with 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT\n");
    return 2;
  }
  fs::path out = argv[1];
  PngSeeds(out / "png");
  JsonSeeds(out / "json");
  ScriptSeeds(out / "script");
  CommandLineSeeds(out / "commandline");
  UrlSeeds(out / "url");
  FilmSeeds(out / "film");
  PhotoSeeds(out / "photo");
  return 0;
}
