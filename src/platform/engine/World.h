#pragma once
// World: the running engine, and the one context everything per-engine lives in. It owns the
// clock, the scheduler, the frame loop, the scenes, the loaded assets, the settings store, the
// scene notifications, the scene singletons' slots and its systems (tweens, UI, physics...); it
// runs the components' Start, Update and LateUpdate and performs deferred destruction at the end
// of each frame.
//
// Several worlds may live side by side. World::Current() is the one process-wide pointer: the
// world running a frame, else the one made current (a world made while none is current becomes
// current; one made beside another leaves it alone). The static accessors of the engine
// (Clock::Main(), Scheduler::Main(), Settings::Store()...) reach the current world's own.

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SettingsStore.h"
#include "platform/tasks/Scheduler.h"

namespace hopscape {

class Component;

/// A subsystem that lives as long as its world (the tween engine, physics): built on first
/// request with `T(World&)`, destroyed with the world after the scenes.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
};

class World {
 public:
  explicit World(FrameLoop::RealClock clock = FrameLoop::RealClock::Virtual);
  /// Destroys every scene object and asset (their callbacks run), drops the waiting work, saves
  /// and closes the settings store.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world in use; raises std::logic_error when there is none.
  static World& Current() {
    if (!s_current) ThrowNoWorld();
    return *s_current;
  }
  static World* TryCurrent() { return s_current; }
  /// Makes this the world in use until another is made current (or this one goes).
  void MakeCurrent() { s_current = this; }

  /// Makes a world current for its life, then restores the one current before.
  class Scope {
   public:
    explicit Scope(World& world) : _previous(s_current) { s_current = &world; }
    ~Scope() { s_current = _previous; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* _previous;
  };

  FrameLoop& Loop() { return _loop; }
  SceneManager& Scenes() { return *_scenes; }
  Clock& GetClock() { return _clock; }
  Scheduler& GetScheduler() { return _scheduler; }

  /// The installed settings store. When none was installed, an in-memory one (made on first use,
  /// with a warning that settings will not be kept), so the game always has a store.
  ISettingsStore& GetSettings();
  /// Makes `store` this world's store and returns the previous one (null when there was none).
  /// Installing null drops back to a fresh in-memory store at the next GetSettings().
  std::unique_ptr<ISettingsStore> InstallSettings(std::unique_ptr<ISettingsStore> store) {
    return std::exchange(_settings, std::move(store));
  }

  /// Raised by the scene manager with the old and the new active scene.
  ListenerList<ActiveSceneChange>& ActiveSceneChanged() { return _activeSceneChanged; }

  /// The slot of this world's one live T (see SceneSingleton); empty until claimed.
  template <class T>
  Ref<Object>& SingletonSlot() {
    const std::size_t slot = TypeSlot<SingletonTag, T>();
    if (slot >= _singletons.size()) _singletons.resize(slot + 1);
    return _singletons[slot];
  }

  /// One frame, with this world current for its length.
  void RunFrame() {
    Scope use(*this);
    _loop.RunFrame();
  }
  void RunFrame(double realDelta) {
    Scope use(*this);
    _loop.RunFrame(realDelta);
  }
  void RunFrames(int count) {
    Scope use(*this);
    _loop.RunFrames(count);
  }

  /// The world's instance of the subsystem T, built on first request.
  template <class T>
  T& GetSystem() {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    // Looked up by a number each system type draws once: comparing type names costs string
    // compares, and cameras, screens and physics are asked for many times a frame.
    const std::size_t slot = TypeSlot<SystemTag, T>();
    if (slot < _bySlot.size() && _bySlot[slot] != nullptr) return static_cast<T&>(*_bySlot[slot]);
    Scope use(*this);  // what the system makes as it starts belongs to this world
    auto owned = std::make_unique<T>(*this);
    T& system = *owned;
    if (slot >= _bySlot.size()) _bySlot.resize(slot + 1, nullptr);
    _bySlot[slot] = &system;
    _systems.push_back({slot, std::move(owned)});
    return system;
  }
  /// The world's instance of T if it has been made (and is not gone), else null; never builds
  /// one, so it is safe while the world tears down.
  template <class T>
  T* Find() const {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    const std::size_t slot = TypeSlot<SystemTag, T>();
    return slot < _bySlot.size() ? static_cast<T*>(_bySlot[slot]) : nullptr;
  }

  /// Takes ownership of an asset (a material, a render texture) until it is destroyed.
  template <class T>
  T& AddAsset(std::unique_ptr<T> asset) {
    T& ref = *asset;
    _assets.push_back(std::move(asset));
    return ref;
  }
  /// Deletes an asset this world owns.
  void DestroyAsset(Object& asset);

  /// Destroys every scene object and asset now (their callbacks run); the systems, the waiting
  /// work and the settings stay until the world goes (a harness shuts services down between).
  void DestroyObjects();

  /// Tells every live component that the application paused or resumed / is quitting.
  void ApplicationPause(bool paused);
  /// Tells every live component that the application gained or lost the input focus.
  void ApplicationFocus(bool focused);
  void ApplicationQuit();

  // Plumbing for components and objects.
  /// Keeps a destroyed object's memory until the end of the frame.
  void Bury(std::unique_ptr<Object> dead) { _graveyard.push_back(std::move(dead)); }
  void QueueDestroy(Object* object);
  void QueueStart(Component& component);
  void AddUpdaters(Component& component);
  void RemoveUpdaters(Component& component);
  /// Components waiting for Update / LateUpdate (diagnostics and benchmarks).
  std::size_t UpdaterCount() const;

 private:
  void TearDown();
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void RunEndOfFrame();
  void FreeGraveyard();
  static void Compact(std::vector<Component*>& list, bool late);
  static void RunList(std::vector<Component*>& list, bool& dirty, bool late);
  template <class F>
  void ForEachLiveComponent(F&& f);

  [[noreturn]] static void ThrowNoWorld();
  static inline World* s_current = nullptr;

  Clock _clock;
  Scheduler _scheduler;
  std::unique_ptr<ISettingsStore> _settings;
  ListenerList<ActiveSceneChange> _activeSceneChanged;
  FrameLoop _loop;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<std::unique_ptr<Object>> _assets;
  struct OwnedSystem {
    std::size_t Slot;
    std::unique_ptr<WorldSystem> System;
  };
  std::vector<OwnedSystem> _systems;  // in the order they were made
  std::vector<WorldSystem*> _bySlot;   // by TypeSlot<SystemTag, T>(); null when not made (or gone)
  std::vector<Ref<Object>> _singletons;  // by TypeSlot<SingletonTag, T>()
  // Each kind of slot numbers its types once, process-wide: the numbers name types, not state.
  struct SystemTag {};
  struct SingletonTag {};
  template <class Tag>
  static std::size_t NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
  }
  template <class Tag, class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NextSlot<Tag>();
    return slot;
  }
  std::vector<Ref<Component>> _startQueue;
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  bool _updatersDirty = false;
  bool _lateUpdatersDirty = false;
  std::vector<ObjectId> _destroyQueue;
  std::vector<std::unique_ptr<Object>> _graveyard;
};

}  // namespace hopscape
