#pragma once
// LayoutRoles: which layout roles the enabled components of an element play. A component joins
// in OnEnable and leaves in OnDisable, so a rebuild walks these short lists instead of searching
// every component of every element for its roles. A component of another kind that implements
// a layout interface joins the same way.

#include <vector>

#include "platform/ui/LayoutInterfaces.h"

namespace hopscape {

class Component;

/// The enrolled layout roles of one element, in the order their components joined.
struct LayoutParts {
  std::vector<ILayoutElement*> Elements;
  std::vector<ILayoutSelfController*> SelfControllers;
  std::vector<ILayoutGroup*> Groups;
  std::vector<ILayoutIgnorer*> Ignorers;
};

/// Enrolment of a component's roles (pass null for the roles it does not play) with the
/// RectTransform of its object; a component on a plain Transform takes no part.
class LayoutRoles {
 public:
  /// Adds the roles; called from the component's OnEnable.
  static void Join(Component& component, ILayoutElement* element, ILayoutSelfController* self, ILayoutGroup* group,
                   ILayoutIgnorer* ignorer);
  /// Removes them again; called from the component's OnDisable.
  static void Leave(Component& component, ILayoutElement* element, ILayoutSelfController* self, ILayoutGroup* group,
                    ILayoutIgnorer* ignorer);
};

}  // namespace hopscape
