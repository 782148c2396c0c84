#pragma once
// HyperPool: the stage's keeper of object pools (a scene singleton; its pools are its children).
// It fills the pools when it starts, finds or makes the pool of any template asked for, and takes
// every pooled object back.

#include <vector>

#include "core/TCS.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class GameObject;
class ObjectPool;
class Template;

class HyperPool : public Component {
 public:
  /// When false, pooling is bypassed: Get makes a fresh copy and GiveBack destroys what it gets.
  /// (This field hides Component::Enabled(); reach the component's own switch through Component.)
  bool Enabled = true;
  /// When true, every pool is filled as the HyperPool starts; otherwise pools grow on demand.
  bool ImmediatePreload = true;

  /// The HyperPool of the loaded stage, or null when none is awake.
  static HyperPool* Instance();

  /// Completes with true once the pools have been filled (at start, or at once without preload).
  Task<bool> StartupTask() const { return _taskInfo.GetTask(); }

  /// A copy of `resource` from the first pool whose template has the same name, creating the
  /// pool (a child named "<name> Pool") when there is none. Inactive; the caller activates it.
  /// Null, with an error logged, when `resource` is null.
  GameObject* Get(const Template* resource);
  /// Gives `obj` back to the pool that made it; an object no pool owns, or any object while
  /// pooling is off, is destroyed at the end of the frame.
  void GiveBack(GameObject& obj);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  ObjectPool& PoolFor(const Template& resource);

  std::vector<Ref<ObjectPool>> _pools;
  TaskCompletionSource<bool> _taskInfo = TCS::Create<bool>();
};

}  // namespace hopscape
