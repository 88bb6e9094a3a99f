/*
 * Checks how a photo file becomes colouring pages, first by calling the loader directly and then
 * through the import that runs it on a worker thread. Most photos are drawn and encoded here, then
 * written to a temporary folder and in some cases damaged on purpose. The loader tests compare the
 * parent's sentence, the log line and the folder's contents. The import tests start a worker by
 * constructing a PhotoImport, wait until its state leaves Working, and only then read the message
 * and pages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/PhotoImport.h"
#include "engine/core/Log.h"
#include "engine/graphics/Jpeg.h"
#include "engine/graphics/Png.h"
#include "support/SamplePhotos.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::PhotoImport;

// Stripes of four colours, so a photo is neither flat nor empty.
engine::Image Stripes(int width, int height) {
  engine::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 255)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      // The first term runs from 0 to 3 and the second from 0 to 2, and the remainder brings the
      // sum back to 0 to 3. At x = 150, y = 200 of a 400 x 300 image that is 1 + 2 = band 3, which
      // gives the colour 240, 75, 40. Alpha stays at the 255 it was filled with.
      const int band = (x * 4 / width + y * 3 / height) % 4;
      p[0] = static_cast<std::uint8_t>(band * 80);
      p[1] = static_cast<std::uint8_t>(255 - band * 60);
      p[2] = static_cast<std::uint8_t>(band % 2 ? 40 : 220);
    }
  return image;
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The unnamed stream is closed when this statement ends, so the whole file is on disk for the
  // caller's next step.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Png(const engine::Image& image) {
  std::string error;
  // value() throws if encoding gave no result, so the test fails here and doesn't go on with empty
  // bytes.
  return engine::EncodePng(image, error).value();
}

std::vector<std::uint8_t> Jpeg(const engine::Image& image) {
  std::string error;
  return engine::EncodeJpeg(image, 90, error).value();
}

std::vector<fs::path> Listing(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.push_back(entry.path());
  // The iterator promises no order, so two listings can be compared only once sorted. They hold
  // paths, not contents.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(LoadPhoto, JpegAndPngPhotosAreReadAtMostAtTheSizeAsked) {
  testing_support::TempDir dir;
  Write(dir.path() / "big.jpg", Jpeg(Stripes(4000, 3000)));
  Write(dir.path() / "small.png", Png(Stripes(300, 200)));
  std::string message;
  const auto big = app::LoadPhoto(dir.path() / "big.jpg", app::kPhotoWorkSide, message);
  ASSERT_TRUE(big) << message;
  // The longer side comes down to 1024 and the other keeps the proportion: 3000 * 1024 / 4000 =
  // 768. The 300 x 200 photo below is already within the limit and keeps its size.
  EXPECT_EQ(big->width, 1024);
  EXPECT_EQ(big->height, 768);
  const auto small = app::LoadPhoto(dir.path() / "small.png", app::kPhotoWorkSide, message);
  ASSERT_TRUE(small) << message;
  EXPECT_EQ(small->width, 300);
  EXPECT_TRUE(message.empty());
}

// Whatever is wrong with the file, the parent reads a sentence that says what, the log says why, and
// nothing is written anywhere.
TEST(LoadPhoto, EveryBadFileIsRefusedWithASentenceAndNothingWritten) {
  testing_support::TempDir dir;
  const fs::path d = dir.path();
  const std::vector<std::uint8_t> jpeg = Jpeg(Stripes(400, 300)), png = Png(Stripes(400, 300));
  Write(d / "good.jpg", jpeg);
  Write(d / "text.jpg", {'h', 'e', 'l', 'l', 'o'});
  // The first two thirds still begin with the right signature, so the file is recognised as a JPEG
  // and fails only where its data stops.
  Write(d / "cut.jpg", {jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() * 2 / 3)});
  Write(d / "cut.png", {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * 2 / 3)});
  // A PNG header that declares 10000 x 6000 pixels: refused before anything is decoded.
  std::vector<std::uint8_t> huge = png;
  // PNG stores sizes with the high byte first: 0x2710 is 10000 and 0x1770 is 6000, together 60
  // megapixels. They go in at byte 16, after the 8-byte signature and the header chunk's 4-byte
  // length and 4-byte type.
  const std::uint8_t size[8] = {0, 0, 0x27, 0x10, 0, 0, 0x17, 0x70};
  std::copy(std::begin(size), std::end(size), huge.begin() + 16);
  Write(d / "huge.png", huge);
  // The same for a JPEG's frame header (FF C0: height, then width).
  std::vector<std::uint8_t> hugeJpeg = jpeg;
  // The search starts behind the two-byte start marker, and the bound keeps i + 8 inside the data.
  // After the marker come two length bytes and one precision byte, so the height is at i + 5 and
  // the width at i + 7.
  for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
    if (hugeJpeg[i] == 0xff && hugeJpeg[i + 1] == 0xc0) {
      hugeJpeg[i + 5] = 0x17, hugeJpeg[i + 6] = 0x70, hugeJpeg[i + 7] = 0x27, hugeJpeg[i + 8] = 0x10;
      break;
    }
  Write(d / "huge.jpg", hugeJpeg);
  Write(d / "flat.png", Png(engine::Image{300, 200, std::vector<std::uint8_t>(300 * 200 * 4, 90)}));
  {
    // 41 MB, without writing them: the size alone refuses it.
    std::ofstream(d / "heavy.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), 64);
    // The file is extended to just over the 40 MB limit. Its first 64 bytes are a real JPEG's, so
    // it isn't refused for its signature.
    fs::resize_file(d / "heavy.jpg", 41u * 1024u * 1024u);
  }
  // The link points to a photo that has nothing wrong with it, so only being a link can be the
  // reason for the refusal.
  fs::create_symlink(d / "good.jpg", d / "link.jpg");
  // Opening a FIFO to read normally waits for a writer, and none ever comes here. The loader has
  // to see what kind of file it is first, or the test would hang.
  ASSERT_EQ(::mkfifo((d / "fifo.jpg").c_str(), 0600), 0);
  // Taken once all the files are in place, so any difference at the end comes from the loader.
  const std::vector<fs::path> before = Listing(d);
  struct Case {
    const char* file;
    const char* sentence;
    const char* logged;
  };
  const Case cases[] = {
      {"text.jpg", "This file is not a photo. Pick a JPEG or PNG photo.", "neither a JPEG nor a PNG"},
      {"cut.jpg", "This photo's file is damaged or incomplete. Try another one.", "cut short"},
      {"cut.png", "This photo's file is damaged or incomplete. Try another one.", "PNG: "},
      {"huge.png", "This photo has too many pixels (over 50 megapixels). Try a smaller one.", "60 megapixels"},
      {"huge.jpg", "This photo has too many pixels (over 50 megapixels). Try a smaller one.", "a JPEG of 60 megapixels"},
      {"heavy.jpg", "This photo's file is too big (over 40 MB). Try a smaller one.", "over the limit"},
      {"link.jpg", "This is not a photo file. Pick a photo (JPEG or PNG).", "symbolic link"},
      {"fifo.jpg", "This is not a photo file. Pick a photo (JPEG or PNG).", "FIFO"},
      {"flat.png", "This photo is all one colour, so there is nothing to colour in. Try another one.", "flat colour"},
      {"missing.jpg", "This photo is not there any more. Pick it again.", "missing.jpg is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new capture for each file, so the check for exactly one line doesn't count lines from the
    // files before it. The sentence must match in full, the log only has to contain the given
    // words.
    engine::LogCapture log;
    std::string message;
    EXPECT_FALSE(app::LoadPhoto(d / c.file, app::kPhotoWorkSide, message));
    EXPECT_EQ(message, c.sentence);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
  }
  EXPECT_EQ(Listing(d), before);
}

// Waits for the worker; a stuck one fails the test instead of hanging it.
void AwaitEnd(const PhotoImport& import) {
  // 6000 waits of 5 ms allow the worker at least 30 seconds.
  for (int i = 0; i < 6000 && import.state() == PhotoImport::State::Working; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A failed ASSERT leaves only this helper, not the test that called it, so the callers check the
  // state again themselves.
  ASSERT_NE(import.state(), PhotoImport::State::Working);
}

TEST(PhotoImport, MakesThePagesOfEveryLevelAskedInOrder) {
  const std::string missing = testing_support::SamplePhotosMissing();
  ASSERT_TRUE(missing.empty()) << missing;
  engine::LogCapture quiet;
  const std::vector<paint::PageLevel> levels = {paint::PageLevel::Detailed, paint::PageLevel::Easy};
  PhotoImport import(testing_support::SamplePhotos()[2].path, levels);
  AwaitEnd(import);
  ASSERT_EQ(import.state(), PhotoImport::State::Done) << import.message();
  EXPECT_EQ(import.progress(), 1.0f);
  EXPECT_TRUE(import.message().empty());
  const std::vector<paint::PhotoPage> pages = import.pages();
  ASSERT_EQ(pages.size(), 2u);
  // Detailed was asked for first, so the larger number of regions has to be in pages[0]. Pages put
  // in the opposite order would fail here.
  EXPECT_GT(pages[0].regions, pages[1].regions) << "the detailed page comes first and has more regions";
  EXPECT_EQ(import.levels(), levels);
}

TEST(PhotoImport, ARefusedPhotoOrOneThatTakesTooLongEndsWithTheSentence) {
  testing_support::TempDir dir;
  Write(dir.path() / "photo.jpg", Jpeg(Stripes(1200, 900)));
  Write(dir.path() / "notes.txt", {'n', 'o'});
  engine::LogCapture log;
  {
    PhotoImport import(dir.path() / "notes.txt", {paint::PageLevel::Easy});
    AwaitEnd(import);
    EXPECT_EQ(import.state(), PhotoImport::State::Refused);
    EXPECT_EQ(import.message(), "This file is not a photo. Pick a JPEG or PNG photo.");
    EXPECT_TRUE(import.pages().empty());
  }
  {
    // This photo is readable, so the limit of 1 ms is the only reason to refuse it.
    PhotoImport import(dir.path() / "photo.jpg", {paint::PageLevel::Easy, paint::PageLevel::Detailed},
                       std::chrono::milliseconds(1));
    AwaitEnd(import);
    EXPECT_EQ(import.state(), PhotoImport::State::Refused);
    EXPECT_EQ(import.message(), app::kPhotoTooLong);
    EXPECT_TRUE(import.pages().empty());
  }
  // log spans both imports, so this also shows that the refused text file did not report a
  // timeout.
  EXPECT_EQ(log.Count("took longer than 1 ms"), 1);
}

// Going away in the middle of the work stops it: the destructor returns once the worker has given up.
TEST(PhotoImport, ClosingTheImportStopsTheWorker) {
  testing_support::TempDir dir;
  Write(dir.path() / "photo.jpg", Jpeg(Stripes(1200, 900)));
  engine::LogCapture quiet;
  for (int i = 0; i < 3; ++i) {
    PhotoImport import(dir.path() / "photo.jpg", {paint::PageLevel::Detailed, paint::PageLevel::Detailed});
    // The waits are 0, 20 and 40 ms, so the import is closed at different points of its work, the
    // first time right after it starts. Nothing is compared afterwards: the test passes if every
    // destructor returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * i));
  }
}

}  // namespace
