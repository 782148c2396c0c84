/*
 * Derives world poses from local ones by walking the parent chain, and reorders or moves objects
 * in the lists that own them. No world value is cached: reads walk up the chain, while SetPosition
 * and SetRotation convert back to local values through the parent and then call Touch. Chains
 * without rotation take a scale-and-offset shortcut, others go through matrices. A child list can
 * hold emptied slots for a while, so lookups skip them.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace hopscape {

Matrix4x4 Transform::LocalToWorldMatrix() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Recurses to the root before writing anything, so the outputs are untouched when a rotation
// anywhere in the chain makes it return false.
bool Transform::ComposeUnrotated(Vector3& scale, Vector3& offset) const {
  if (!(_localRotation == Quaternion{})) return false;
  const Transform* parent = Parent();
  if (!parent) {
    scale = _localScale;
    offset = _localPosition;
    return true;
  }
  if (!parent->ComposeUnrotated(scale, offset)) return false;
  // The product of two such matrices, term by term as the matrix product forms it.
  offset = Vector3{scale.x * _localPosition.x + offset.x, scale.y * _localPosition.y + offset.y, scale.z * _localPosition.z + offset.z};
  // Scale is updated after offset, which still needs the parent's scale. With parent scale 2 and
  // offset 10, a local position 3 and scale 4 give offset 2 * 3 + 10 = 16 and scale 8.
  scale = Vector3{scale.x * _localScale.x, scale.y * _localScale.y, scale.z * _localScale.z};
  return true;
}

// Nearly every object in the game is only moved and scaled: those skip building matrices.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 s, t;
  if (!ComposeUnrotated(s, t)) return LocalToWorldMatrix().MultiplyPoint(local);
  return Vector3{s.x * local.x + t.x, s.y * local.y + t.y, s.z * local.z + t.z};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 s, t;
  if (!ComposeUnrotated(s, t)) return WorldToLocalMatrix().MultiplyPoint(world);
  // The affine inverse of a scale and an offset, formed as Matrix4x4::InverseAffine forms it.
  const float det = s.x * (s.y * s.z);
  // A scale of zero on some axis, or a tiny one overall, has no usable inverse, so the point comes
  // back unchanged. Otherwise scale 2 on each axis and offset 10 take world 16 back to 0.5 * 16 -
  // 5 = 3.
  if (std::fabs(det) < 1e-20f) return world;
  const float inv = 1.0f / det;
  const Vector3 r{(s.y * s.z) * inv, (s.x * s.z) * inv, (s.x * s.y) * inv};
  return Vector3{r.x * world.x + -(r.x * t.x), r.y * world.y + -(r.y * t.y), r.z * world.z + -(r.z * t.z)};
}

// A change stamps only the transform it was made on, not its descendants, so the newest stamp has
// to be sought up to the root.
std::uint64_t Transform::LastChangeInChain() const {
  std::uint64_t last = _lastChange;
  for (const Transform* t = Parent(); t; t = t->Parent()) last = std::max(last, t->_lastChange);
  return last;
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

// The parent must already be the final one, since the local position is worked out against it.
void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  _localPosition = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  if (!parent) return _localRotation;
  const Quaternion above = parent->Rotation();
  if (above == Quaternion{} && _localRotation == Quaternion{}) return above;  // the product would be exactly that
  return (above * _localRotation).Normalized();
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = Parent();
  // Solves parent * local = world for local, so the parent's inverse goes on the left.
  _localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
  Touch();
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  if (!parent) return _localScale;
  const Vector3 p = parent->LossyScale();
  return Vector3{p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

std::size_t Transform::ChildCount() const {
  const auto& children = _owner->_children;
  if (!_owner->_needsCompact) return children.size();
  return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](const auto& c) { return c != nullptr; }));
}

Transform* Transform::GetChild(std::size_t index) const {
  const auto& children = _owner->_children;
  // Without emptied slots (left only while a walk is under way) the index is direct.
  if (!_owner->_needsCompact) return index < children.size() ? &children[index]->GetTransform() : nullptr;
  // Counts index down over live children only: in [A, empty, B], index 1 gives B.
  for (const auto& c : children) {
    if (!c) continue;
    if (index == 0) return &c->GetTransform();
    --index;
  }
  return nullptr;
}

Transform* Transform::Find(std::string_view name) const {
  for (const auto& c : _owner->_children)
    if (c && c->Name() == name) return &c->GetTransform();
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return *t;
}

// Emptied slots are not counted, so the result matches what GetChild takes.
std::size_t Transform::GetSiblingIndex() const {
  if (const Transform* parent = Parent()) {
    std::size_t i = 0;
    for (const auto& c : parent->_owner->_children) {
      if (!c) continue;
      if (c.get() == _owner) return i;
      ++i;
    }
    return 0;
  }
  return _owner->_scene ? _owner->_scene->RootIndex(*_owner) : 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (Transform* parent = Parent()) {
    auto& list = parent->_owner->_children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == _owner; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index applies to the list after removal and is clamped to its end: moving A to 1 in [A,
    // B, C] gives [B, A, C].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(self));
  } else if (Scene* scene = _owner->_scene) {
    auto self = scene->TakeRoot(*_owner);
    if (self) scene->InsertRoot(std::move(self), index);
  }
}

// The largest possible index, which the clamp in SetSiblingIndex turns into the end of a child
// list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = *_owner;
  // Under the same parent only the order changes. An object with neither parent nor scene goes on,
  // so that asking for a null parent still places it.
  if (parent == Parent() && (parent || self._scene)) {
    SetAsLastSibling();
    return;
  }
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform::SetParent: " + self.Name() + " cannot become a child of its own descendant " +
               parent->GetGameObject().Name());
    return;
  }
  // Read before detaching, while the old parent chain still defines the world pose.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();

  Scene* oldScene = self._scene;
  auto owned = self.TakeFromOwner();
  if (!owned) return;
  if (parent || !oldScene) {
    GameObject::Place(std::move(owned), parent);
  } else {
    oldScene->AddRoot(std::move(owned));  // to the root of the scene it was in
  }
  // Runs after placing, because SetPosition and SetRotation convert through the new parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
    // World scale 6 under parent scale 2 becomes local 3; where the parent's scale is nearly zero,
    // the world scale is stored undivided.
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    _localScale = Vector3{divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                          divide(worldScale.z, parentScale.z)};
  }
  Touch();  // under another parent the world pose may differ even where the local one stays
  self.Refresh();
}

}  // namespace hopscape
