// The painting in progress: its file form, damaged files, the background writer and kills mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/Autosave.h"
#include "engine/core/Log.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::AutosaveFile;
using app::PaintingState;

PaintingState Painting(int seed, int side = 64) {
  PaintingState s;
  s.gameMode = "Mandala";
  s.drawing = "pictures/2/05.png";
  s.width = side;
  s.height = side;
  std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t((i * 31 + seed * 7) >> 2);
  s.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  std::vector<std::uint8_t> drawing(std::size_t(side) * side * 4, 0);
  for (std::size_t i = 3; i < drawing.size(); i += 4 * 7) drawing[i] = 255;
  s.drawingWidth = s.drawingHeight = side;
  s.drawingPixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(drawing));
  s.stickers = {{3, 10.5f, -4.25f, 1.16f, 1.16f, 30.f, true}, {12, 0, 0, 0.5f, 0.5f, -15.f, false}};
  return s;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AutosaveTest : public ::testing::Test {
protected:
  testing_support::TempDir dir;
  AutosaveFile file{dir.path() / "autosave.bin"};
};

TEST_F(AutosaveTest, RoundTripsExactly) {
  std::string error;
  EXPECT_FALSE(file.Load());
  ASSERT_TRUE(file.Save(Painting(1), error)) << error;
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(1));
  file.Discard();
  EXPECT_FALSE(file.Exists());
}

TEST_F(AutosaveTest, ADamagedFileIsKeptAsideAndTheStartIsNormal) {
  std::string good = app::EncodePaintingState(Painting(2));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"flipped pixel", [&] { std::string b = good; b[200] ^= 0x40; return b; }()},
      {"other file", "PNG and more text here, long enough"},
  };
  for (const Case& c : cases) {
    std::ofstream(file.path(), std::ios::binary) << c.bytes;
    engine::LogCapture log;
    EXPECT_FALSE(file.Load()) << c.name;
    EXPECT_FALSE(file.Exists()) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  }
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir.path())) aside += e.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(aside, 4);
}

// The first form of the file, pixels as they are, written field by field as the app once wrote it.
std::string RawVersionFile(const PaintingState& s) {
  std::string out = "CMAS";
  auto put = [&out](auto v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto putString = [&](const std::string& t) { put(std::uint32_t(t.size())); out += t; };
  put(std::uint32_t{1});
  putString(s.gameMode);
  putString(s.drawing);
  put(std::int32_t(s.width));
  put(std::int32_t(s.height));
  out.append(s.pixels->begin(), s.pixels->end());
  put(std::int32_t(s.drawingWidth));
  put(std::int32_t(s.drawingHeight));
  out.append(s.drawingPixels->begin(), s.drawingPixels->end());
  put(std::uint32_t(s.stickers.size()));
  for (const auto& st : s.stickers) {
    put(std::int32_t(st.stickerIndex));
    for (float f : {st.x, st.y, st.scaleX, st.scaleY, st.rotation}) put(f);
    put(std::uint8_t(st.shown));
  }
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : out) h = (h ^ c) * 1099511628211ull;
  put(h);
  return out;
}

TEST_F(AutosaveTest, AFileOfTheFirstFormIsStillRead) {
  std::ofstream(file.path(), std::ios::binary) << RawVersionFile(Painting(4));
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(4));
}

// A painting of flat fills on a canvas of the app's size is a small fraction of its raw 8 MiB.
TEST_F(AutosaveTest, APaintingIsWrittenPacked) {
  PaintingState s = Painting(5, 1024);
  std::vector<std::uint8_t> flat(s.pixels->size());
  for (std::size_t i = 0; i < flat.size(); ++i) flat[i] = std::uint8_t(i < flat.size() / 3 ? 40 : 250);
  s.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(flat));
  const std::string bytes = app::EncodePaintingState(s);
  EXPECT_LT(bytes.size(), s.pixels->size() / 50);
  std::string error;
  auto decoded = app::DecodePaintingState(bytes, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, s);
}

TEST_F(AutosaveTest, ThePictureStickerCapHoldsInTheFile) {
  for (std::size_t count : {app::kMaxStickers, app::kMaxStickers + 1, std::size_t(10000)}) {
    PaintingState s = Painting(3);
    s.stickers.assign(count, {4, 1, 2, 1, 1, 0, true});
    std::string error;
    auto decoded = app::DecodePaintingState(app::EncodePaintingState(s), error);
    EXPECT_EQ(bool(decoded), count <= app::kMaxStickers) << count << " stickers: " << error;
  }
}

TEST_F(AutosaveTest, AFifoInItsPlaceNeitherBlocksNorCounts) {
  ASSERT_EQ(::mkfifo(file.path().c_str(), 0600), 0);
  engine::LogCapture log;
  EXPECT_FALSE(file.Load());
  EXPECT_FALSE(file.Exists());
}

TEST_F(AutosaveTest, WriterKeepsTheNewestAndFlushesOnRequest) {
  app::AutosaveWriter writer(file);
  for (int i = 0; i < 20; ++i) writer.Submit(Painting(i));
  writer.Flush();
  EXPECT_FALSE(writer.TakeError());
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(19));
}

// A copy of the painting goes into a buffer the writer made ahead, or that a written painting left, so the frame
// taking it does not fault in fresh memory.
TEST_F(AutosaveTest, WriterHandsOutBuffersMadeAheadAndLeftByWrites) {
  constexpr std::size_t kCanvas = 64 * 64 * 4;
  app::AutosaveWriter writer(file);
  writer.PrepareBuffers({kCanvas, 100});
  writer.Flush();
  EXPECT_EQ(writer.TakeBuffer(100).size(), 100u);
  EXPECT_TRUE(writer.TakeBuffer(100).empty()) << "each buffer is handed out once";
  EXPECT_TRUE(writer.TakeBuffer(99).empty());
  EXPECT_EQ(writer.TakeBuffer(kCanvas).size(), kCanvas);
  writer.Submit(Painting(3));
  writer.Flush();
  EXPECT_EQ(writer.TakeBuffer(kCanvas).size(), kCanvas) << "the written painting's pixels";
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(3));
}

TEST_F(AutosaveTest, WriterReportsAFailureAndKeepsThePreviousFile) {
  std::string error;
  ASSERT_TRUE(file.Save(Painting(5), error));
  // A folder in the temporary file's place makes the write fail, whoever runs the test.
  fs::create_directory(fs::path(file.path().string() + ".tmp-" + std::to_string(::getpid())));
  {
    app::AutosaveWriter writer(file);
    writer.Submit(Painting(6));
    writer.Flush();
    EXPECT_TRUE(writer.TakeError());
  }
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(5));
}

// Shutting down writes the painting still waiting; when that write fails, the writer logs it itself.
TEST_F(AutosaveTest, WriterShutdownWritesTheLastPaintingOrLogsItsFailure) {
  {
    engine::LogCapture log;
    {
      app::AutosaveWriter writer(file);
      writer.Submit(Painting(7));
    }
    EXPECT_TRUE(log.Lines().empty());
    auto loaded = file.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Painting(7));
  }
  fs::create_directory(fs::path(file.path().string() + ".tmp-" + std::to_string(::getpid())));
  engine::LogCapture log;
  {
    app::AutosaveWriter writer(file);
    writer.Submit(Painting(8));
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Autosave: the painting could not be kept"), std::string::npos);
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(7)) << "the old autosave stays whole";
}

// Killed at any moment, the autosave is the old painting or the new one, never a damaged file.
TEST_F(AutosaveTest, AKillDuringWritingNeverDamagesIt) {
  std::string error;
  ASSERT_TRUE(file.Save(Painting(0, 512), error));
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    if (child == 0) {
      std::string childError;
      for (int i = 1;; ++i) file.Save(Painting(i % 7, 512), childError);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 1700));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::string bytes = ReadAll(file.path());
    std::string decodeError;
    EXPECT_TRUE(app::DecodePaintingState(bytes, decodeError)) << "round " << round << ": " << decodeError;
  }
}

// Over a file-size limit (SIGXFSZ ignored, as the app does) the write fails like one on a full disk: said so,
// the old autosave whole, no partial file left.
TEST_F(AutosaveTest, AFileSizeLimitFailsLikeAFullDiskAndKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(file.Save(Painting(3), error));
  pid_t child = fork();
  if (child == 0) {
    // The packed autosave of a 1024-pixel painting is still several kilobytes: over this limit.
    const testing_support::FileSizeLimit limit(1024);
    std::string childError;
    if (file.Save(Painting(4, 1024), childError)) _exit(1);
    _exit(childError.find("cannot write autosave.bin: the device is full") == 0 ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, Painting(3));
  for (auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "autosave.bin");
}

}  // namespace
