/*
 * Hands out copies of templates and takes them back, working through child ObjectPools. Start()
 * collects the pools already under this object, PoolFor() adds others on demand, and GiveBack()
 * finds the owning pool through the copy's PooledObject marker.
 */
#include "core/HyperPool.h"

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "core/SceneSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace hopscape {

HyperPool* HyperPool::Instance() { return SceneSingleton<HyperPool>::Instance(); }

void HyperPool::Awake() {
  SceneSingleton<HyperPool>::Claim(*this, "HyperPool");
}

void HyperPool::OnDestroy() {
  // Cleared now rather than when the object is gone, so nothing gives back into a dying pool.
  SceneSingleton<HyperPool>::Release(*this);
}

void HyperPool::Start() {
  std::vector<ObjectPool*> found;
  GetGameObject().GetComponentsInChildren(found);
  _pools.assign(found.begin(), found.end());
  if (ImmediatePreload) {
    // By index: a template built while filling may ask for a pool that does not exist yet.
    for (std::size_t i = 0; i < _pools.size(); ++i)
      if (ObjectPool* pool = _pools[i].Get()) pool->FillImmediately();
  }
  _taskInfo.TrySetResult(true);
}

GameObject* HyperPool::Get(const Template* resource) {
  if (!resource) {
    Log::Error("HyperPool.Get was asked for a copy of no template");
    return nullptr;
  }
  ObjectPool& pool = PoolFor(*resource);
  // With pooling off the pool still builds the copy, but CreateUnpooled() neither marks it nor
  // keeps it in the pool's list.
  return Enabled ? pool.Get() : pool.CreateUnpooled();
}

ObjectPool& HyperPool::PoolFor(const Template& resource) {
  // References whose pool is gone are skipped. Templates are matched by name, so two that share a
  // name draw copies from the same pool.
  for (const auto& ref : _pools)
    if (ObjectPool* pool = ref.Get(); pool && pool->IsForResource(&resource)) return *pool;
  GameObject& holder = GameObject::Create(resource.Name() + " Pool", &GetTransform());
  auto& pool = holder.AddComponent<ObjectPool>();
  pool.Resource = &resource;
  // Zero means a fill adds nothing here, even if the loop in Start() reaches this new pool; copies
  // come one by one from Get().
  pool.AmountToPool = 0;
  _pools.emplace_back(&pool);
  return pool;
}

void HyperPool::GiveBack(GameObject& obj) {
  // Stays null when pooling is off, the marker is missing or the marker's pool is gone; each case
  // ends in Destroy.
  ObjectPool* pool = nullptr;
  if (Enabled) {
    if (auto* marker = obj.GetComponent<PooledObject>())
      pool = marker->ObjectPool.Get();
    else
      Log::Error(obj.Name() + " was not found in a pool.");
  }
  if (pool)
    pool->GiveBack(obj);
  else
    Object::Destroy(&obj);
}

}  // namespace hopscape
