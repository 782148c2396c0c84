/*
 * Keeps an element's role lists in step with its components: joining appends role pointers and
 * leaving erases them, both through the RectTransform of the component's object. The lists own
 * nothing, so a role has to leave before it is destroyed or a rebuild would call a dangling
 * pointer.
 */
#include "platform/ui/LayoutRoles.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {

template <class T>
void Enrol(std::vector<T*>& list, T* role) {
  // Null stands for a role not played, and a repeated join adds nothing, which keeps a role from
  // running twice in one pass.
  if (role && std::find(list.begin(), list.end(), role) == list.end()) list.push_back(role);
}

template <class T>
void Withdraw(std::vector<T*>& list, T* role) {
  if (role) std::erase(list, role);
}

}  // namespace

void LayoutRoles::Join(Component& component, ILayoutElement* element, ILayoutSelfController* self, ILayoutGroup* group,
                       ILayoutIgnorer* ignorer) {
  RectTransform* rect = RectTransform::Of(component.GetGameObject());
  if (!rect) return;
  LayoutParts& parts = rect->Layout();
  Enrol(parts.Elements, element);
  Enrol(parts.SelfControllers, self);
  Enrol(parts.Groups, group);
  Enrol(parts.Ignorers, ignorer);
}

void LayoutRoles::Leave(Component& component, ILayoutElement* element, ILayoutSelfController* self, ILayoutGroup* group,
                        ILayoutIgnorer* ignorer) {
  RectTransform* rect = RectTransform::Of(component.GetGameObject());
  if (!rect) return;
  LayoutParts& parts = rect->Layout();
  Withdraw(parts.Elements, element);
  Withdraw(parts.SelfControllers, self);
  Withdraw(parts.Groups, group);
  Withdraw(parts.Ignorers, ignorer);
}

}  // namespace hopscape
