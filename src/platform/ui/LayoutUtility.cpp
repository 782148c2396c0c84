/*
 * Merges the opinions of the components enrolled with an element into one set of sizes. Each
 * property is voted on separately, so the minimum may come from one component and the preferred
 * size from another.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/ui/LayoutInterfaces.h"

namespace hopscape {

namespace {

/// The winning opinion for one property: highest priority, then largest value.
struct Vote {
  float Value = -1;
  int Priority = -1;
  bool Any = false;
  void Offer(float value, int priority) {
    // Zero is a real opinion and can beat a larger value of lower priority; negatives drop out
    // here.
    if (value < 0) return;
    // Offers of 80 at priority 0, then 50 and 60 at priority 1, leave 60.
    if (!Any || priority > Priority || (priority == Priority && value > Value)) {
      Value = value;
      Priority = priority;
      Any = true;
    }
  }
  float Or(float fallback) const { return Any ? Value : fallback; }
};

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectAxis axis) {
  Vote min, preferred, flexible;
  const bool horizontal = axis == RectAxis::Horizontal;
  for (const ILayoutElement* element : rect.Layout().Elements) {
    const int priority = element->LayoutPriority();
    min.Offer(horizontal ? element->MinWidth() : element->MinHeight(), priority);
    preferred.Offer(horizontal ? element->PreferredWidth() : element->PreferredHeight(), priority);
    flexible.Offer(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
  }
  LayoutSizes sizes{min.Or(0), preferred.Or(0), flexible.Or(0)};
  // Minimum 120 with preferred 80 comes out as preferred 120.
  sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
  return sizes;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (const ILayoutIgnorer* ignorer : rect.Layout().Ignorers)
    if (ignorer->IgnoreLayout()) return true;
  return false;
}

}  // namespace hopscape
