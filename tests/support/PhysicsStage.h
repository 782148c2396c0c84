#pragma once
// Helpers for physics tests: boxes on new objects, names of query results, and a trigger
// listener that writes what it hears into a shared trace.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape::testing {

/// A new object named `name` at `position` on `layer`, with a box collider of `size`.
inline BoxCollider2D& AddBox(const std::string& name, Vector2 position, Vector2 size, int layer = Layers::DEFAULT,
                             bool trigger = false) {
  auto& object = GameObject::Create(name);
  object.SetLayer(layer);
  object.GetTransform().SetPosition({position.x, position.y, 0});
  return object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = size, .IsTrigger = trigger});
}

/// The object names of `colliders`, in order.
inline std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (const Collider2D* c : colliders) names.push_back(c->GetGameObject().Name());
  return names;
}

/// Writes "<own object>+<other object>" on enter and "<own object>-<other object>" on exit.
class TriggerLog : public Component, public ITriggerListener {
 public:
  explicit TriggerLog(std::vector<std::string>* trace) : _trace(trace) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note('+', other); }
  void OnTriggerExit2D(Collider2D& other) override { Note('-', other); }

 private:
  void Note(char what, Collider2D& other) {
    _trace->push_back(GetGameObject().Name() + what + other.GetGameObject().Name());
  }
  std::vector<std::string>* _trace;
};

}  // namespace hopscape::testing
