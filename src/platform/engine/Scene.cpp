#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hopscape {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(_roots.size());
  for (const auto& r : _roots)
    if (r && !r->BeingDestroyed()) roots.push_back(r.get());
  return roots;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->SetParentLink(nullptr);
  root->SetSceneRecursive(this);
  _roots.push_back(std::move(root));
}

void Scene::InsertRoot(std::unique_ptr<GameObject> root, std::size_t index) {
  root->SetParentLink(nullptr);
  root->SetSceneRecursive(this);
  // Before the index-th live root; empty slots left by a walk do not count.
  auto it = _roots.begin();
  for (std::size_t live = 0; it != _roots.end(); ++it) {
    if (!*it) continue;
    if (live++ == index) break;
  }
  _roots.insert(it, std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject& root) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == _roots.end()) return nullptr;
  // Leave the slot empty: a walk over the roots may be in progress.
  auto taken = std::move(*it);
  taken->_scene = nullptr;
  return taken;
}

std::size_t Scene::RootIndex(const GameObject& root) const {
  std::size_t i = 0;
  for (const auto& r : _roots) {
    if (!r) continue;
    if (r.get() == &root) return i;
    ++i;
  }
  return 0;
}

void Scene::GoLive() {
  _live = true;
  for (std::size_t i = 0; i < _roots.size(); ++i)
    if (_roots[i]) _roots[i]->Refresh();
}

void Scene::Compact() {
  std::erase_if(_roots, [](const auto& r) { return !r; });
}

void Scene::DestroyAll() {
  // Everything is disabled first, then told it is destroyed, as with a single object.
  for (std::size_t i = 0; i < _roots.size(); ++i)
    if (_roots[i] && !_roots[i]->BeingDestroyed()) _roots[i]->DisableForDestroy();
  for (std::size_t i = 0; i < _roots.size(); ++i)
    if (_roots[i]) _roots[i]->NotifyDestroy();
  _live = false;
  for (auto& r : _roots) {
    if (!r) continue;
    r->RetireTree();
    World::Current().Bury(std::move(r));
  }
  _roots.clear();
}

}  // namespace hopscape
