/*
 * Keeps a process-wide map from path to template and turns a template into a placed object tree.
 * Register fills the map; Find and FindAll read it. Both Instantiate overloads end in Build, which
 * runs the builder on a detached root, then places, poses and refreshes it in that order.
 */
#include "platform/engine/Templates.h"

#include <map>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace hopscape {

namespace {
// Created on the first call, so Register also works from static initialisers in other files.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
  return registry;
}

std::string LastPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// _name is cut from the member _path, because the parameter has been moved from by then; _path
// must stay declared before _name.
Template::Template(std::string path, TemplateBuilder builder)
    : _path(std::move(path)), _name(LastPart(_path)), _builder(std::move(builder)) {}

const Template& Templates::Register(std::string path, TemplateBuilder builder) {
  auto& slot = Registry()[path];
  if (slot) {
    // Replace the builder in place, so pointers handed out stay valid.
    slot->_builder = std::move(builder);
  } else {
    slot.reset(new Template(path, std::move(builder)));
  }
  return *slot;
}

const Template* Templates::Find(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<const Template*> Templates::FindAll(std::string_view path) {
  std::vector<const Template*> found;
  std::string prefix(path);
  // The added slash keeps "UI" from matching "UIKit/Panel"; an empty path leaves an empty prefix,
  // which matches every template.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const auto& [p, t] : Registry())
    if (p == path || p.compare(0, prefix.size(), prefix) == 0) found.push_back(t.get());
  return found;
}

GameObject& Templates::Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }

GameObject& Templates::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  return Build(t, parent, &position, &rotation);
}

GameObject& Templates::Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  auto owned = GameObject::MakeDetached(t.Name());
  GameObject& root = *owned;
  // A std::exception from the builder is logged, and whatever it had built so far is still placed
  // and returned.
  try {
    t._builder(root);
  } catch (const std::exception& e) {
    Log::Exception(e, "Building template " + t.Path());
  }
  GameObject::Place(std::move(owned), parent);
  // Posed before it wakes, so Awake and OnEnable see where it is.
  if (position) root.GetTransform().SetPosition(*position);
  if (rotation) root.GetTransform().SetRotation(*rotation);
  root.Refresh();
  return root;
}

}  // namespace hopscape
