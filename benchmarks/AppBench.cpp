// The whole app, headless: the start from engine creation to the first frame of the main screen after the
// splash; the paint screen's memory after its start, after a session of 1000 actions and with 120 placed
// stickers, each measured in a fresh process; the bytes the autosave writes in 1000 actions; and how the frame
// grows over 3000 actions and over paintings of N actions with and without stickers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <functional>
#include <optional>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "scenes/Scenes.h"
#include "screen/PaintingAutosave.h"
#include "screen/StickersController.h"

namespace {

const std::string kTools = "Canvas/SubMenus/Tools/";
const std::string kColours = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/";
const std::string kStickerButtons = "Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/";

void BM_AppStartToMainScreen(benchmark::State& state) {
  long splashFrames = 0;
  for (auto _ : state) {
    engine::EngineOptions options = bench::HeadlessOptions();
    options.scene = "Splash";
    options.fixedDeltaTime = 1.0 / 60;
    GlobalVariables::gameMode.clear();
    GlobalVariables::selectedTexture = nullptr;
    engine::Engine eng(options, engine::SdlPlatform::Create(options));
    scenes::RegisterScenes(eng);
    if (!eng.LoadSceneNow("Splash")) {
      state.SkipWithError("no Splash scene");
      return;
    }
    long frames = 0;
    while (eng.activeScene().name() != "MainScene" && frames < 3000) {
      eng.Frame();
      ++frames;
    }
    if (eng.activeScene().name() != "MainScene") {
      state.SkipWithError("the splash never reached the main screen");
      return;
    }
    eng.Frame();  // the main screen's first frame
    splashFrames = frames;
  }
  state.counters["splash_frames"] = static_cast<double>(splashFrames);
}
BENCHMARK(BM_AppStartToMainScreen)->Unit(benchmark::kMillisecond);

// The paint screen driven by seeded actions: fills, brush strokes, brush, shade and palette changes, stickers
// and undo, each through the real input or the button a child would press, with a few frames after each.
// Every frame is timed, and the frames of each action are told apart.
class PaintSession {
public:
  PaintSession() {
    engine::EngineOptions options = bench::HeadlessOptions();
    options.scene = "Gameplay";
    options.fixedDeltaTime = 1.0 / 60;
    GlobalVariables::gameMode = "Mandala";
    GlobalVariables::selectedTexture = nullptr;
    eng_ = std::make_unique<engine::Engine>(options, engine::SdlPlatform::Create(options));
    scenes::RegisterScenes(*eng_);
    ok_ = eng_->LoadSceneNow("Gameplay");
    panel_ = ok_ ? eng_->Find("Canvas/Paint/PaintPanel") : nullptr;
    paint_ = panel_ ? panel_->GetComponent<Tinctor::Tinctor>() : nullptr;
    ok_ = paint_ != nullptr;
    if (ok_) Frames(2);
  }
  bool ok() const { return ok_; }
  engine::Engine& eng() { return *eng_; }
  const std::vector<double>& frameMs() const { return frameMs_; }
  // The index in frameMs of the first frame of each action.
  const std::vector<std::size_t>& actionStarts() const { return actionStarts_; }
  // Called after every frame.
  std::function<void()> afterFrame;
  // The stickers on the canvas; 0 without a sticker holder.
  double ShownStickers() {
    engine::GameObject* holder = eng_->Find("Canvas/Paint/PaintPanel/StickersHolder");
    auto* stickers = holder ? holder->GetComponent<StickersController>() : nullptr;
    return stickers ? static_cast<double>(stickers->ShownStickers()) : 0;
  }

  // Without stickers, the actions that would place one fill instead.
  void Run(int actions, std::uint32_t seed, bool withStickers = true) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < actions; ++i) {
      actionStarts_.push_back(frameMs_.size());
      const int kind = pick(100);
      if (kind < 35 || (kind >= 80 && kind < 88 && !withStickers)) {
        Tool("Fill");
        Tap(CanvasPoint(random));
      } else if (kind < 60) {
        Tool("Brush");
        Stroke(CanvasPoint(random), CanvasPoint(random), 4 + pick(12));
      } else if (kind < 68) {
        Press(kColours + "Shades/Shade" + std::to_string(3 * pick(4)));
      } else if (kind < 73) {
        Press(kColours + "Palettes/Strip/Palette" + std::to_string(pick(4)));
      } else if (kind < 80) {
        Tool("Brush");
        Press(kColours + "Brushes/BrushFamily" + std::to_string(pick(10)));
      } else if (kind < 88) {
        Tool("Stickers");
        Press(kStickerButtons + "Sticker" + std::to_string(pick(10)));
      } else {
        Press("Canvas/UI/AnimationHolder/Undo");
      }
      Frames(1 + pick(3));
    }
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      const auto start = std::chrono::steady_clock::now();
      eng_->Frame();
      frameMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (afterFrame) afterFrame();
    }
  }
  void Press(const std::string& path) {
    engine::GameObject* g = eng_->Find(path);
    if (auto* b = g ? g->GetComponent<engine::Button>() : nullptr) b->Press();
    Frames(1);
  }
  void Tool(const std::string& name) {
    if (tool_ == name) return;
    tool_ = name;
    Press(kTools + name);
  }

private:
  engine::Vector2 CanvasPoint(std::mt19937& random) const {
    std::uniform_real_distribution<float> unit(0.05f, 0.95f);
    const engine::Rect r = panel_->rectTransform()->rect();
    const engine::Vector3 local{r.x + unit(random) * r.width, r.y + unit(random) * r.height, 0};
    return engine::Camera::MainView(*eng_).WorldToScreenPoint(panel_->transform()->TransformPoint(local)).xy();
  }
  void Tap(engine::Vector2 at) {
    eng_->input.QueuePointerDown(at);
    Frames(1);
    eng_->input.QueuePointerUp(at);
  }
  void Stroke(engine::Vector2 from, engine::Vector2 to, int moves) {
    eng_->input.QueuePointerDown(from);
    Frames(5);  // past the short wait before a brush paints
    for (int m = 1; m <= moves; ++m) {
      const float t = static_cast<float>(m) / static_cast<float>(moves);
      eng_->input.QueuePointerMove(from + (to - from) * t);
      Frames(1);
    }
    eng_->input.QueuePointerUp(to);
  }

  std::unique_ptr<engine::Engine> eng_;
  engine::GameObject* panel_ = nullptr;
  Tinctor::Tinctor* paint_ = nullptr;
  std::string tool_ = "Fill";
  std::vector<double> frameMs_;
  std::vector<std::size_t> actionStarts_;
  bool ok_ = false;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The frames of actions [first, last) of a session.
std::vector<double> FramesOfActions(const PaintSession& session, std::size_t first, std::size_t last) {
  const auto& starts = session.actionStarts();
  const std::size_t from = starts[first], to = last < starts.size() ? starts[last] : session.frameMs().size();
  return {session.frameMs().begin() + static_cast<std::ptrdiff_t>(from),
          session.frameMs().begin() + static_cast<std::ptrdiff_t>(to)};
}

void ReportFigures(benchmark::State& state, const std::string& measure) {
  std::optional<bench::Figures> figures;
  for (auto _ : state) figures = bench::MeasureInFreshProcess(measure);
  if (!figures) {
    state.SkipWithError(("the fresh process measuring " + measure + " failed").c_str());
    return;
  }
  for (const auto& [key, value] : *figures) state.counters[key] = value;
}

// The paint screen just after its start, with nothing painted yet.
const bench::RegisterFreshProcessMeasure kPaintScreenStart("PaintScreenStart", [] {
  engine::LogCapture quiet;
  PaintSession session;
  if (!session.ok()) return bench::Figures{};
  session.Frames(10);
  return bench::Figures{{"rss_MB", bench::StatusMB("VmRSS")}, {"peak_rss_MB", bench::StatusMB("VmHWM")}};
});

void BM_PaintScreenStart(benchmark::State& state) { ReportFigures(state, "PaintScreenStart"); }
BENCHMARK(BM_PaintScreenStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1000 seeded actions; the paint engine's chatter is kept in memory rather than written out between the frames.
const bench::RegisterFreshProcessMeasure kPaintSession1000("PaintSession1000", [] {
  engine::LogCapture quiet;
  PaintSession session;
  if (!session.ok()) return bench::Figures{};
  session.Run(1000, 1);
  std::vector<double> frames = session.frameMs();
  std::sort(frames.begin(), frames.end());
  return bench::Figures{{"frames", static_cast<double>(frames.size())},
                        {"frame_median_ms", frames[frames.size() / 2]},
                        {"frame_p99_ms", frames[frames.size() * 99 / 100]},
                        {"frame_worst_ms", frames.back()},
                        {"rss_MB", bench::StatusMB("VmRSS")},
                        {"peak_rss_MB", bench::StatusMB("VmHWM")}};
});

void BM_PaintSession1000(benchmark::State& state) { ReportFigures(state, "PaintSession1000"); }
BENCHMARK(BM_PaintSession1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 120 stickers of ten kinds placed one after another; the memory they add and the frames that place them.
const bench::RegisterFreshProcessMeasure kStickersPlaced120("StickersPlaced120", [] {
  engine::LogCapture quiet;
  PaintSession session;
  if (!session.ok()) return bench::Figures{};
  session.Tool("Stickers");
  session.Frames(10);
  const double before = bench::StatusMB("VmRSS");
  double worst = 0;
  for (int i = 0; i < 120; ++i) {
    const std::size_t first = session.frameMs().size();
    session.Press(kStickerButtons + "Sticker" + std::to_string(i % 10));
    session.Frames(2);
    for (std::size_t f = first; f < session.frameMs().size(); ++f) worst = std::max(worst, session.frameMs()[f]);
  }
  session.Frames(10);
  return bench::Figures{{"added_MB", bench::StatusMB("VmRSS") - before},
                        {"frame_worst_ms", worst},
                        {"stickers", session.ShownStickers()}};
});

void BM_StickersPlaced120(benchmark::State& state) { ReportFigures(state, "StickersPlaced120"); }
BENCHMARK(BM_StickersPlaced120)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes the autosave writes in 1000 actions, and what a kill at the worst frame would have lost: the
// changes not yet handed to the writer, and how long ago the oldest of them was made (frame time).
void BM_AutosaveBytes1000(benchmark::State& state) {
  engine::LogCapture quiet;
  int maxLost = 0;
  double maxLostSeconds = 0, writtenMB = 0;
  for (auto _ : state) {
    PaintSession session;
    auto* autosave = session.ok() ? session.eng().Find("PaintingAutosave") : nullptr;
    auto* saver = autosave ? autosave->GetComponent<PaintingAutosave>() : nullptr;
    if (!saver) {
      state.SkipWithError("no paint screen with an autosave");
      return;
    }
    const std::uint64_t bytesBefore = app::AutosaveFile::BytesWritten();
    double oldestUnsaved = -1;
    session.afterFrame = [&] {
      const int lost = saver->unsavedActions();
      const double now = session.eng().time.time;
      if (lost == 0) oldestUnsaved = -1;
      else if (oldestUnsaved < 0) oldestUnsaved = now;
      maxLost = std::max(maxLost, lost);
      if (oldestUnsaved >= 0) maxLostSeconds = std::max(maxLostSeconds, now - oldestUnsaved);
    };
    session.Run(1000, 1);
    saver->Flush();
    writtenMB = static_cast<double>(app::AutosaveFile::BytesWritten() - bytesBefore) / 1e6;
  }
  state.counters["written_MB"] = writtenMB;
  state.counters["max_lost_actions"] = maxLost;
  state.counters["max_lost_seconds"] = maxLostSeconds;
}
BENCHMARK(BM_AutosaveBytes1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 3000 actions with the stickers left on the canvas: the frame median of the last 100 actions against that of
// the first 100.
void BM_SessionGrowth3000(benchmark::State& state) {
  engine::LogCapture quiet;
  double first = 0, last = 0, shown = 0;
  for (auto _ : state) {
    PaintSession session;
    if (!session.ok()) {
      state.SkipWithError("no paint screen");
      return;
    }
    session.Run(3000, 2);
    first = Median(FramesOfActions(session, 0, 100));
    last = Median(FramesOfActions(session, 2900, 3000));
    shown = session.ShownStickers();
  }
  state.counters["first_median_ms"] = first;
  state.counters["last_median_ms"] = last;
  state.counters["last_first_median_ratio"] = first > 0 ? last / first : 0;
  state.counters["stickers"] = shown;
}
BENCHMARK(BM_SessionGrowth3000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A painting of N actions, with stickers (1) or without (0): the frame median of its last 50 actions, so the
// rows of one run show how the frame grows with the length of a painting.
void BM_PaintingOfActions(benchmark::State& state) {
  engine::LogCapture quiet;
  const int actions = static_cast<int>(state.range(0));
  double last = 0, undoMs = 0;
  for (auto _ : state) {
    PaintSession session;
    if (!session.ok()) {
      state.SkipWithError("no paint screen");
      return;
    }
    session.Run(actions, 3, state.range(1) != 0);
    last = Median(FramesOfActions(session, static_cast<std::size_t>(actions - 50), static_cast<std::size_t>(actions)));
    // One undo at the end, through its button: the frame that takes the newest action back.
    const std::size_t before = session.frameMs().size();
    session.Press("Canvas/UI/AnimationHolder/Undo");
    undoMs = session.frameMs()[before];
  }
  state.counters["last50_median_ms"] = last;
  state.counters["undo_frame_ms"] = undoMs;
}
BENCHMARK(BM_PaintingOfActions)
    ->ArgsProduct({{100, 400}, {0, 1}})
    ->ArgNames({"actions", "stickers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
