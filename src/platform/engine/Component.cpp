/*
 * Moves a component through its lifecycle by means of a few flags. GoLive queues a first start
 * with World; RunStart later runs it and registers the per-frame updaters. _awoken, _live and
 * _started change before their callbacks run, so code after a callback has to read the state
 * again.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hopscape {

Component::Component() : Object("") {}

Component::~Component() {
  if (auto* world = World::TryCurrent()) world->RemoveUpdaters(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_destroyed || !_gameObject->ActiveInHierarchy()) return;
  if (enabled) {
    if (!_awoken) RunAwake();
    // Awake may itself have disabled the component or deactivated its object, so the conditions
    // are read again.
    if (_enabled && !_live && _gameObject->ActiveInHierarchy()) GoLive();
  } else if (_live) {
    GoDead(false);
  }
}

void Component::RunAwake() {
  _awoken = true;
  Guarded("Awake", [this] { Awake(); });
}

void Component::GoLive() {
  _live = true;
  Guarded("OnEnable", [this] { OnEnable(); });
  if (!_live) return;  // OnEnable turned it off again
  auto& world = World::Current();
  if (!_started) {
    if (!_startQueued) {
      _startQueued = true;
      world.QueueStart(*this);
    }
  } else {
    world.AddUpdaters(*this);
  }
}

void Component::GoDead(bool /*objectDeactivating*/) {
  _live = false;
  World::Current().RemoveUpdaters(*this);
  Guarded("OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
  _startQueued = false;
  // A queued component can be disabled before its turn; with _startQueued already cleared, the
  // next GoLive queues it again.
  if (!_live || _started || _destroyed) return;
  _started = true;
  Guarded("Start", [this] { Start(); });
  if (_live && !_destroyed) World::Current().AddUpdaters(*this);
}

void Component::DestroyNow() {
  if (BeingDestroyed()) return;
  MarkBeingDestroyed();
  _routines.StopAll();
  if (_live) GoDead(false);
  if (_awoken) Guarded("OnDestroy", [this] { OnDestroy(); });
  _destroyed = true;
  GameObject& owner = *_gameObject;
  for (auto& slot : owner._components) {
    if (slot.get() != this) continue;
    std::unique_ptr<Component> dying = std::move(slot);
    // Compact erases from the vector this loop walks, so the loop must return afterwards and not
    // advance.
    if (owner._walking > 0)
      owner._needsCompact = true;  // the slot reads as empty until the walk ends
    else
      owner.Compact();
    Retire();
    World::Current().Bury(std::move(dying));
    return;
  }
}

}  // namespace hopscape
