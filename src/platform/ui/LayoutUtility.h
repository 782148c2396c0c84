#pragma once
// LayoutUtility: what an element asks for, combining the layout components on its object.

#include "platform/ui/RectTransform.h"

namespace hopscape {

class GameObject;

/// Size preferences along one axis; min and preferred are 0 or more, preferred at least min.
struct LayoutSizes {
  float Min = 0;
  float Preferred = 0;
  float Flexible = 0;
};

class LayoutUtility {
 public:
  /// The element's preferences along `axis`: for each of min, preferred and flexible, the value
  /// of the highest-priority enabled component with an opinion (the largest on a tie), else 0.
  /// Preferred is raised to min.
  static LayoutSizes GetSizes(const RectTransform& rect, RectAxis axis);
  static float GetMinSize(const RectTransform& rect, RectAxis axis) { return GetSizes(rect, axis).Min; }
  static float GetPreferredSize(const RectTransform& rect, RectAxis axis) { return GetSizes(rect, axis).Preferred; }
  static float GetFlexibleSize(const RectTransform& rect, RectAxis axis) { return GetSizes(rect, axis).Flexible; }
  /// True when an enabled component of the element asks its layout group to skip it.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace hopscape
