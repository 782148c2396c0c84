// The trigger pass (which pairs overlap now, against the last pass), the enter and exit
// notifications it and leaving colliders queue, and their delivery to the listeners.

#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"

namespace hopscape::physics_detail {

void PhysicsWorld::FindTriggerPairs() {
  for (const Body& b : _bodies)
    if (b.Component && b.Simulated)
      for (auto id : b.Proxies)
        if (_proxies[id].InWorld && !(_proxies[id].Shape.Box == _proxies[id].PassBox)) MarkDirty(id);
  _newPairs.clear();
  auto changed = [this](const Proxy& p) { return _allDirty || p.Dirty; };
  // A pair of two colliders that did not change since the last pass still holds.
  for (const TriggerPair& pair : _pairs)
    if (!changed(_proxies[pair.A]) && !changed(_proxies[pair.B])) _newPairs.push_back(pair);
  // Changed colliders look for their partners afresh.
  auto look = [&](std::uint32_t i) {
    const Proxy& p = _proxies[i];
    if (!p.Collider || !p.InWorld) return;
    // Partners are picked as the grid is walked: only a trigger on a layer that meets this one.
    _scratch.clear();
    // A solid collider only pairs with triggers.
    _grid.Query(p.Shape.Box, MeetsLayers(p.Layer), {.Solids = p.Trigger}, [this, &p, i](std::uint32_t id) {
      const Proxy& q = _proxies[id];
      if (id != i && q.Object != p.Object && (p.Trigger || q.Trigger) && Collides(p.Layer, q.Layer)) _scratch.push_back(id);
    });
    for (std::uint32_t id : _scratch) {
      const Proxy& q = _proxies[id];
      if (!Overlap(p.Shape, q.Shape)) continue;
      const bool pFirst = p.Order < q.Order;
      const std::uint32_t lo = pFirst ? i : id;
      const std::uint32_t hi = pFirst ? id : i;
      _newPairs.push_back({static_cast<std::uint64_t>(_proxies[lo].Order) << 32 | _proxies[hi].Order, lo, hi});
    }
  };
  if (_allDirty)
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) look(i);
  else
    for (std::uint32_t i : _dirty) look(i);
  for (std::uint32_t i : _dirty) {
    _proxies[i].Dirty = false;
    _proxies[i].PassBox = _proxies[i].Shape.Box;
  }
  _dirty.clear();
  _allDirty = false;
  // Two changed colliders find each other twice.
  std::sort(_newPairs.begin(), _newPairs.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.Key < b.Key; });
  _newPairs.erase(std::unique(_newPairs.begin(), _newPairs.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.Key == b.Key; }),
                  _newPairs.end());
  // Both lists are sorted by key: first what ended, then what began.
  auto event = [this](const TriggerPair& pair, bool enter) {
    return TriggerEvent{_proxies[pair.A].Collider, _proxies[pair.B].Collider, enter};
  };
  for (std::size_t i = 0, j = 0; i < _pairs.size(); ++i) {
    while (j < _newPairs.size() && _newPairs[j].Key < _pairs[i].Key) ++j;
    if (j == _newPairs.size() || _newPairs[j].Key != _pairs[i].Key) _events.push_back(event(_pairs[i], false));
  }
  for (std::size_t i = 0, j = 0; j < _newPairs.size(); ++j) {
    while (i < _pairs.size() && _pairs[i].Key < _newPairs[j].Key) ++i;
    if (i == _pairs.size() || _pairs[i].Key != _newPairs[j].Key) _events.push_back(event(_newPairs[j], true));
  }
  _pairs.swap(_newPairs);
}

void PhysicsWorld::EndPairsOf(std::uint32_t id, bool emitExits) {
  for (const TriggerPair& pair : _pairs)
    if (emitExits && (pair.A == id || pair.B == id))
      _events.push_back({_proxies[pair.A].Collider, _proxies[pair.B].Collider, false});
  std::erase_if(_pairs, [id](const TriggerPair& pair) { return pair.A == id || pair.B == id; });
}

void PhysicsWorld::ForgetEvents(const Collider2D& collider) {
  for (auto& e : _events)
    if (e.A == &collider || e.B == &collider) e.A = e.B = nullptr;
}

void PhysicsWorld::Deliver() {
  if (_delivering) return;
  _delivering = true;
  // By index: listeners may queue more (a collider they switch off), which this same walk delivers.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    if (_events[i].A && _events[i].B) Notify(*_events[i].A, *_events[i].B, _events[i].Enter);
    if (_events[i].A && _events[i].B) Notify(*_events[i].B, *_events[i].A, _events[i].Enter);
  }
  _events.clear();
  _delivering = false;
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, bool enter) {
  _listeners.clear();
  self.GetGameObject().ForEachComponent([this](Component& c) {
    if (auto* listener = dynamic_cast<ITriggerListener*>(&c)) _listeners.push_back({Ref<Component>(&c), listener});
  });
  if (_listeners.empty()) return;
  _listenersRan = true;
  for (const TriggerHeard& heard : _listeners) {
    Component* owner = heard.Owner.Get();
    if (!owner) continue;
    try {
      if (enter)
        heard.Listener->OnTriggerEnter2D(other);
      else
        heard.Listener->OnTriggerExit2D(other);
    } catch (const std::exception& e) {
      Log::Exception(e, std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " of " + owner->Name());
    } catch (...) {
      Log::Error(std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " of " + owner->Name() +
                 " failed with an unknown error");
    }
  }
}

}  // namespace hopscape::physics_detail
