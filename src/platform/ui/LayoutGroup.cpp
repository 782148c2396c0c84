/*
 * Computes a row's or column's size wishes from its children, then places the children in the
 * space it received. The steps depend on their order: CalculateLayoutInputHorizontal collects the
 * children that the later steps reuse, the two calculations fill _totals, and the two SetLayout
 * calls read them. SetLayoutVertical comes last because it records the signature that NeedsLayout
 * compares. Setting changes go through Change, which discards the finished layout and asks for a
 * rebuild.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutRoles.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

namespace {

constexpr int Index(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }
float Along(Vector2 v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }

// Each step folds the value into the hash so far, so the order of the values matters and swapping
// two children normally changes the result.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

}  // namespace

template <class T>
void LayoutGroup::Change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  MarkDirty();
}

void LayoutGroup::SetPadding(const RectOffset& padding) { Change(_padding, padding); }
void LayoutGroup::SetSpacing(float spacing) { Change(_spacing, spacing); }
void LayoutGroup::SetChildAlignment(Alignment alignment) { Change(_alignment, alignment); }
void LayoutGroup::SetChildControlWidth(bool control) { Change(_controlWidth, control); }
void LayoutGroup::SetChildControlHeight(bool control) { Change(_controlHeight, control); }
void LayoutGroup::SetChildForceExpandWidth(bool expand) { Change(_expandWidth, expand); }
void LayoutGroup::SetChildForceExpandHeight(bool expand) { Change(_expandHeight, expand); }

void LayoutGroup::MarkDirty() {
  // Signature does not include settings such as padding or spacing, so this flag is what tells
  // NeedsLayout about them.
  _laidOut = false;
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
  UISystem::Current().LayoutGroups().Add(*this, _slot);
  LayoutRoles::Join(*this, this, nullptr, this, nullptr);
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  if (auto* system = UISystem::Find()) system->LayoutGroups().Remove(_slot);
  LayoutRoles::Leave(*this, this, nullptr, this, nullptr);
  // The parent's layout counted this group's preferences.
  MarkDirty();
}

void LayoutGroup::CollectChildren() {
  _children.clear();
  const Transform& self = GetTransform();
  const std::size_t count = self.ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    RectTransform* child = RectTransform::Of(self.GetChild(i));
    // Plain Transforms and inactive children take no room and get no spacing.
    if (!child || !child->GetGameObject().ActiveInHierarchy()) continue;
    if (LayoutUtility::IgnoresLayout(*child)) continue;
    _children.push_back(child);
  }
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, RectAxis axis) const {
  const bool horizontal = axis == RectAxis::Horizontal;
  const bool control = horizontal ? _controlWidth : _controlHeight;
  const bool expand = horizontal ? _expandWidth : _expandHeight;
  LayoutSizes sizes;
  if (control) {
    sizes = LayoutUtility::GetSizes(child, axis);
  } else {
    // An uncontrolled child keeps its size and only takes part in placement.
    const float size = Along(child.Size(), axis);
    sizes = {size, size, 0};
  }
  // Raises the weight to at least 1: 0 becomes 1, while 3 stays 3.
  if (expand) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
  return sizes;
}

// Gives the distance from the left or top edge to the content, including the leading padding. In a
// width of 200 with 10 padding on both sides, content of 100 leaves a surplus of 80; at fraction
// 0.5 it starts at 10 + 40 = 50. Content that is too large makes the surplus negative and moves
// the start back towards or past the edge.
float LayoutGroup::StartOffset(RectAxis axis, float requiredWithoutPadding) const {
  const RectTransform* rect = RectTransform::Of(GetGameObject());
  const bool horizontal = axis == RectAxis::Horizontal;
  const float padding = horizontal ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
  const float available = rect ? Along(rect->Size(), axis) : 0;
  const float surplus = available - (requiredWithoutPadding + padding);
  const float fraction = horizontal ? FractionFromLeft(_alignment) : FractionFromTop(_alignment);
  return (horizontal ? _padding.Left : _padding.Top) + surplus * fraction;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalculateAlong(RectAxis::Horizontal);
}

void LayoutGroup::CalculateLayoutInputVertical() { CalculateAlong(RectAxis::Vertical); }

void LayoutGroup::CalculateAlong(RectAxis axis) {
  const bool horizontal = axis == RectAxis::Horizontal;
  // True when the axis is the one the children follow: horizontal for a row, vertical for a
  // column.
  const bool alongLine = horizontal != _vertical;
  const float padding = horizontal ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
  LayoutSizes total{padding, padding, 0};
  for (const RectTransform* child : _children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    if (alongLine) {
      total.Min += s.Min + _spacing;
      total.Preferred += s.Preferred + _spacing;
      total.Flexible += s.Flexible;
    } else {
      total.Min = std::max(total.Min, s.Min + padding);
      total.Preferred = std::max(total.Preferred, s.Preferred + padding);
      total.Flexible = std::max(total.Flexible, s.Flexible);
    }
  }
  // The loop added a gap after every child, and the last one has no neighbour: three children need
  // two gaps. Without children the total is just the padding.
  if (alongLine && !_children.empty()) {
    total.Min -= _spacing;
    total.Preferred -= _spacing;
  }
  // A child may have a minimum above its preferred size; this keeps the range SetAlong
  // interpolates over from being negative.
  total.Preferred = std::max(total.Preferred, total.Min);
  _totals[Index(axis)] = total;
}

void LayoutGroup::SetLayoutHorizontal() { SetAlong(RectAxis::Horizontal); }

void LayoutGroup::SetLayoutVertical() {
  SetAlong(RectAxis::Vertical);
  // Everything is in place now: remember what this layout was made for.
  _signature = Signature();
  _laidOut = true;
}

void LayoutGroup::SetAlong(RectAxis axis) {
  const RectTransform* rect = RectTransform::Of(GetGameObject());
  if (!rect) return;
  const bool horizontal = axis == RectAxis::Horizontal;
  const bool alongLine = horizontal != _vertical;
  const bool control = horizontal ? _controlWidth : _controlHeight;
  const float size = Along(rect->Size(), axis);
  const float padding = horizontal ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom;
  const float fraction = horizontal ? FractionFromLeft(_alignment) : FractionFromTop(_alignment);
  const RectEdge edge = horizontal ? RectEdge::Left : RectEdge::Top;

  // Puts a child into its cell. A controlled child takes the cell's size; another keeps its own
  // and is aligned inside: 60 wide in a cell of 100 at fraction 0.5 moves in by 20.
  auto place = [&](RectTransform& child, float position, float cell) {
    if (control) {
      child.SetInsetAndSizeFromParentEdge(edge, position, cell);
    } else {
      const float own = Along(child.Size(), axis);
      child.SetInsetAndSizeFromParentEdge(edge, position + (cell - own) * fraction, own);
    }
  };

  if (!alongLine) {
    const float inner = size - padding;
    for (RectTransform* child : _children) {
      const LayoutSizes s = ChildSizes(*child, axis);
      // With size 200, inner 180, minimum 20 and preferred 100, a rigid child gets 100 and a
      // flexible one 180. The inner max keeps the upper bound from falling below the lower, which
      // std::clamp requires. A minimum above the inner size wins, so the child overflows.
      const float cell = std::clamp(inner, s.Min, std::max(s.Min, s.Flexible > 0 ? size : s.Preferred));
      place(*child, StartOffset(axis, cell), cell);
    }
    return;
  }

  const LayoutSizes& total = _totals[Index(axis)];
  float position = horizontal ? _padding.Left : _padding.Top;
  float perFlexible = 0;
  const float surplus = size - total.Preferred;
  if (surplus > 0) {
    // With no flexible child the whole line moves as one block; StartOffset adds padding itself,
    // so it is taken out of the total first. Otherwise the surplus is split by weight: 60 over a
    // total weight of 3 is 20 per unit, so a child of weight 2 grows by 40.
    if (total.Flexible == 0)
      position = StartOffset(axis, total.Preferred - padding);
    else
      perFlexible = surplus / total.Flexible;
  }
  // Below the preferred total, every child gives up the same fraction of its way from
  // preferred down to min.
  float towardsPreferred = 0;
  // With totals of 100 minimum and 300 preferred, a size of 200 gives 0.5, so a child ranging from
  // 20 to 80 gets 50. The test avoids dividing by zero, and the clamp keeps children at their
  // minimum when even that does not fit.
  if (total.Min != total.Preferred) towardsPreferred = std::clamp((size - total.Min) / (total.Preferred - total.Min), 0.0f, 1.0f);
  for (RectTransform* child : _children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    const float cell = std::lerp(s.Min, s.Preferred, towardsPreferred) + s.Flexible * perFlexible;
    place(*child, position, cell);
    position += cell + _spacing;
  }
}

// Hashes the group's own size and its children's ids, order and active flags. All children count,
// including ones the layout skips, so activating one is noticed.
std::uint64_t LayoutGroup::Signature() const {
  std::uint64_t hash = 0x51ed270b27a1u;
  if (const RectTransform* rect = RectTransform::Of(GetGameObject())) {
    const Vector2 size = rect->Size();
    // Hashing the exact bits means even the smallest change in size counts.
    hash = Mix(hash, std::bit_cast<std::uint32_t>(size.x));
    hash = Mix(hash, std::bit_cast<std::uint32_t>(size.y));
  }
  const Transform& self = GetTransform();
  const std::size_t count = self.ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    const GameObject& child = self.GetChild(i)->GetGameObject();
    const ObjectId id = child.Id();
    hash = Mix(hash, (std::uint64_t{id.Index} << 32) | id.Generation);
    hash = Mix(hash, child.ActiveSelf() ? 1 : 2);
  }
  return hash;
}

// The flag is tested first, so a group already known to be dirty skips walking its children.
bool LayoutGroup::NeedsLayout() const { return !_laidOut || Signature() != _signature; }

}  // namespace hopscape
