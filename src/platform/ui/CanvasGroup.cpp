/*
 * Answers what the enabled groups on an object and its ancestors mean for it, by one upward walk
 * that the three static queries share. Nothing is cached, so each query sees the present settings.
 * Controls hold state that depends on the groups, so changes to interactability or to ignoring
 * parents are pushed to them through NotifyControls.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace hopscape {

namespace {

/// Calls `visit` with each enabled group from `object` upwards until one that ignores its
/// parents; `visit` returns false to stop early.
template <class F>
void WalkGroups(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    t->GetGameObject().ForEachComponent([&](Component& c) {
      // The component loop has no early exit here, so the flag skips the rest of this object's
      // components.
      if (stop) return;
      auto* group = dynamic_cast<CanvasGroup*>(&c);
      if (!group || !group->IsActiveAndEnabled()) return;
      // The group is visited before its ignore flag is read, so its own settings still count.
      if (!visit(*group) || group->IgnoreParentGroups()) stop = true;
    });
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (IsActiveAndEnabled()) NotifyControls();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (_ignoreParentGroups == ignore) return;
  _ignoreParentGroups = ignore;
  if (IsActiveAndEnabled()) NotifyControls();
}

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // Groups of 0.5 and 0.5 give 0.25.
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.Interactable();
    // Stops at the first refusal, which a group further up therefore cannot overturn.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    blocks = g.BlocksRaycasts();
    return blocks;
  });
  return blocks;
}

void CanvasGroup::NotifyControls() {
  std::vector<Selectable*> controls;
  GetGameObject().GetComponentsInChildren(controls);
  for (Selectable* s : controls) s->RefreshState();
}

}  // namespace hopscape
