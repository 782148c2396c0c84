#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active switch, a Transform, its
// components and its children. A scene owns its root objects; an object owns its children and
// its components. Lookups by type walk the components in the order they were added.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace hopscape {

class Scene;
namespace physics_detail {
class PhysicsWorld;
}

class GameObject final : public Object {
 public:
  ~GameObject() override;

  /// A new active object: under `parent` when given, else at the root of the scene being built
  /// (inside a scene or template builder) or of the active scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  /// Game objects made so far, ever. Unchanged means no new object (and so none of its components)
  /// has appeared since it was last read; unlike Object::MadeCount it does not move for the
  /// materials, clips and other assets made as the game runs.
  static std::uint64_t MadeCount() { return s_made; }
  /// Counts every change of any object's parent: unchanged means every tree is as it was.
  static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }

  /// Renames the object and its components (a component is named after its object).
  void SetName(std::string name) override;

  Transform& GetTransform() const { return *_transform; }
  /// Replaces the Transform by a T (a RectTransform for UI), keeping the local pose. Call it
  /// right after creating the object, before anything holds on to the old Transform.
  template <class T>
  T& ReplaceTransform();
  Scene* GetScene() const;

  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Activates or deactivates this object; what is under it follows, parents before children,
  /// components in the order they were added.
  void SetActive(bool active);

  /// Adds a component; on an active object it awakes and enables at once (unless a template or
  /// scene is being built, then once the build is done).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// On this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const;

  std::size_t ComponentCount() const;
  /// Components in order (skipping any destroyed during the current walk).
  template <class F>
  void ForEachComponent(F&& f) const;

  /// The first active object named `name` in the loaded scenes, or null.
  static GameObject* Find(std::string_view name);
  /// The first active object with the tag, or null.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 protected:
  void DestroyNow() override;

 private:
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class World;
  friend class Templates;
  friend class Physics2D;
  friend class physics_detail::PhysicsWorld;

  explicit GameObject(std::string name);
  inline static std::uint64_t s_made = 0;
  inline static std::uint64_t s_hierarchyVersion = 1;
  static std::unique_ptr<GameObject> MakeDetached(std::string name);
  /// Hands a new object to its parent, or to the scene new objects go to; no callbacks yet.
  static GameObject& Place(std::unique_ptr<GameObject> owned, Transform* parent);

  void AttachComponent(std::unique_ptr<Component> component, IUpdate* update, ILateUpdate* lateUpdate);
  /// Brings callbacks in line with the active state: true when it changed.
  void Refresh();
  bool ParentActive() const;
  void Compact();
  /// Detaches a child or root object from its owner and hands it over.
  void SetParentLink(GameObject* parent);
  std::unique_ptr<GameObject> TakeFromOwner();
  void SetSceneRecursive(Scene* scene);
  void DestroyTree();
  void DisableForDestroy();
  void NotifyDestroy();
  void RetireTree();
  template <class T>
  T* FindInChildren(bool includeInactive) const;
  template <class F>
  static GameObject* FindFirst(F&& matches);

  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
  GameObject* _parent = nullptr;  // set through SetParentLink, which also tells the transform
  Scene* _scene = nullptr;
  std::string _tag = "Untagged";
  int _layer = 0;
  int _walking = 0;  // > 0 while components or children are being iterated
  int _firstPhysicsProxy = -1;  // the physics system's first collider proxy on this object (it links the rest)
  bool _needsCompact = false;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& component = *owned;
  IUpdate* update = nullptr;
  ILateUpdate* lateUpdate = nullptr;
  if constexpr (std::is_base_of_v<IUpdate, T>) update = &component;
  if constexpr (std::is_base_of_v<ILateUpdate, T>) lateUpdate = &component;
  AttachComponent(std::move(owned), update, lateUpdate);
  return component;
}

template <class T>
T& GameObject::ReplaceTransform() {
  static_assert(std::is_base_of_v<Transform, T>);
  auto replacement = std::make_unique<T>(*this);
  replacement->SetLocalPosition(_transform->LocalPosition());
  replacement->SetLocalRotation(_transform->LocalRotation());
  replacement->SetLocalScale(_transform->LocalScale());
  replacement->_parent = _transform->_parent;
  T& result = *replacement;
  _transform = std::move(replacement);
  for (const auto& child : _children)
    if (child) child->_transform->_parent = _transform.get();
  return result;
}

template <class F>
void GameObject::ForEachComponent(F&& f) const {
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (_components[i] && !_components[i]->_destroyed) f(*_components[i]);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components)
    if (c && !c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : _components)
    if (c && !c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : _children)
    if (child)
      if (auto* t = child->template FindInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents<T>(out);
  for (const auto& child : _children)
    if (child) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <class F>
Routine Component::StartCoroutine(F&& makeRoutine) {
  if (!_gameObject->ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + _gameObject->Name() + "' is inactive");
    return {};
  }
  return _routines.Start(std::forward<F>(makeRoutine));
}

}  // namespace hopscape
