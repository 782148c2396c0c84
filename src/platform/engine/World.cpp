#include "platform/engine/World.h"

#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Scene.h"
#include "platform/tasks/FailureReport.h"

namespace hopscape {

namespace {
Scheduler* CurrentScheduler() {
  World* world = World::TryCurrent();
  return world ? &world->GetScheduler() : nullptr;
}

void ReportToLog(std::string_view what, const std::exception* error) {
  if (error)
    Log::Exception(*error, what);
  else
    Log::Error(what);
}
}  // namespace

World::World(FrameLoop::RealClock clock) : _loop(clock, _clock, _scheduler) {
  // The task layer below knows no world: tell it where the scheduler in use is, and where its
  // failures go.
  Scheduler::SetMainSource(&CurrentScheduler);
  SetFailureHandler(&ReportToLog);
  Log::BindToCurrentThread();
  const bool first = s_current == nullptr;
  {
    Scope use(*this);
    _scenes = std::make_unique<SceneManager>();
    _loop.AddHook(FramePhase::Update, [this] { RunStartsAndUpdates(); });
    _loop.AddHook(FramePhase::LateUpdate, [this] { RunLateUpdates(); });
    _loop.AddHook(FramePhase::EndOfFrame, [this] { RunEndOfFrame(); });
  }
  if (first) MakeCurrent();
}

World::~World() {
  {
    // Whatever runs while it goes (OnDestroy, abandoned routines) belongs to this world.
    Scope use(*this);
    TearDown();
  }
  if (s_current == this) s_current = nullptr;
}

void World::DestroyObjects() {
  Scope use(*this);
  // Objects first (they may still hand their own materials back), then the assets.
  _scenes->DestroyEverything();
  FreeGraveyard();
  while (!_assets.empty()) {
    auto asset = std::move(_assets.back());
    _assets.pop_back();
    asset.reset();
  }
  FreeGraveyard();
}

void World::TearDown() {
  DestroyObjects();
  _scenes.reset();
  // Systems last, newest first: objects may have used them until the end.
  while (!_systems.empty()) {
    _bySlot[_systems.back().Slot] = nullptr;  // gone for whoever asks while it goes
    _systems.pop_back();
  }
  // Work still waiting can never run now; its coroutines are destroyed while the world stands.
  _scheduler.Clear();
  if (_settings) _settings->Save();
}

void World::ThrowNoWorld() { throw std::logic_error("No engine world exists"); }

Clock& Clock::Main() { return World::Current().GetClock(); }

ListenerList<ActiveSceneChange>& SceneEvents::ActiveSceneChanged() { return World::Current().ActiveSceneChanged(); }

ISettingsStore& World::GetSettings() {
  if (!_settings) {
    Log::Warning("Settings: no settings store installed; using memory, so settings will not be kept");
    _settings = std::make_unique<MemorySettingsStore>();
  }
  return *_settings;
}

void World::DestroyAsset(Object& asset) {
  for (auto& a : _assets) {
    if (a.get() != &asset) continue;
    a->Retire();
    _graveyard.push_back(std::move(a));
    std::erase_if(_assets, [](const auto& x) { return !x; });
    return;
  }
}

// Keeps the id, not the pointer: an object queued twice, or destroyed earlier in the frame, no
// longer resolves and is skipped.
void World::QueueDestroy(Object* object) { _destroyQueue.push_back(object->Id()); }

void World::QueueStart(Component& component) { _startQueue.emplace_back(&component); }

void World::AddUpdaters(Component& c) {
  if (c._update && c._updateSlot < 0) {
    c._updateSlot = static_cast<int>(_updaters.size());
    _updaters.push_back(&c);
  }
  if (c._lateUpdate && c._lateUpdateSlot < 0) {
    c._lateUpdateSlot = static_cast<int>(_lateUpdaters.size());
    _lateUpdaters.push_back(&c);
  }
}

// Nulls the entry instead of erasing it, because RunList may be walking the list and the other
// components' slots must stay valid.
void World::RemoveUpdaters(Component& c) {
  if (c._updateSlot >= 0) {
    _updaters[static_cast<std::size_t>(c._updateSlot)] = nullptr;
    c._updateSlot = -1;
    _updatersDirty = true;
  }
  if (c._lateUpdateSlot >= 0) {
    _lateUpdaters[static_cast<std::size_t>(c._lateUpdateSlot)] = nullptr;
    c._lateUpdateSlot = -1;
    _lateUpdatersDirty = true;
  }
}

std::size_t World::UpdaterCount() const {
  std::size_t n = 0;
  for (auto* c : _updaters) n += c != nullptr;
  for (auto* c : _lateUpdaters) n += c != nullptr;
  return n;
}

// Closes the holes in order and renumbers the slots: [A, null, B] becomes [A, B], with B's slot
// going from 2 to 1.
void World::Compact(std::vector<Component*>& list, bool late) {
  std::size_t out = 0;
  for (auto* c : list) {
    if (!c) continue;
    (late ? c->_lateUpdateSlot : c->_updateSlot) = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
}

void World::RunStartsAndUpdates() {
  // Starts first, including those queued by other Starts.
  for (std::size_t i = 0; i < _startQueue.size(); ++i)
    if (Component* c = _startQueue[i].Get()) c->RunStart();
  _startQueue.clear();
  RunList(_updaters, _updatersDirty, false);
}

void World::RunLateUpdates() { RunList(_lateUpdaters, _lateUpdatersDirty, true); }

void World::RunList(std::vector<Component*>& list, bool& dirty, bool late) {
  // Components that become ready during this phase run from the next frame on.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Also skips a component that an earlier one in this same walk has removed.
    if (!c) continue;
    if (late)
      c->Guarded("LateUpdate", [c] { c->_lateUpdate->LateUpdate(); });
    else
      c->Guarded("Update", [c] { c->_update->Update(); });
  }
  if (dirty) {
    Compact(list, late);
    dirty = false;
  }
}

void World::RunEndOfFrame() {
  for (std::size_t i = 0; i < _destroyQueue.size(); ++i)
    if (Object* o = Object::Resolve(_destroyQueue[i])) Object::DestroyImmediate(o);
  _destroyQueue.clear();
  _scenes->RunPendingOperations();
  FreeGraveyard();
}

void World::FreeGraveyard() {
  // A destructor may destroy more (a renderer its own material), which lands in a fresh list.
  while (!_graveyard.empty()) {
    auto dead = std::move(_graveyard);
    _graveyard.clear();
    dead.clear();
  }
}

template <class F>
void World::ForEachLiveComponent(F&& f) {
  for (Component* c : Object::FindObjectsOfType<Component>())
    if (c->IsActiveAndEnabled()) f(*c);
}

void World::ApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.Guarded("OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); }); });
}

void World::ApplicationFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.Guarded("OnApplicationFocus", [&c, focused] { c.OnApplicationFocus(focused); }); });
}

void World::ApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.Guarded("OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

}  // namespace hopscape
