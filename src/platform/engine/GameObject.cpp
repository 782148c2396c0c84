/*
 * Builds, activates, searches and destroys the object tree. Create links an object to its parent
 * or scene first and calls Refresh after, which runs component callbacks only when the effective
 * state changes and then descends to the children. Destruction works in separate passes: disable
 * the tree, notify it, detach it, retire it, then hand it to World. Callbacks can re-enter this
 * code, so the walks that run them go by index and raise _walking; while it is above zero, removed
 * entries stay as null slots.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace hopscape {

GameObject::GameObject(std::string name) : Object(std::move(name)), _transform(std::make_unique<Transform>(*this)) {
  ++s_made;
}

GameObject::~GameObject() {
  // Children and components go first, while this object still exists for them to look at.
  _children.clear();
  _components.clear();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// The parent link and scene are set before Create's Refresh can run Awake. The returned reference
// stays good because the move changes the owner, not the object's address.
GameObject& GameObject::Place(std::unique_ptr<GameObject> owned, Transform* parent) {
  GameObject& object = *owned;
  if (parent) {
    GameObject& p = parent->GetGameObject();
    object.SetParentLink(&p);
    object.SetSceneRecursive(p._scene);
    p._children.push_back(std::move(owned));
  } else {
    World::Current().Scenes().ConstructionTarget().AddRoot(std::move(owned));
  }
  return object;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  GameObject& object = Place(MakeDetached(std::move(name)), parent);
  object.Refresh();
  return object;
}

Scene* GameObject::GetScene() const { return _scene; }

void GameObject::SetName(std::string name) {
  for (auto& c : _components)
    if (c) c->Object::SetName(name);
  Object::SetName(std::move(name));
}

bool GameObject::ParentActive() const {
  if (_parent) return _parent->_activeInHierarchy;
  // A root follows its scene; with neither parent nor scene the object counts as inactive, so a
  // detached one can be assembled without callbacks.
  return _scene && _scene->IsLoaded();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Refresh();
}

void GameObject::Refresh() {
  if (BeingDestroyed()) return;
  // Switching on a child under an inactive parent gives true && false = false, equal to the
  // current state, so nothing runs until the parent's own Refresh reaches the child.
  const bool target = _activeSelf && ParentActive();
  if (target == _activeInHierarchy) return;
  _activeInHierarchy = target;
  ++_walking;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c || c->_destroyed) continue;
    if (target) {
      if (!c->_awoken) c->RunAwake();
      if (_activeInHierarchy != target) break;  // a callback turned the object off again
      if (c->_enabled && !c->_live && !c->_destroyed) c->GoLive();
    } else {
      c->_routines.StopAll();
      if (c->_live) c->GoDead(true);
    }
    if (_activeInHierarchy != target) break;
  }
  for (std::size_t i = 0; i < _children.size() && _activeInHierarchy == target; ++i)
    if (_children[i]) _children[i]->Refresh();
  // Nested calls add up: with an outer Refresh at 1 and one from a callback at 2, the inner one
  // drops back to 1 and compacts nothing, so the outer loop's indices hold.
  if (--_walking == 0 && _needsCompact) Compact();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, IUpdate* update, ILateUpdate* lateUpdate) {
  Component& c = *component;
  // The back pointer and name must be in place before RunAwake: Awake may use the object, and
  // errors are logged under the name.
  c._gameObject = this;
  c.SetName(Name());
  c._update = update;
  c._lateUpdate = lateUpdate;
  _components.push_back(std::move(component));
  if (_activeInHierarchy) {
    c.RunAwake();
    if (_activeInHierarchy && c._enabled && !c._live && !c._destroyed) c.GoLive();
  }
}

std::size_t GameObject::ComponentCount() const {
  return static_cast<std::size_t>(std::count_if(_components.begin(), _components.end(),
                                                [](const auto& c) { return c && !c->_destroyed; }));
}

void GameObject::Compact() {
  std::erase_if(_components, [](const auto& c) { return !c; });
  std::erase_if(_children, [](const auto& c) { return !c; });
  _needsCompact = false;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children)
    if (child) child->SetSceneRecursive(scene);
}

void GameObject::SetParentLink(GameObject* parent) {
  ++s_hierarchyVersion;
  _parent = parent;
  _transform->_parent = parent != nullptr ? parent->_transform.get() : nullptr;
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  std::unique_ptr<GameObject> taken;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    taken = std::move(*it);
    // Erasing the slot during a walk of the parent would shift later siblings and make the walk
    // skip one.
    if (_parent->_walking > 0)
      _parent->_needsCompact = true;
    else
      siblings.erase(it);
    SetParentLink(nullptr);
  } else if (_scene) {
    taken = _scene->TakeRoot(*this);
  }
  return taken;
}

void GameObject::DisableForDestroy() {
  // Marked first so that a SetActive from OnDisable cannot start callbacks again: Refresh returns
  // at once for a marked object.
  MarkBeingDestroyed();
  ++_walking;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c) continue;
    c->_routines.StopAll();
    if (c->_live) c->GoDead(true);
  }
  _activeInHierarchy = false;
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i]) _children[i]->DisableForDestroy();
  --_walking;
}

void GameObject::NotifyDestroy() {
  ++_walking;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c || c->_destroyed) continue;
    // With the mark set, Component::DestroyNow returns early if OnDestroy destroys its own
    // component, so the callback does not run twice.
    c->MarkBeingDestroyed();
    if (c->_awoken) c->Guarded("OnDestroy", [c] { c->OnDestroy(); });
    c->_destroyed = true;
  }
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i]) _children[i]->NotifyDestroy();
  --_walking;
}

void GameObject::DestroyTree() {
  // Two full passes, so the tree's OnDisable calls come before its first OnDestroy.
  DisableForDestroy();
  NotifyDestroy();
}

void GameObject::RetireTree() {
  for (auto& c : _components)
    if (c) c->Retire();
  for (auto& child : _children)
    if (child) child->RetireTree();
  Retire();
}

void GameObject::DestroyNow() {
  if (BeingDestroyed()) return;
  DestroyTree();
  // Detaching comes after the callbacks, so they still find the object under its parent.
  auto owned = TakeFromOwner();
  RetireTree();
  if (owned) World::Current().Bury(std::move(owned));
}

namespace {
template <class F>
GameObject* SearchTree(GameObject& object, F& matches) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (matches(object)) return &object;
  auto& t = object.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* found = SearchTree(t.GetChild(i)->GetGameObject(), matches)) return found;
  return nullptr;
}
}  // namespace

template <class F>
GameObject* GameObject::FindFirst(F&& matches) {
  auto* world = World::TryCurrent();
  if (!world) return nullptr;
  for (Scene* scene : world->Scenes().AllScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (auto* found = SearchTree(*root, matches)) return found;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  return FindFirst([name](const GameObject& o) { return o.Name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([tag](const GameObject& o) { return o.Tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  // Answering false each time keeps FindFirst from stopping at a match, so the walk goes on
  // through the remaining active objects.
  FindFirst([&](GameObject& o) {
    if (o.Tag() == tag) found.push_back(&o);
    return false;
  });
  return found;
}

}  // namespace hopscape
