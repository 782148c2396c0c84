#pragma once
// Templates: object trees made by C++ builders registered under a resource path
// ("Dialogs/Prompt/PromptDialog"). A template's name is the last part of its path. Instantiating
// builds the whole tree first and only then wakes it, so every component's Awake sees all the
// others in place, as with a scene.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/engine/Quaternion.h"

namespace hopscape {

class GameObject;
class Transform;

/// Builds the content of a template into its (already named) root object.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Template {
 public:
  const std::string& Path() const { return _path; }
  /// The last part of the path.
  const std::string& Name() const { return _name; }

 private:
  friend class Templates;
  Template(std::string path, TemplateBuilder builder);
  std::string _path;
  std::string _name;
  TemplateBuilder _builder;
};

class Templates {
 public:
  /// Registers (or replaces) the template at `path` for the whole process.
  static const Template& Register(std::string path, TemplateBuilder builder);
  /// The template at exactly `path`, or null.
  static const Template* Find(std::string_view path);
  /// Every template at or under the folder `path`, in path order.
  static std::vector<const Template*> FindAll(std::string_view path);

  /// A new copy of `t` under `parent` (or at the root of the scene being built or the active one).
  static GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
  /// As above, placed at a world position and rotation.
  static GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

 private:
  static GameObject& Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation);
};

}  // namespace hopscape
