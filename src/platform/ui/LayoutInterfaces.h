#pragma once
// The roles a component can play in automatic layout. A layout rebuild first asks the elements
// for their sizes, children before parents (so a group can add up its children), then lets the
// controllers place and size, parents before children; widths are done before heights, so a
// wrapping text knows its width when it is asked for its height.
//
// Sizes are in the parent's units (reference pixels under a canvas). A negative value means "no
// opinion": another component on the same object, or the default, decides.
//
// A component takes part in layout while it is enrolled with its element (LayoutRoles.h).

namespace hopscape {

/// Something with size preferences: texts, images, layout groups, LayoutElement.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Work out the horizontal preferences (called before they are read in a rebuild).
  virtual void CalculateLayoutInputHorizontal() {}
  /// Work out the vertical preferences (called after every width of the rebuild was set).
  virtual void CalculateLayoutInputVertical() {}
  /// The size below which the element must not be made.
  virtual float MinWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  /// The size the element would like when there is room.
  virtual float PreferredWidth() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  /// Its share of the room left once everyone has their preferred size (relative weights).
  virtual float FlexibleWidth() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  /// Among the components of one object, the highest priority with an opinion wins.
  virtual int LayoutPriority() const { return 0; }
};

/// Something that sets sizes and positions during a rebuild.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// A controller of its own rectangle (ContentSizeFitter); runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

/// A controller of its children's rectangles (the layout groups).
class ILayoutGroup : public ILayoutController {};

/// An element that may ask its layout group to leave it alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace hopscape
