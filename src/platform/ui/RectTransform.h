#pragma once
// RectTransform: the Transform of a UI element, a rectangle placed in its parent's rectangle.
//
// Anchors are two points given as fractions of the parent's rectangle (0 = left or bottom,
// 1 = right or top); where they differ, the element stretches with its parent. The pivot is the
// point of the element's own rectangle (as fractions of its size) that the anchored position
// places, measured from the reference point that lies between the anchors as the pivot lies
// in the element. The size is the anchors' span of the parent plus `SizeDelta`. Units are the
// parent's local units: pixels of the reference canvas under a Canvas.
//
// The local position (from Transform) is kept equal to what the anchors, pivot and anchored
// position give; a move through the Transform API (a tween of the local position, SetParent
// keeping the world position) is adopted as a new anchored position on the next access.
// Rotation and scale come from Transform and apply about the pivot.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/render/Rect.h"
#include "platform/ui/LayoutRoles.h"

namespace hopscape {

class GameObject;

enum class RectAxis : std::uint8_t { Horizontal = 0, Vertical = 1 };
enum class RectEdge : std::uint8_t { Left, Right, Bottom, Top };

class RectTransform final : public Transform {
 public:
  /// Anchors and pivot at the centre, 100 x 100 units, at the anchor point. Made by
  /// GameObject::ReplaceTransform (see CreateUIObject).
  explicit RectTransform(GameObject& owner);

  /// The RectTransform of an object, or null when it has a plain Transform.
  static RectTransform* Of(const GameObject& object);
  static RectTransform* Of(Transform* transform);

  /// Lower-left anchor, fractions of the parent's rectangle.
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  /// Upper-right anchor, fractions of the parent's rectangle.
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  /// The point the element is placed, rotated and scaled by; fractions of its own size.
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  /// The pivot's offset from the anchors' reference point, parent units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  /// Size minus the anchors' span of the parent, parent units (the size itself when the
  /// anchors meet).
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 delta);
  /// Lower-left corner's offset from the lower-left anchor, parent units.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  /// Upper-right corner's offset from the upper-right anchor, parent units.
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);

  /// Width and height of the rectangle, own units (before the element's own scale).
  Vector2 Size() const;
  /// Makes the rectangle this size, keeping anchors, pivot and anchored position.
  void SetSize(Vector2 size);
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Anchors the element to one edge of its parent, `inset` from it, `size` across that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  /// The rectangle in the element's own space: its corner is -Pivot x Size.
  Rect LocalRect() const;
  /// The rectangle in the parent's space, before the element's own rotation and scale.
  Rect GetRect() const;
  /// Corners in own space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The same corners in world space (screen pixels under a root canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Axis-aligned bounds of the world corners, x and y.
  Rect WorldBounds() const;
  /// Axis-aligned bounds of this rectangle in the own space of `space` (a scroll view's content
  /// in its viewport).
  Rect BoundsIn(const RectTransform& space) const;
  /// Where the line of sight through a screen point meets the element's plane, in own space;
  /// false when the element is seen edge-on.
  bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
  /// True when the screen point lies on the element's rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;

  /// The layout components enrolled with this element (see LayoutRoles).
  LayoutParts& Layout() { return _layout; }
  const LayoutParts& Layout() const { return _layout; }

 private:
  friend GameObject& CreateUIObject(std::string name, Transform* parent);

  Vector2 ParentSize() const;
  Vector2 ReferencePoint() const;
  ObjectId ParentId() const;
  /// Adopts a move made through the Transform API; re-places after a change of parent.
  void Sync() const;
  /// Syncs this element and every RectTransform above it, outermost first.
  void SyncChain() const;
  /// Writes the local position the anchors give.
  void Place();
  /// Re-places the children after this rectangle's size or pivot changed.
  void ChildrenFollow();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  // The anchored position and what was last written to the local position, so a move made
  // behind this class's back can be told apart and adopted.
  mutable Vector2 _anchoredPosition;
  mutable Vector2 _placedLocal;
  mutable Vector2 _placedReference;
  mutable ObjectId _placedParent;
  mutable bool _placed = false;
  LayoutParts _layout;
};

/// A new active UI object with a RectTransform, under `parent` when given (see GameObject::Create).
GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace hopscape
