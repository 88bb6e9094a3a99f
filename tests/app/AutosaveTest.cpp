// The painting in progress: its file form, damaged files, the background writer and kills mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/Autosave.h"
#include "engine/core/Log.h"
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
  s.pixels.resize(std::size_t(side) * side * 4);
  for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = std::uint8_t((i * 31 + seed * 7) >> 2);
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
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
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
