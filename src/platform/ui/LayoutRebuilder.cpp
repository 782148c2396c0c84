/*
 * Runs layout by recursion over a tree of elements: one walk gathers preferences from the leaves
 * up, a second lets controllers set rectangles from the top down, and the pair runs for widths and
 * then for heights. Both walks go below an element only when a layout group is enrolled with it,
 * so a tree under a plain element needs a rebuild of its own root. Marking hands the outermost
 * root to the UISystem queue, while a forced rebuild starts at exactly the element it is given.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

namespace {

/// Children first, then this element's own preferences: a group adds up sizes already worked out.
void Calculate(RectTransform& rect, RectAxis axis) {
  if (!rect.GetGameObject().ActiveInHierarchy()) return;
  const LayoutParts& parts = rect.Layout();
  if (!parts.Groups.empty()) {
    const std::size_t count = rect.ChildCount();
    for (std::size_t i = 0; i < count; ++i)
      if (RectTransform* child = RectTransform::Of(rect.GetChild(i))) Calculate(*child, axis);
  }
  // By index: the lists belong to the element and nothing here changes them.
  for (std::size_t i = 0; i < parts.Elements.size(); ++i) {
    if (axis == RectAxis::Horizontal)
      parts.Elements[i]->CalculateLayoutInputHorizontal();
    else
      parts.Elements[i]->CalculateLayoutInputVertical();
  }
}

void Run(ILayoutController& controller, RectAxis axis) {
  if (axis == RectAxis::Horizontal)
    controller.SetLayoutHorizontal();
  else
    controller.SetLayoutVertical();
}

/// This element's own size first, then its children's places, then down the tree.
void Control(RectTransform& rect, RectAxis axis) {
  if (!rect.GetGameObject().ActiveInHierarchy()) return;
  const LayoutParts& parts = rect.Layout();
  for (std::size_t i = 0; i < parts.SelfControllers.size(); ++i) Run(*parts.SelfControllers[i], axis);
  // Without a group the children are not driven from here; self controllers have run by now, so a
  // lone fitter still sizes itself.
  if (parts.Groups.empty()) return;
  for (std::size_t i = 0; i < parts.Groups.size(); ++i) Run(*parts.Groups[i], axis);
  const std::size_t count = rect.ChildCount();
  for (std::size_t i = 0; i < count; ++i)
    if (RectTransform* child = RectTransform::Of(rect.GetChild(i))) Control(*child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  Calculate(layoutRoot, RectAxis::Horizontal);
  Control(layoutRoot, RectAxis::Horizontal);
  Calculate(layoutRoot, RectAxis::Vertical);
  Control(layoutRoot, RectAxis::Vertical);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  UISystem::Current().QueueLayoutRoot(FindLayoutRoot(rect));
}

RectTransform& LayoutRebuilder::FindLayoutRoot(RectTransform& rect) {
  RectTransform* root = &rect;
  for (RectTransform* parent = RectTransform::Of(rect.Parent()); parent; parent = RectTransform::Of(parent->Parent())) {
    // A plain parent ends the chain even when a group sits above it, matching where the walks
    // stop.
    if (parent->Layout().Groups.empty()) break;
    root = parent;
  }
  return *root;
}

}  // namespace hopscape
