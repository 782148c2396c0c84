#pragma once
// Component: behaviour attached to a GameObject. Lifecycle, in order:
//   Awake      once, when its object is first active in the hierarchy (even if the component is
//              disabled), after every component of a template or scene has been added;
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update (at the start of the next Update phase);
//   Update / LateUpdate  every frame while active and enabled, for components that implement
//              IUpdate / ILateUpdate (others cost nothing per frame);
//   OnDisable  each time it stops being active and enabled (its coroutines stop when its object
//              is deactivated or destroyed);
//   OnDestroy  once, when it or its object is destroyed, if it ever awoke.
// An error raised by a callback is logged; the frame goes on.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Routine.h"

namespace hopscape {

class GameObject;
class Transform;

/// Components that want a call every frame in the Update phase.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void Update() = 0;
};

/// Components that want a call every frame after all Updates (camera follow, reskinning).
class ILateUpdate {
 public:
  virtual ~ILateUpdate() = default;
  virtual void LateUpdate() = 0;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;

  /// The component's own switch; it acts only while enabled and its object is active.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return _live; }

  /// Starts a coroutine bound to this component (see RoutineOwner::Start). On an inactive
  /// object it logs an error and returns an empty Routine.
  template <class F>
  Routine StartCoroutine(F&& makeRoutine);
  void StopCoroutine(const Routine& routine) { _routines.Stop(routine); }
  void StopAllCoroutines() { _routines.StopAll(); }

  /// Shorthands for the object's lookups.
  template <class T>
  T* GetComponent() const;

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application was paused (true) or resumed (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// The application's window gained (true) or lost (false) the input focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class World;

  template <class Fn>
  void Guarded(const char* what, Fn&& fn);
  void RunAwake();
  void GoLive();
  void GoDead(bool objectDeactivating);
  void RunStart();

  GameObject* _gameObject = nullptr;
  IUpdate* _update = nullptr;
  ILateUpdate* _lateUpdate = nullptr;
  RoutineOwner _routines;
  int _updateSlot = -1;
  int _lateUpdateSlot = -1;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
};

template <class Fn>
void Component::Guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(what) + " of " + Name());
  } catch (...) {
    Log::Error(std::string(what) + " of " + Name() + " failed with an unknown error");
  }
}

}  // namespace hopscape
