/*
 * Runs the main loop over two scenes: an active one that a switch replaces and a persistent one
 * that outlives it. Run repeats Step, which runs one Frame and may then wait until something is
 * due. A frame goes through clock, events, script, hooks, updates, routines, delayed calls,
 * rendering, end-of-frame routines, destroys and a requested scene switch, in that order. Stopping
 * or destroying something marks it first and removes it later, since its list may be in mid-pass.
 * Routines and delayed calls hold raw owner pointers, so an owner must be forgotten before it is
 * freed.
 */
#include "engine/core/Engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/graphics/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/SceneDump.h"

namespace engine {

namespace {
// Slack for comparing the clock with a due time: summed frame steps can fall a hair short, which
// would delay a call by a frame.
constexpr double kTimeEpsilon = 1e-7;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kNever = std::numeric_limits<double>::infinity();
}

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/colour-meadow";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/colour-meadow";
  return "colour-meadow-data";
}

Engine::Engine(EngineOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)),
      platform_(platform ? std::move(platform) : std::make_unique<Platform>()),
      active_(std::make_unique<Scene>("", this)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", this)) {
  // Without a window the clock moves by a fixed step, so timing does not depend on how fast the
  // machine runs.
  if (options_.headless && options_.fixedDeltaTime <= 0) options_.fixedDeltaTime = 1.0 / 60.0;
  // Waiting between frames would change what a fixed frame time, a frame count or a script mean.
  mayIdle_ = !options_.headless && options_.fixedDeltaTime <= 0 && options_.frames < 0 && options_.scriptFile.empty();
  seed_ = options_.seed ? *options_.seed : platform_->RandomSeed();
  random.seed(static_cast<std::uint32_t>(seed_));
  Log::Info("Engine: random seed " + std::to_string(seed_) + " (--seed repeats it)");
  std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) Log::Error("Application: cannot create the data directory: " + ec.message());
  application.persistentDataPath = dataDir;
  application.temporaryCachePath = dataDir + "/cache";
  std::filesystem::create_directories(application.temporaryCachePath, ec);
  prefs = KeyValueStore(std::filesystem::path(dataDir) / "prefs.json");
  eventSystem_ = std::make_unique<EventSystem>(*this);
  // As a frame hook, event processing comes after the frame's input is taken in and before any
  // Update.
  AddFrameHook([](Engine& e) { e.eventSystem_->Process(); });
}

Engine::~Engine() {
  // Scenes go before the routine lists they reference.
  if (active_) {
    // Marked before the hooks run, so a Destroy call on one of these objects from a hook returns
    // early.
    active_->ForEachObject([](GameObject& g) { g.destroyPending_ = true; });
    for (auto& root : active_->roots_) root->RunDestroyHooks();
  }
  if (persistent_)
    for (auto& root : persistent_->roots_) root->RunDestroyHooks();
  routines_.clear();
  delayed_.clear();
  http_.reset();
  active_.reset();
  persistent_.reset();
}

HttpClient& Engine::http() {
  // Created on first use; Frame and IdleSeconds check for null, so they never create it
  // themselves.
  if (!http_) http_ = std::make_unique<HttpClient>();
  return *http_;
}

GameObject* Engine::Find(std::string_view path) const {
  // The active scene wins when both scenes have an object at the path.
  if (GameObject* g = active_->Find(path)) return g;
  return persistent_->Find(path);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // the whole tree survives
  if (object->scene_ == persistent_.get()) return;
  // Detach hands over ownership, so the tree moves between scenes without being destroyed or
  // rebuilt.
  std::unique_ptr<GameObject> owned = object->scene_->Detach(object);
  if (owned) persistent_->AdoptRoot(std::move(owned));
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // The whole subtree is marked at once, but only its top is queued. The memory stays until
  // FlushDestroys, so pointers held during the frame remain valid.
  object->ForEachInTree([](GameObject& g) { g.destroyPending_ = true; });
  destroyObjects_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.push_back(component);
}

GameObject* Engine::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  // The depth counter leaves activation to the outermost build. An object instantiated inside a
  // template or a scene builder is activated with the finished tree, so hooks do not meet a
  // half-built hierarchy.
  ++buildDepth_;
  GameObject* root = objectTemplate(parent ? *parent->gameObject()->scene() : *active_, parent);
  --buildDepth_;
  if (root && buildDepth_ == 0 && root->activeInHierarchy()) root->Activate();
  return root;
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!sceneManager.Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  // Switches on the spot, whereas a pending load waits for the end of Frame.
  SwitchScene(name);
  return true;
}

Rect Engine::uiArea() {
  // Dropped after a scene build, whose camera may have come after the first question.
  if (!uiArea_) uiArea_ = Camera::MainView(*this).worldRect();
  return *uiArea_;
}

void Engine::SwitchScene(const std::string& name) {
  // Unload: every object of the old scene is disabled and destroyed, children first.
  active_->ForEachObject([](GameObject& g) { g.destroyPending_ = true; });
  // Every tree is deactivated before the first destroy hook runs.
  for (auto& root : active_->roots_)
    if (root->activeInHierarchy()) root->Deactivate();
  for (auto& root : active_->roots_) {
    root->RunDestroyHooks();
    // Must come before the old scene is freed below, because routines and delayed calls still
    // point at its components.
    ForgetTree(*root);
  }
  active_ = std::make_unique<Scene>(name, this);
  sceneSwitched_ = true;
  ++buildDepth_;
  // at() throws for an unknown name, so the scene has to be registered before this point.
  sceneManager.builders_.at(name)(*active_);
  --buildDepth_;
  uiArea_.reset();
  // Walks by index and reads the size anew each time, because activation hooks may add roots and
  // make the vector reallocate.
  for (size_t i = 0; i < active_->roots_.size(); ++i)
    if (active_->roots_[i]->active_) active_->roots_[i]->Activate();
}

void Engine::AdvanceTime() {
  double now = platform_->Now();
  // The flag is cleared as it is read, so a wait affects just the frame that follows it.
  const bool idled = std::exchange(idled_, false) && lastFrameStart_ >= 0;
  if (idled && options_.fixedDeltaTime <= 0) {
    // The loop waited for input with nothing moving: the clock moves on by the whole wait, so timed routines,
    // delayed calls and wake-ups come due, while an animation starting now begins with one frame's step.
    double waited = std::max(0.0, now - lastFrameStart_);
    // After a 3 second wait at timeScale 1, time.time moves on by 3 while deltaTime is 1/60.
    float dt = std::min(static_cast<float>(waited), kFrameSeconds);
    lastFrameStart_ = now;
    time.deltaTime = dt * time.timeScale;
    time.time += waited * time.timeScale;
    time.realtimeSinceStartup += waited;
    ++time.frameCount;
    return;
  }
  float dt;
  if (options_.fixedDeltaTime > 0) {
    dt = static_cast<float>(options_.fixedDeltaTime);
  } else {
    // A negative lastFrameStart_ means no frame has run yet, so there is no difference to measure
    // and one nominal frame is used.
    dt = lastFrameStart_ < 0 ? kFrameSeconds : static_cast<float>(now - lastFrameStart_);
    dt = std::clamp(dt, 0.0f, 0.1f);  // a stalled frame must not make animations jump
  }
  lastFrameStart_ = now;
  time.deltaTime = dt * time.timeScale;
  // Uses the clamped step, so after a stall of 0.5 seconds the game clock moves on by just 0.1 at
  // timeScale 1.
  time.time += time.deltaTime;
  time.realtimeSinceStartup += dt;
  ++time.frameCount;
}

// The earliest request wins. Frame resets the value to infinity, so whoever still needs waking
// must ask again in each frame.
void Engine::WakeIn(double seconds) { wakeIn_ = std::min(wakeIn_, std::max(0.0, seconds)); }

void Engine::RequestFrameForWorker() {
  RequestFrame();
  workerAwaited_ = true;
}

// Tells how long the loop may wait: 0 means the next frame is needed at once, infinity that
// nothing timed is due.
double Engine::IdleSeconds() const {
  // A scene built at the end of the frame has neither started nor been drawn.
  if (script_ || sceneSwitched_ || !sceneManager.pending_.empty() || !input.Quiet() || (http_ && http_->Pending() > 0))
    return 0;
  double seconds = wakeIn_;
  // Routines and delayed calls are due in frame time, which runs at timeScale.
  auto until = [this](double due) {
    // Turns frame time into real seconds: something due in 2 seconds at timeScale 0.5 is 4 seconds
    // away. At timeScale 0 it never comes due.
    return time.timeScale > 0 ? std::max(0.0, (due - time.time) / time.timeScale) : kNever;
  };
  for (const auto& e : routines_) {
    if (e->stopped || e->routine.Done()) continue;
    if (e->owner->destroyPending_ || !e->owner->gameObject()->activeInHierarchy()) continue;  // resumes only once active
    // The other kinds of wait are checked frame by frame and have no due time, so frames must keep
    // coming.
    if (e->routine.Promise().waitKind != WaitKind::Seconds) return 0;
    seconds = std::min(seconds, until(e->resumeAt));
  }
  for (const auto& d : delayed_)
    if (!d.cancelled) seconds = std::min(seconds, until(d.dueAt));
  return seconds;
}

void Engine::Frame() {
  wakeIn_ = kNever;
  workerAwaited_ = false;
  sceneSwitched_ = false;
  AdvanceTime();
  if (!platform_->PumpEvents(*this)) application.Quit();
  uiArea_.reset();  // the window may have changed shape
  if (script_) {
    switch (script_->Step(input, *this, time.deltaTime)) {
      case ScriptPlayer::Status::Running: break;
      case ScriptPlayer::Status::Finished:
        if (options_.headless) application.Quit();
        script_.reset();
        break;
      case ScriptPlayer::Status::Quit:
        application.Quit();
        script_.reset();
        break;
      case ScriptPlayer::Status::Failed:
        Log::Error(script_->error());
        application.exitCode = 2;
        application.Quit();
        script_.reset();
        break;
    }
  }
  input.BeginFrame();
  if (http_) http_->Poll();
  for (auto& hook : frameHooks_) hook(*this);
  RunUpdates();
  RunRoutines(false);
  RunDelayedCalls();
  platform_->Render(*this);
  RunRoutines(true);
  FlushDestroys();
  // The switch waits until the passes over the old scene are finished and its destroys are
  // flushed. The request is cleared first, so one made while the new scene is built is kept for
  // the next frame.
  if (!sceneManager.pending_.empty()) {
    std::string name = std::exchange(sceneManager.pending_, {});
    SwitchScene(name);
  }
  if (prefs.dirty()) prefs.Save();
}

void Engine::RunUpdates() {
  // The list is a snapshot with persistent objects first. Components added during this pass wait
  // for the next frame.
  std::vector<Component*> list;
  for (const auto& root : persistent_->roots_) CollectUpdated(*root, list);
  for (const auto& root : active_->roots_) CollectUpdated(*root, list);
  // Destroys are deferred, so the pointers stay valid for this frame.
  for (Component* c : list)
    if (!c->started_ && c->isActiveAndEnabled()) {
      // Set before the call, so Start cannot run twice. Every Start in the list runs before the
      // first Update.
      c->started_ = true;
      c->Start();
    }
  // Checked again here, because a Start or an earlier Update may have disabled or destroyed the
  // component.
  for (Component* c : list)
    if (c->started_ && c->takesUpdate_ && c->isActiveAndEnabled()) c->Update();
}

void Engine::CollectUpdated(GameObject& g, std::vector<Component*>& list) {
  // Below an inactive object nothing is active in the hierarchy.
  if (!g.active_) return;
  if (!g.destroyPending_)
    for (auto& c : g.components_)
      if (c->enabled_ && !c->destroyPending_ && c->awoken_ && (c->takesUpdate_ || !c->started_))
        list.push_back(c.get());
  for (const auto& child : g.children_) CollectUpdated(*child, list);
}

void Engine::StartRoutine(Component* owner, const std::string& name, Routine routine) {
  if (!routine.Valid()) return;
  // Allocated separately so that its address holds: a running routine may start another and make
  // the vector grow.
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->name = name;
  entry->routine = std::move(routine);
  routines_.push_back(std::move(entry));
}

void Engine::StopRoutines(Component* owner, const std::string* name) {
  // Only marked, because a routine may stop itself or others while RunRoutines is walking the
  // list.
  for (auto& e : routines_)
    if (e->owner == owner && (!name || e->name == *name)) e->stopped = true;
}

bool Engine::IsRoutineRunning(const Component* owner, const std::string& name) const {
  for (const auto& e : routines_)
    if (e->owner == owner && e->name == name && !e->stopped && !e->routine.Done()) return true;
  return false;
}

void Engine::ResumeRoutine(RoutineEntry& e) {
  // While this is set, the clean-up passes leave the entry alone, so a routine is not erased while
  // it is executing.
  e.running = true;
  e.routine.Resume();
  e.running = false;
  if (!e.routine.Done() && e.routine.Promise().waitKind == WaitKind::Seconds)
    e.resumeAt = time.time + e.routine.Promise().waitSeconds;
}

// Called twice a frame: before rendering for most waits, and after it for those that asked for the
// end of the frame.
void Engine::RunRoutines(bool endOfFrame) {
  // Only routines that existed when the phase began run in it; those started now wait for the next one.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.routine.Done()) continue;
    // An inactive object holds its routines back, but a disabled component does not. A timed wait
    // keeps its due time, so if that passes meanwhile the routine resumes in the first pass after
    // reactivation.
    if (e.owner->destroyPending_ || !e.owner->gameObject()->activeInHierarchy()) continue;
    auto& p = e.routine.Promise();
    bool due = false;
    switch (p.waitKind) {
      case WaitKind::NextFrame: due = !endOfFrame; break;
      case WaitKind::EndOfFrame: due = endOfFrame; break;
      case WaitKind::Seconds: due = !endOfFrame && time.time + kTimeEpsilon >= e.resumeAt; break;
      case WaitKind::Until: due = !endOfFrame && (!p.until || p.until()); break;
    }
    if (due) ResumeRoutine(e);
  }
  std::erase_if(routines_, [](const auto& e) { return !e->running && (e->stopped || e->routine.Done()); });
}

void Engine::AddDelayedCall(Component* owner, const std::string& name, float delay, float repeat,
                            std::function<void()> fn) {
  // A negative delay counts as 0. The due time is in frame time, so it stretches with timeScale.
  delayed_.push_back({owner, name, time.time + std::max(0.0f, delay), repeat, std::move(fn)});
}

void Engine::CancelDelayedCalls(Component* owner, const std::string* name) {
  for (auto& d : delayed_)
    if (d.owner == owner && (!name || d.name == *name)) d.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
  for (const auto& d : delayed_)
    if (d.owner == owner && d.name == name && !d.cancelled) return true;
  return false;
}

void Engine::RunDelayedCalls() {
  // Calls added during the pass lie beyond this count and wait for the next frame, even with a
  // delay of 0.
  size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled || time.time + kTimeEpsilon < delayed_[i].dueAt) continue;
    // Unlike a routine, a delayed call still fires while its owner's object is inactive.
    if (delayed_[i].owner->destroyPending_) {
      delayed_[i].cancelled = true;
      continue;
    }
    auto fn = delayed_[i].fn;  // the call may add to the list
    // The next time is counted from the due time, not from now, so lateness does not add up: due
    // at 1.0 and run at 1.02 with a rate of 0.5, it is next due at 1.5. A rate of 0 still moves it
    // on by 1e-4.
    if (delayed_[i].repeat >= 0)
      delayed_[i].dueAt += std::max(delayed_[i].repeat, 1e-4f);
    else
      delayed_[i].cancelled = true;
    // Runs after the entry is settled, so the call may cancel its own repetition.
    fn();
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

void Engine::ForgetComponent(Component* component) {
  for (auto& e : routines_)
    if (e->owner == component) e->stopped = true;
  for (auto& d : delayed_)
    if (d.owner == component) d.cancelled = true;
}

// Drops what the engine and the event system hold on a tree; needed before the tree is freed.
void Engine::ForgetTree(GameObject& object) {
  object.ForEachInTree([this](GameObject& g) {
    for (auto& c : g.components_) ForgetComponent(c.get());
    eventSystem_->Forget(g);
  });
}

void Engine::FlushDestroys() {
  // Repeats because the hooks may destroy more things; those go in the same flush.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto components = std::exchange(destroyComponents_, {});
    for (Component* c : components) {
      GameObject* owner = c->gameObject_;
      if (owner->destroyPending_) continue;  // its object goes below
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      // A component that never awoke gets no OnDestroy.
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
      ForgetComponent(c);
      std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::exchange(destroyObjects_, {});
    // A destroyed object takes its subtree with it; entries inside another destroyed tree are skipped.
    std::vector<GameObject*> tops;
    for (GameObject* g : objects) {
      bool inside = false;
      for (GameObject* p = g->parent_; p; p = p->parent_)
        if (p->destroyPending_) inside = true;
      // If a child and its parent were both queued, freeing the parent frees the child too, so the
      // child's own entry must not be used afterwards.
      if (!inside) tops.push_back(g);
    }
    for (GameObject* g : tops) {
      if (g->activeInHierarchy()) g->Deactivate();
      g->RunDestroyHooks();
      ForgetTree(*g);
    }
    // Freed only after the hooks of every tree have run, so a hook can still reach objects of
    // another tree destroyed in this flush.
    for (GameObject* g : tops) g->scene_->Detach(g);  // frees the tree
  }
  std::erase_if(routines_, [](const auto& e) { return !e->running && (e->stopped || e->routine.Done()); });
}

bool Engine::LoadScript() {
  if (options_.scriptFile.empty()) return true;
  const std::string& file = options_.scriptFile;
  std::error_code ec;
  // Checked separately because open() succeeds on a folder for reading and only read() would fail.
  if (std::filesystem::is_directory(file, ec)) {
    Log::Error("script: cannot read " + file + ": it is a folder, not a script file");
    return false;
  }
  // A pipe is fine (--script <(...)); only a folder or an unreadable file is refused.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error("script: cannot read " + file + ": " + std::strerror(errno));
    return false;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close() may overwrite errno.
      int readError = errno;
      ::close(fd);
      Log::Error("script: cannot read " + file + ": " + std::strerror(readError));
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  std::string error;
  auto commands = ParseScript(text, error);
  if (!commands) {
    Log::Error(error);
    return false;
  }
  SetScript(std::move(*commands));
  return true;
}

void Engine::SetScript(std::vector<ScriptCommand> commands) {
  script_ = std::make_unique<ScriptPlayer>(std::move(commands));
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  auto notify = [paused](Scene& scene) {
    scene.ForEachObject([paused](GameObject& g) {
      for (auto& c : g.components_)
        if (c->awoken_ && !c->destroyPending_) c->OnApplicationPause(paused);
    });
  };
  notify(*persistent_);
  notify(*active_);
  // Saved now, since the save in Frame would have to wait for another frame.
  if (paused && prefs.dirty()) prefs.Save();
}

bool Engine::Step() {
  if (application.quitRequested()) return false;
  Frame();
  // The limit is tested after the frame, so a limit of 0 still runs one.
  if (options_.frames >= 0 && time.frameCount >= options_.frames) application.Quit();
  if (application.quitRequested()) return false;
  // A frame of fixed length takes no time on the clock unless held; a worker on another thread needs that time.
  if (workerAwaited_ && options_.fixedDeltaTime > 0 && !HostPacesFrames()) {
    // With a step of 16.7 ms and a frame that took 5 ms, this sleeps for about 11.7 ms.
    const double left = lastFrameStart_ + options_.fixedDeltaTime - platform_->Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  // Nothing needs the next frame soon: wait for input (or the next timed thing) instead of running frames
  // that would look the same.
  if (mayIdle_) {
    double idle = IdleSeconds();
    // Takes an absolute time on the platform's clock. The result tells the next AdvanceTime to
    // count the whole wait.
    if (idle > kFrameSeconds) idled_ = platform_->WaitForInput(*this, lastFrameStart_ + idle);
  }
  return true;
}

int Engine::Finish() {
  // Catches changes made after the last frame's own save.
  if (prefs.dirty()) prefs.Save();
  prefs.ReportFailedSaves();
  return application.exitCode;
}

int Engine::Run() {
  while (Step()) {
  }
  return Finish();
}

// Empty when the path finds nothing; otherwise the platform works out the position.
std::optional<Vector2> Engine::ScreenCentreOf(const std::string& path) {
  GameObject* g = Find(path);
  if (!g) return std::nullopt;
  return platform_->ScreenCentreOf(*this, *g);
}

bool Engine::PressButton(const std::string& path) {
  GameObject* g = Find(path);
  return g && platform_->PressButton(*this, *g);
}

bool Engine::IsActive(const std::string& path) {
  GameObject* g = Find(path);
  return g && g->activeInHierarchy();
}

bool Engine::Screenshot(const std::string& file) { return platform_->SaveScreenshot(*this, file); }

bool Engine::Dump(const std::string& file) { return WriteSceneDump(*this, file); }

}  // namespace engine
