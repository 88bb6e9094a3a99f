// Films of paintings: playing a 1000-action film of a 1024 x 1024 page to its last frame (compare with
// BM_CanvasCopy_Baseline) with its size on disk as recording_KB, its export as an animation per frame, and a save
// through the dialog with its film beside the same save without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "PaintScreen.h"
#include "app/FilmExport.h"
#include "app/FilmPlayer.h"
#include "app/PaintingFilm.h"
#include "paint/undo/PaintUndoManager.h"
#include "paint/undo/SnapshotCodec.h"
#include "paint/undo/StrokeRecorder.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = 1024;
constexpr int kActions = 1000;

// A child's painting of `actions` actions through the recording path: mostly strokes of 40 segments, a fill
// every tenth action and a stamp line every seventh. handOver receives each finished step.
void PaintActions(Tinctor::Tinctor& e, int actions, const std::function<void(std::shared_ptr<Tinctor::UStep>)>& handOver) {
  std::uint64_t random = 31;
  const auto next = [&](int range) {
    random = random * 6364136223846793005ull + 1442695040888963407ull;
    return int((random >> 33) % std::uint64_t(range));
  };
  e.customBrushWidth = e.customBrushHeight = 16;
  e.customBrushBytes.assign(16 * 16 * 4, 180);
  for (int i = 0; i < actions; ++i) {
    e.paintColor = {std::uint8_t(next(256)), std::uint8_t(next(256)), std::uint8_t(next(256)), 255};
    e.brushSize = 6 + next(20);
    std::shared_ptr<Tinctor::UStep> step;
    if (i % 10 == 9) {
      step = Tinctor::Record::StartStep(e, Tinctor::StepType::Fill);
      Tinctor::Record::FloodFill(next(kSide), next(kSide), e);
    } else if (i % 7 == 6) {
      step = Tinctor::Record::StartStep(e, Tinctor::StepType::StampSeries);
      Tinctor::Record::DrawStampLineWithBrush({float(next(kSide)), float(next(kSide))},
                                              {float(next(kSide)), float(next(kSide))}, e);
    } else {
      step = Tinctor::Record::StartStep(e, Tinctor::StepType::VectorStroke);
      engine::Vector2 at{float(next(kSide)), float(next(kSide))};
      for (int s = 0; s < 40; ++s) {
        const engine::Vector2 to{std::clamp(at.x + float(next(41) - 20), 0.f, float(kSide - 1)),
                                 std::clamp(at.y + float(next(41) - 20), 0.f, float(kSide - 1))};
        Tinctor::Record::DrawLine(at, to, e);
        at = to;
      }
    }
    handOver(step);
  }
}

// The 1000-action film, painted once, as read from its file; with the file's size.
struct Film {
  std::shared_ptr<const app::PaintingFilm> film;
  std::size_t fileBytes = 0;
};

const Film& ThousandActions() {
  static const Film made = [] {
    Tinctor::Tinctor e;
    e.texWidth = e.texHeight = kSide;
    e.pixels.assign(std::size_t(kSide) * kSide * 4, 255);
    app::PaintingFilm film;
    film.width = film.height = kSide;
    film.startCanvas = std::make_shared<const Tinctor::Bytes>(e.pixels);
    PaintActions(e, kActions, [&](std::shared_ptr<Tinctor::UStep> step) {
      e.drawUndoStep = nullptr;
      film.actions.emplace_back().paint = step->recording;
    });
    app::FilmAction& last = film.actions.emplace_back();
    last.kind = app::FilmAction::Kind::Key;
    last.packedCanvas = std::make_shared<const Tinctor::Bytes>(Tinctor::SnapshotCodec::Encode(e.pixels));
    const std::string bytes = app::EncodeFilmWithin(film);
    std::string error;
    auto read = app::DecodeFilm(bytes, error);
    Film out;
    if (read) out.film = std::make_shared<const app::PaintingFilm>(std::move(*read));
    out.fileBytes = bytes.size();
    return out;
  }();
  return made;
}

void BM_TimelapsePlay1000(benchmark::State& state) {
  const Film& f = ThousandActions();
  if (!f.film) {
    state.SkipWithError("the film did not read back");
    return;
  }
  for (auto _ : state) {
    app::FilmPlayer player(f.film);
    player.SeekTo(player.ActionCount());
    engine::Image last = player.Frame();
    benchmark::DoNotOptimize(last.rgba.data());
  }
  state.counters["recording_KB"] = double(f.fileBytes) / 1024.0;
  state.counters["actions"] = double(f.film->actions.size());
  double ops = 0;
  for (const auto& a : f.film->actions) ops += double(a.paint.ops.size());
  state.counters["ops"] = ops;
  state.counters["key_pictures"] = double(f.film->actions.size() - kActions);
}
BENCHMARK(BM_TimelapsePlay1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The export of the first 60 actions of the 1000-action film as an animated WebP (640 px, 15 frames a second):
// the time per frame written, the whole export's time, and the file's size.
void BM_FilmExportPerFrame(benchmark::State& state) {
  const Film& f = ThousandActions();
  if (!f.film) {
    state.SkipWithError("the film did not read back");
    return;
  }
  app::PaintingFilm part = *f.film;
  part.actions.resize(60);
  std::size_t bytes = 0;
  double frames = 0;
  for (auto _ : state) {
    std::string error;
    auto webp = app::FilmExport::Encode(part, error);
    if (!webp) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = webp->size();
    frames += double(part.actions.size() + 1);
  }
  state.counters["frames"] = double(part.actions.size() + 1);
  state.counters["webp_KB"] = double(bytes) / 1024.0;
  state.counters["s_per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FilmExportPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One save through the dialog (the picture composed, the preview, the print copy, both files written, and with
// the film its capture and its file) of a 1000-action painting on the paint screen; all of it on the main thread.
void SaveBench(benchmark::State& state, bool keepFilm) {
  bench::PaintScreen screen(keepFilm ? "save-film" : "save-no-film");
  auto* paint = screen.Get<Tinctor::Tinctor>("Canvas/Paint/PaintPanel");
  auto* undo = screen.Get<Tinctor::PaintUndoManager>("Canvas/Paint/PaintPanel");
  screen.saver().keepFilm = keepFilm;
  PaintActions(*paint, kActions, [&](std::shared_ptr<Tinctor::UStep>) { Tinctor::Record::HandOver(*paint); });
  undo->WaitForSnapshotWrites();
  screen.eng().Frame();
  std::size_t filmBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    screen.RemovePictures();
    state.ResumeTiming();
    screen.Save();
    state.PauseTiming();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(screen.Pictures(), ec))
      if (entry.path().extension() == ".rec") filmBytes = fs::file_size(entry.path(), ec);
    state.ResumeTiming();
  }
  state.counters["steps"] = double(undo->StepCount());
  double ops = 0;
  for (const auto& step : undo->Steps()) ops += double(step->recording.ops.size());
  state.counters["ops"] = ops;
  state.counters["film_KB"] = double(filmBytes) / 1024.0;
}

void BM_SaveWithRecording(benchmark::State& state) { SaveBench(state, true); }
void BM_SaveWithoutRecording(benchmark::State& state) { SaveBench(state, false); }
BENCHMARK(BM_SaveWithoutRecording)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveWithRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
