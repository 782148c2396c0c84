#include "core/ObjectPool.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "core/IPoolable.h"
#include "core/PooledObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace hopscape {

namespace {
void ReportMissingTemplate(const ObjectPool& pool) {
  Log::Error("The object pool on " + pool.GetGameObject().Name() + " has no template to copy");
}
}  // namespace

GameObject* ObjectPool::Get() {
  GameObject* copy = nullptr;
  for (const auto& ref : _pool) {
    GameObject* candidate = ref.Get();
    // Free means inactive itself: a taken copy under an inactive parent is still taken.
    if (candidate && !candidate->ActiveSelf()) {
      copy = candidate;
      break;
    }
  }
  if (!copy) copy = AddCopy();
  if (!copy) return nullptr;
  Notify(*copy, &IPoolable::PoolStart, "PoolStart");
  return copy;
}

void ObjectPool::GiveBack(GameObject& obj) {
  // The local pose is kept: the copy is hidden until its next taker places it, and its scale must
  // not take over the scale of whatever it was attached to.
  obj.GetTransform().SetParent(&GetTransform(), /*worldPositionStays=*/false);
  obj.SetActive(false);
  Notify(obj, &IPoolable::PoolDestroy, "PoolDestroy");
}

void ObjectPool::FillImmediately() {
  for (int i = 0; i < AmountToPool; ++i)
    if (!AddCopy()) return;
}

GameObject* ObjectPool::AddCopy() {
  GameObject* copy = CreateUnpooled();
  if (!copy) return nullptr;
  copy->AddComponent<PooledObject>().ObjectPool = this;
  _pool.emplace_back(copy);
  return copy;
}

GameObject* ObjectPool::CreateUnpooled() {
  if (!Resource) {
    ReportMissingTemplate(*this);
    return nullptr;
  }
  // Made like any instance (it wakes up under an active pool), then parked inactive: its
  // components have run Awake before the first taker's PoolStart.
  GameObject& copy = Templates::Instantiate(*Resource, &GetTransform());
  copy.SetName(Resource->Name() + "_Pooled_" + std::to_string(_pool.size()));
  copy.SetActive(false);
  return &copy;
}

bool ObjectPool::IsForResource(const Template* resource) const {
  return Resource && resource && Resource->Name() == resource->Name();
}

std::vector<GameObject*> ObjectPool::GetAllObjects() const {
  std::vector<GameObject*> objects;
  objects.reserve(_pool.size());
  for (const auto& ref : _pool)
    if (GameObject* copy = ref.Get()) objects.push_back(copy);
  return objects;
}

const std::vector<ObjectPool::PoolableType>& ObjectPool::PoolableComponentTypes(const GameObject& sample) {
  if (_poolableTypesKnown) return _poolableComponentTypes;
  _poolableTypesKnown = true;
  // Every copy comes from the same template; the pool's first copy stands for all of them.
  const GameObject* source = &sample;
  for (const auto& ref : _pool)
    if (GameObject* first = ref.Get()) {
      source = first;
      break;
    }
  source->ForEachComponent([this](Component& c) {
    if (!dynamic_cast<IPoolable*>(&c)) return;
    const std::type_index type(typeid(c));
    int occurrence = 0;
    for (const auto& known : _poolableComponentTypes)
      if (known.Type == type) ++occurrence;
    _poolableComponentTypes.push_back(PoolableType{type, occurrence});
  });
  return _poolableComponentTypes;
}

void ObjectPool::Notify(GameObject& copy, void (IPoolable::*hook)(), const char* hookName) {
  for (const PoolableType& entry : PoolableComponentTypes(copy)) {
    // Looked up again for each call: a hook may add or destroy components of its object.
    Component* found = nullptr;
    int seen = 0;
    copy.ForEachComponent([&](Component& c) {
      if (!found && typeid(c) == entry.Type && seen++ == entry.Occurrence) found = &c;
    });
    auto* poolable = dynamic_cast<IPoolable*>(found);
    if (!poolable) continue;
    try {
      (poolable->*hook)();
    } catch (const std::exception& e) {
      Log::Exception(e, std::string(hookName) + " of " + copy.Name());
    } catch (...) {
      Log::Error(std::string(hookName) + " of " + copy.Name() + " failed with an unknown error");
    }
  }
}

}  // namespace hopscape
