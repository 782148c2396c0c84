/*
 * Turns anchors, pivot, anchored position and size delta into the local position held by
 * Transform, and reads moves made there back into the anchored position. Setters sync first to
 * adopt such a move, then change their fields and re-place this element, its children or both, as
 * the change requires. Sizes are not stored but computed up the parents on each request. World
 * queries sync the chain of parents first, since a stale one would shift the result.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"

namespace hopscape {

namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }
float Get(Vector2 v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }
bool Stretches(Vector2 min, Vector2 max) { return min.x != max.x || min.y != max.y; }

}  // namespace

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

// The class is final, so an exact type check is a full check, and far cheaper than a
// dynamic_cast on the paths layout runs many times.
RectTransform* RectTransform::Of(Transform* transform) {
  return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
}

RectTransform* RectTransform::Of(const GameObject& object) { return Of(&object.GetTransform()); }

ObjectId RectTransform::ParentId() const {
  const Transform* parent = Parent();
  return parent ? parent->GetGameObject().Id() : ObjectId{};
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = Of(Parent());
  return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::ReferencePoint() const {
  const RectTransform* parent = Of(Parent());
  if (!parent) return {};
  const Vector2 size = parent->Size();
  const Vector2 lowerLeft = -Times(parent->_pivot, size);
  // With the pivot at 0.5 and anchors at 0.25 and 0.75, the point lies at 0.5 of the parent; for a
  // parent 200 wide with its own pivot at 0.5 that is -100 + 100 = 0.
  const Vector2 between{std::lerp(_anchorMin.x, _anchorMax.x, _pivot.x), std::lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
  return lowerLeft + Times(size, between);
}

// The stored local position reveals an outside move. With reference 100 and anchored 20 the placed
// value is 120; if a tween then writes 150, the mismatch makes the anchored position 150 - 100 =
// 50. On first use nothing was placed yet, so the anchored position wins over the local one.
void RectTransform::Sync() const {
  const Vector3 local = LocalPosition();
  const Vector2 xy{local.x, local.y};
  if (!_placed || ParentId() != _placedParent) {
    // New, or under another parent. A changed local position means the move kept the world
    // position, which then wins; otherwise the anchored position is kept and placed anew.
    if (_placed && xy != _placedLocal) _anchoredPosition = xy - ReferencePoint();
    auto& self = const_cast<RectTransform&>(*this);
    self.Place();
    self.ChildrenFollow();
    return;
  }
  if (xy != _placedLocal) {
    _anchoredPosition = xy - _placedReference;
    _placedLocal = xy;
  }
}

void RectTransform::SyncChain() const {
  // Holds at most the nearest 64 RectTransforms; they are synced from the top because re-placing a
  // parent also re-places those below it.
  const RectTransform* chain[64];
  int n = 0;
  for (const Transform* t = this; t && n < 64; t = t->Parent())
    if (const auto* r = Of(const_cast<Transform*>(t))) chain[n++] = r;
  while (n > 0) chain[--n]->Sync();
}

// Overwrites the local x and y, so an outside move has to be adopted beforehand or it is lost; z
// is kept.
void RectTransform::Place() {
  const Vector2 reference = ReferencePoint();
  const Vector2 xy = reference + _anchoredPosition;
  SetLocalPosition({xy.x, xy.y, LocalPosition().z});
  _placedLocal = xy;
  _placedReference = reference;
  _placedParent = ParentId();
  _placed = true;
}

void RectTransform::ChildrenFollow() {
  const std::size_t count = ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    RectTransform* child = Of(GetChild(i));
    if (!child) continue;
    // Sync runs before Place so a move of the child is measured against its old reference point,
    // then carried to the new one.
    child->Sync();
    child->Place();
    // A child whose anchors meet keeps its size, so nothing below it has to move.
    if (Stretches(child->_anchorMin, child->_anchorMax)) child->ChildrenFollow();
  }
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }

void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  Place();
  ChildrenFollow();
}

void RectTransform::SetPivot(Vector2 pivot) {
  Sync();
  if (pivot == _pivot) return;
  _pivot = pivot;
  // Where the anchors differ, the reference point moves with the pivot, so the local position is
  // written again even though the anchored position is kept.
  Place();
  ChildrenFollow();
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  _anchoredPosition = position;
  // Children are placed relative to this element's pivot, so their local positions stay right.
  Place();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
  Sync();
  if (delta == _sizeDelta) return;
  _sizeDelta = delta;
  // No Place here: the pivot's position does not depend on the element's own size, but the
  // children's reference points do.
  ChildrenFollow();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Times(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Times(_sizeDelta, Vector2{1, 1} - _pivot); }

void RectTransform::SetOffsetMin(Vector2 offset) {
  // OffsetMin syncs first. Size and position change together so the opposite corner stays: at size
  // 100, pivot 0.5 and position 0, moving the offset from -50 to -70 gives size 120 and position
  // -10, and OffsetMax is still 50.
  const Vector2 change = offset - OffsetMin();
  _sizeDelta -= change;
  _anchoredPosition += Times(change, Vector2{1, 1} - _pivot);
  Place();
  ChildrenFollow();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  _sizeDelta += change;
  _anchoredPosition += Times(change, _pivot);
  Place();
  ChildrenFollow();
}

// Parent 400 wide, anchors 0.25 and 0.75, delta 20: 20 + 400 x 0.5 = 220.
Vector2 RectTransform::Size() const { return _sizeDelta + Times(ParentSize(), _anchorMax - _anchorMin); }

void RectTransform::SetSize(Vector2 size) {
  SetSizeDelta(size - Times(ParentSize(), _anchorMax - _anchorMin));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Vector2 delta = _sizeDelta;
  At(delta, axis) = size - Get(ParentSize(), axis) * (Get(_anchorMax, axis) - Get(_anchorMin, axis));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  Sync();
  const RectAxis axis = (edge == RectEdge::Left || edge == RectEdge::Right) ? RectAxis::Horizontal : RectAxis::Vertical;
  const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  At(_anchorMin, axis) = anchor;
  At(_anchorMax, axis) = anchor;
  At(_sizeDelta, axis) = size;
  const float pivot = Get(_pivot, axis);
  // From the far edge positions run negative: inset 10, size 100 and pivot 0.5 give -60 at the
  // right and 60 at the left.
  At(_anchoredPosition, axis) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
  Place();
  ChildrenFollow();
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  const Vector2 corner = -Times(_pivot, size);
  return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
  Sync();
  const Vector2 size = Size();
  const Vector2 corner = _placedLocal - Times(_pivot, size);
  return {corner.x, corner.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = LocalRect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncChain();
  const Matrix4x4 toWorld = LocalToWorldMatrix();
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (auto& c : corners) c = toWorld.MultiplyPoint(c);
  return corners;
}

namespace {
Rect BoundsOf(const std::array<Vector3, 4>& corners) {
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // lowest() and not min(), which for floats is the smallest positive value and would hide
  // negative coordinates.
  Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const auto& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::MinMax(lo, hi);
}
}  // namespace

Rect RectTransform::WorldBounds() const { return BoundsOf(GetWorldCorners()); }

Rect RectTransform::BoundsIn(const RectTransform& space) const {
  space.SyncChain();
  SyncChain();
  const Matrix4x4 toSpace = space.WorldToLocalMatrix() * LocalToWorldMatrix();
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (auto& c : corners) c = toSpace.MultiplyPoint(c);
  return BoundsOf(corners);
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
  SyncChain();
  const Matrix4x4 toWorld = LocalToWorldMatrix();
  const auto& m = toWorld.m;
  // Determinant of the rotation and scale part; near zero there is no inverse to take.
  const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
  // The line of sight is parallel to z; find where it crosses the element's z = 0 plane.
  const Matrix4x4 toLocal = toWorld.InverseAffine();
  // Both the point and the direction go into own space; t is how far along the line z becomes 0.
  const Vector3 origin = toLocal.MultiplyPoint({screen.x, screen.y, 0});
  const Vector3 along = toLocal.MultiplyVector({0, 0, 1});
  if (std::fabs(along.z) < 1e-6f) return false;
  const float t = -origin.z / along.z;
  local = {origin.x + t * along.x, origin.y + t * along.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenToLocalPoint(screen, local)) return false;
  const Rect r = LocalRect();
  return r.width > 0 && r.height > 0 && r.Contains(local);
}

GameObject& CreateUIObject(std::string name, Transform* parent) {
  GameObject& object = GameObject::Create(std::move(name), parent);
  // The first Sync places the element at once, so its local position matches its anchors from the
  // start.
  object.ReplaceTransform<RectTransform>().Sync();
  return object;
}

}  // namespace hopscape
