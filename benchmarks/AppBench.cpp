// The whole app, headless: the start from engine creation to the first frame of the main screen after the
// splash, and a scripted paint session of 1000 actions with its frame times and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "paint/Tinctor.h"
#include "scenes/Scenes.h"

namespace {

const std::string kTools = "Canvas/SubMenus/Tools/";
const std::string kColours = "Canvas/SubMenus/ColorsAndBrushes/AnimationHolder/";
const std::string kStickerButtons = "Canvas/SubMenus/Stickers/AnimationHolder/StickerButtons/Content/";

// The process's peak resident memory so far, in MB (Linux reports ru_maxrss in KiB).
double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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

// The paint screen driven by 1000 seeded actions: fills, brush strokes, brush, shade and palette changes,
// stickers and undo, each through the real input or the button a child would press, with a few frames
// after each. Every frame is timed.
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
  const std::vector<double>& frameMs() const { return frameMs_; }

  void Run(int actions, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < actions; ++i) {
      const int kind = pick(100);
      if (kind < 35) {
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

private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      const auto start = std::chrono::steady_clock::now();
      eng_->Frame();
      frameMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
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
  bool ok_ = false;
};

void BM_PaintSession1000(benchmark::State& state) {
  std::vector<double> frames;
  // The paint engine's chatter is kept in memory rather than written out between the timed frames.
  engine::LogCapture quiet;
  for (auto _ : state) {
    PaintSession session;
    if (!session.ok()) {
      state.SkipWithError("no paint screen");
      return;
    }
    session.Run(1000, 1);
    frames = session.frameMs();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["frame_median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["frame_p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["frame_worst_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_PaintSession1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
