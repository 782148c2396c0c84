/*
 * Forces layout to happen immediately: the canvases are updated first, then the layout groups of
 * the wanted direction under a root are collected and rebuilt one by one. Start runs the same
 * static functions on the component's own object, as its two flags ask.
 */
#include "ui/LayoutGroupRefresher.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace hopscape {

namespace {
template <class Group>
void Rebuild(GameObject& root) {
  std::vector<Group*> groups;
  root.GetComponentsInChildren<Group>(groups);
  // The list is complete before the first rebuild, and a group whose object has no RectTransform
  // is passed over.
  for (Group* group : groups)
    if (RectTransform* rect = RectTransform::Of(group->GetGameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
}  // namespace

void LayoutGroupRefresher::RefreshHorizontal(GameObject& root) {
  Canvas::ForceUpdateCanvases();
  Rebuild<HorizontalLayoutGroup>(root);
}

void LayoutGroupRefresher::RefreshVertical(GameObject& root) {
  Canvas::ForceUpdateCanvases();
  Rebuild<VerticalLayoutGroup>(root);
}

void LayoutGroupRefresher::RefreshBoth(GameObject& root) {
  // This call has already updated the canvases, so only the vertical rebuild is left to do.
  RefreshHorizontal(root);
  Rebuild<VerticalLayoutGroup>(root);
}

void LayoutGroupRefresher::Start() {
  if (RefreshHorizontalAtStart) RefreshHorizontal(GetGameObject());
  if (RefreshVerticalAtStart) RefreshVertical(GetGameObject());
}

}  // namespace hopscape
