#pragma once
// ObjectPool: inactive copies of one template, handed out and taken back instead of being created
// and destroyed during a round. A copy is free while it is inactive and taken while it is active:
// Get hands out a free copy still inactive, the taker places and activates it, and GiveBack
// deactivates it again.

#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class GameObject;
class IPoolable;
class Template;

class ObjectPool : public Component {
 public:
  /// The template the copies are made from; set before the first Get.
  const Template* Resource = nullptr;
  /// How many copies FillImmediately adds.
  int AmountToPool = 0;

  /// The first free copy, or a new one when every copy is taken; its poolable components have
  /// had PoolStart. Returned inactive: the caller positions it, then activates it. Null, with an
  /// error logged, when the pool has no template.
  GameObject* Get();
  /// Takes `obj` back: moves it under the pool's object, deactivates it, then calls PoolDestroy
  /// on its poolable components.
  void GiveBack(GameObject& obj);
  /// Adds AmountToPool new copies, whatever the pool already holds.
  void FillImmediately();
  /// A new inactive copy under the pool's object that the pool does not keep (no marker, not
  /// handed out by Get). Null, with an error logged, when the pool has no template.
  GameObject* CreateUnpooled();
  /// True when this pool's template has the same name as `resource` (templates match by name).
  bool IsForResource(const Template* resource) const;
  /// The pool's live copies, free and taken, in creation order.
  std::vector<GameObject*> GetAllObjects() const;

 private:
  // A poolable component of the template, by its type and how many components of that type
  // come before it, so each of two same-typed components is found again on every copy.
  struct PoolableType {
    std::type_index Type;
    int Occurrence;
  };

  GameObject* AddCopy();
  const std::vector<PoolableType>& PoolableComponentTypes(const GameObject& sample);
  void Notify(GameObject& copy, void (IPoolable::*hook)(), const char* hookName);

  std::vector<Ref<GameObject>> _pool;
  std::vector<PoolableType> _poolableComponentTypes;
  bool _poolableTypesKnown = false;
};

}  // namespace hopscape
