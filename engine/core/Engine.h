#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Script.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

namespace engine {

class EventSystem;

struct EngineOptions {
  std::string scene{};  // empty: the first registered start scene
  bool headless = false;
  int width = 1280;
  int height = 720;
  double fixedDeltaTime = 0;  // 0: real frame time (headless defaults to 1/60)
  long frames = -1;           // quit after this many frames; -1 never
  std::string scriptFile{};
  std::string dataDir{};        // empty: $XDG_DATA_HOME/colour-meadow or ~/.local/share/colour-meadow
  std::string settingsFile{};
  // Seed of the app's random choices; nothing: a fresh one from the operating system at every start.
  std::optional<std::uint64_t> seed{};
  bool verbose = false;  // information lines reach the terminal too, not only the log file
  // --import-photo: turn this photo into a page of pageLevel, keep it in the data folder and exit.
  std::string importPhoto{};
  std::string pageLevel = "easy";  // "easy", "medium" or "detailed"
  bool help = false;     // --help: print the usage and run nothing
};

// The running app: frame loop, scenes, time, input, routines and the process services.
// Frame order: input, Update, timed routines, delayed calls, render, end-of-frame routines,
// deferred destroys, pending scene load.
class Engine : private ScriptHost {
public:
  explicit Engine(EngineOptions options, std::unique_ptr<Platform> platform = nullptr);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  // The seed the app's random source started from: the one given, else the platform's fresh one.
  std::uint64_t seed() const { return seed_; }
  Time time;
  Input input;
  SceneManager sceneManager;
  Application application;
  KeyValueStore prefs;
  std::mt19937 random;

  Platform& platform() { return *platform_; }
  // The app's one download client, started on first use; its results are delivered each frame.
  HttpClient& http();
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // Finds by path in the active scene, then among the objects that survive scene loads.
  GameObject* Find(std::string_view path) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  // Keeps a root object (and its tree) across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Destroys at the end of the frame: OnDisable, then OnDestroy children first.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Builds a tree from a template under parent (or as a root of the active scene).
  GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

  // The world rectangle that the main camera shows on the current screen; anchored root objects refer to it.
  // Worked out once a frame and again after a scene load.
  Rect uiArea();

  // Builds the named scene now, replacing the active one. Returns false (logged) for an unknown name.
  bool LoadSceneNow(const std::string& name);

  // Asks for the next frame at the frame rate even without input: something on screen moves. A component
  // that animates calls it from each Update for as long as it does.
  void RequestFrame() { WakeIn(0); }
  // Asks for a frame no later than this many seconds from the start of this frame, even without input (a
  // countdown that ends, a save that falls due). Asked again in each Update for as long as it is needed.
  void WakeIn(double seconds);
  // Asks for the next frame, as RequestFrame does, while a worker thread makes something this screen is to
  // show. A run on a fixed frame time (headless, a script, --fixed-dt) then lets that frame last its frame time
  // on the clock too (Step), so that its frames do not outrun the worker: a script's "wait 2" gives the worker
  // the two seconds a window would. Asked again in each Update for as long as the worker is awaited.
  void RequestFrameForWorker();
  // Seconds from the start of this frame until the next frame is needed when no input comes: 0 while anything
  // goes on (a frame asked for, input under way or held, a routine that resumes every frame, a download, a
  // scene loaded or to load, a script), else the nearest timed routine, delayed call or wake-up; infinity when nothing
  // waits at all.
  double IdleSeconds() const;

  // Runs one frame.
  void Frame();
  // Runs a frame unless a quit was asked for; false once the app should stop (quit, or the frame count of
  // the options reached). In a window that runs on real time (no fixed frame time, frame count or script),
  // when nothing needs a frame soon the platform then waits for input until the next frame is due.
  bool Step();
  // Saves what is left to save after the last frame; returns the exit code.
  int Finish();
  // Runs frames until quit; returns the exit code.
  int Run();
  // Loads the script file of the options; returns false (logged) when it is no readable file or does not parse.
  bool LoadScript();
  // Replaces the platform before the first frame: the app opens its window only once the command line
  // has proved good.
  void SetPlatform(std::unique_ptr<Platform> platform) { platform_ = std::move(platform); }
  void SetScript(std::vector<ScriptCommand> commands);
  void SetPaused(bool paused);

  // Sends pointer events to UI elements; it runs as the first frame hook.
  EventSystem& eventSystem() { return *eventSystem_; }

  // Systems that run after input and before Update (the UI event system).
  void AddFrameHook(std::function<void(Engine&)> hook) { frameHooks_.push_back(std::move(hook)); }

  // While a scene or template is being built, Awake and OnEnable wait until the tree is complete.
  bool lifecycleSuspended() const { return buildDepth_ > 0; }

  // Routine and delayed-call bookkeeping used by Component.
  void StartRoutine(Component* owner, const std::string& name, Routine routine);
  void StopRoutines(Component* owner, const std::string* name);
  bool IsRoutineRunning(const Component* owner, const std::string& name) const;
  void AddDelayedCall(Component* owner, const std::string& name, float delay, float repeat, std::function<void()> fn);
  void CancelDelayedCalls(Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

private:
  std::uint64_t seed_ = 0;
  struct RoutineEntry {
    Component* owner;
    std::string name;
    Routine routine;
    double resumeAt = 0;
    bool stopped = false;
    bool running = false;
  };
  struct DelayedCall {
    Component* owner;
    std::string name;
    double dueAt;
    float repeat;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  void RunUpdates();
  void RunRoutines(bool endOfFrame);
  void RunDelayedCalls();
  void ResumeRoutine(RoutineEntry& entry);
  void FlushDestroys();
  void ForgetComponent(Component* component);
  void ForgetTree(GameObject& object);
  // Appends the components of g's active subtree that have yet to start or take Update, parents first.
  static void CollectUpdated(GameObject& g, std::vector<Component*>& list);
  void SwitchScene(const std::string& name);
  void AdvanceTime();

  std::optional<Vector2> ScreenCentreOf(const std::string& path) override;
  bool PressButton(const std::string& path) override;
  bool IsActive(const std::string& path) override;
  bool Screenshot(const std::string& file) override;
  bool Dump(const std::string& file) override;

  EngineOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<DelayedCall> delayed_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<HttpClient> http_;
  double lastFrameStart_ = -1;
  // Seconds (from the frame's start) within which a component asked for a frame; reset every frame.
  double wakeIn_ = std::numeric_limits<double>::infinity();
  // A component awaits a worker's result (RequestFrameForWorker); reset every frame.
  bool workerAwaited_ = false;
  // Frames may wait for input between them: a window on real time.
  bool mayIdle_ = false;
  // The platform waited for input after the last frame.
  bool idled_ = false;
  bool sceneSwitched_ = false;  // in this frame
  std::optional<Rect> uiArea_;
  bool paused_ = false;
  int buildDepth_ = 0;
  std::vector<std::function<void(Engine&)>> frameHooks_;
  std::unique_ptr<EventSystem> eventSystem_;
};

// Returns the default persistent data directory: $XDG_DATA_HOME/colour-meadow, else ~/.local/share/colour-meadow.
std::string DefaultDataDir();

}  // namespace engine
