#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, and the way to
// the hierarchy (parent, children, sibling order). Positions are world units; rotations are
// quaternions or Euler angles in degrees (see Quaternion).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *_owner; }

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) { _localPosition = p, Touch(); }
  /// World position.
  Vector3 Position() const;
  void SetPosition(const Vector3& world);

  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q.Normalized(), Touch(); }
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = Quaternion::Euler(degrees), Touch(); }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) { _localScale = s, Touch(); }
  /// World scale, ignoring skew from rotated non-uniform parents.
  Vector3 LossyScale() const;

  Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(_localPosition, _localRotation, _localScale); }
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  /// Moves by `delta` in world space.
  void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
  Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
  Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }

  /// A clock that ticks at every change of any transform's pose or parent: readings taken
  /// before and after tell whether a world pose may have moved in between.
  static std::uint64_t ChangeClock() { return s_changeClock; }
  /// The clock's reading at the last change to this transform or to any above it.
  std::uint64_t LastChangeInChain() const;

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  /// Moves this object under `parent` (null: to the root of its scene), as the last child.
  /// With `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const;
  Transform* GetChild(std::size_t index) const;
  /// The direct child named `name`, or null.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform& Root();

 private:
  /// With no rotation from here to the root, this transform's world matrix is a scale and an
  /// offset: composes them (as the matrices would, bit for bit) and returns true.
  bool ComposeUnrotated(Vector3& scale, Vector3& offset) const;

  void Touch() { _lastChange = ++s_changeClock; }

  inline static std::uint64_t s_changeClock = 0;
  friend class GameObject;  // keeps _parent in step with the object's own parent

  GameObject* _owner;
  Transform* _parent = nullptr;  // the parent object's transform: read on every walk up the chain
  std::uint64_t _lastChange = 0;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
};

}  // namespace hopscape
