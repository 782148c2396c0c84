#pragma once
// World: the running engine. It owns the frame loop, the scenes and the loaded assets, runs the
// components' Start, Update and LateUpdate, and performs deferred destruction at the end of each
// frame. One world exists at a time (the game's, or a test's); World::Current() reaches it.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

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
  /// Destroys every scene object and asset (their callbacks run).
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world in use; raises std::logic_error when there is none.
  static World& Current();
  static World* TryCurrent();

  FrameLoop& Loop() { return _loop; }
  SceneManager& Scenes() { return *_scenes; }

  void RunFrame() { _loop.RunFrame(); }
  void RunFrame(double realDelta) { _loop.RunFrame(realDelta); }
  void RunFrames(int count) { _loop.RunFrames(count); }

  /// The world's instance of the subsystem T, built on first request.
  template <class T>
  T& GetSystem() {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    // Looked up by a number each system type draws once: comparing type names costs string
    // compares, and cameras, screens and physics are asked for many times a frame.
    const std::size_t slot = SystemSlot<T>();
    if (slot < _bySlot.size() && _bySlot[slot] != nullptr) return static_cast<T&>(*_bySlot[slot]);
    auto owned = std::make_unique<T>(*this);
    T& system = *owned;
    if (slot >= _bySlot.size()) _bySlot.resize(slot + 1, nullptr);
    _bySlot[slot] = &system;
    _systems.push_back({slot, std::move(owned)});
    return system;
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

  /// Tells every live component that the application paused or resumed / is quitting.
  void ApplicationPause(bool paused);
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
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void RunEndOfFrame();
  void FreeGraveyard();
  static void Compact(std::vector<Component*>& list, bool late);
  static void RunList(std::vector<Component*>& list, bool& dirty, bool late);
  template <class F>
  void ForEachLiveComponent(F&& f);

  FrameLoop _loop;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<std::unique_ptr<Object>> _assets;
  struct OwnedSystem {
    std::size_t Slot;
    std::unique_ptr<WorldSystem> System;
  };
  std::vector<OwnedSystem> _systems;  // in the order they were made
  std::vector<WorldSystem*> _bySlot;   // by SystemSlot<T>(); null when not made (or gone)
  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }
  std::vector<Ref<Component>> _startQueue;
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  bool _updatersDirty = false;
  bool _lateUpdatersDirty = false;
  std::vector<ObjectId> _destroyQueue;
  std::vector<std::unique_ptr<Object>> _graveyard;
  World* _previous = nullptr;
};

}  // namespace hopscape
