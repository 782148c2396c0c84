#pragma once
// LayoutGroup: lines its active children up in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in child order, inside its padding, with `Spacing` between them.
//
// Along the line, children get their preferred sizes while there is room (between min and
// preferred when there is not), and the room left over goes to the flexible ones by their
// weights; when nobody is flexible the row as a whole is placed by the child alignment. Across
// the line each child fills the inner size if flexible, else takes its preferred size, placed by
// the alignment. A group that does not control its children's size only moves them.
//
// The group is itself a layout element: it asks for the sum of its children along the line and
// the largest child across it, plus padding, so groups nest.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

/// Insets from the four edges, reference pixels.
struct RectOffset {
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float Bottom = 0;
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  /// Space kept free inside the group's edges, reference pixels.
  const RectOffset& Padding() const { return _padding; }
  void SetPadding(const RectOffset& padding);
  /// Gap between neighbouring children, reference pixels.
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  /// Where the children sit when they do not fill the group.
  Alignment ChildAlignment() const { return _alignment; }
  void SetChildAlignment(Alignment alignment);
  /// Whether the group sets its children's width / height (else it only places them).
  bool ChildControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool control);
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool control);
  /// Whether every child counts as flexible (weight at least 1) along that axis.
  bool ChildForceExpandWidth() const { return _expandWidth; }
  void SetChildForceExpandWidth(bool expand);
  bool ChildForceExpandHeight() const { return _expandHeight; }
  void SetChildForceExpandHeight(bool expand);
  /// True for a column, false for a row.
  bool IsVertical() const { return _vertical; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float MinWidth() const override { return _totals[0].Min; }
  float PreferredWidth() const override { return _totals[0].Preferred; }
  float FlexibleWidth() const override { return _totals[0].Flexible; }
  float MinHeight() const override { return _totals[1].Min; }
  float PreferredHeight() const override { return _totals[1].Preferred; }
  float FlexibleHeight() const override { return _totals[1].Flexible; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  /// True when the group has not been laid out since it was enabled, or its own size or its
  /// children (which ones, active or not) changed since. The UI system asks every frame.
  bool NeedsLayout() const;

 protected:
  explicit LayoutGroup(bool vertical) : _vertical(vertical) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class T>
  void Change(T& field, const T& value);
  void MarkDirty();
  void CollectChildren();
  LayoutSizes ChildSizes(const RectTransform& child, RectAxis axis) const;
  float StartOffset(RectAxis axis, float requiredWithoutPadding) const;
  void CalculateAlong(RectAxis axis);
  void SetAlong(RectAxis axis);
  std::uint64_t Signature() const;

  RectOffset _padding;
  float _spacing = 0;
  Alignment _alignment = Alignment::UpperLeft;
  bool _controlWidth = true;
  bool _controlHeight = true;
  bool _expandWidth = true;
  bool _expandHeight = true;
  bool _vertical;
  bool _laidOut = false;
  std::uint64_t _signature = 0;
  std::vector<RectTransform*> _children;  // valid during one rebuild
  LayoutSizes _totals[2];
  int _slot = -1;
};

}  // namespace hopscape
