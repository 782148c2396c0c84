/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size
 * LayoutUtility reports for it. Enabling, disabling and mode changes only mark the layout for
 * rebuild; the size is written in SetLayoutHorizontal and SetLayoutVertical, both through Fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutRoles.h"
#include "platform/ui/LayoutUtility.h"

namespace hopscape {

void ContentSizeFitter::OnEnable() {
  LayoutRoles::Join(*this, nullptr, this, nullptr, nullptr);
  MarkDirty();
}

void ContentSizeFitter::OnDisable() {
  LayoutRoles::Leave(*this, nullptr, this, nullptr, nullptr);
  MarkDirty();
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (_horizontal == mode) return;
  _horizontal = mode;
  MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (_vertical == mode) return;
  _vertical = mode;
  MarkDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(RectAxis::Horizontal, _horizontal); }

void ContentSizeFitter::SetLayoutVertical() { Fit(RectAxis::Vertical, _vertical); }

void ContentSizeFitter::Fit(RectAxis axis, FitMode mode) {
  RectTransform* rect = RectTransform::Of(GetGameObject());
  // An unconstrained axis returns before a size is read or written, so whatever set that width or
  // height before keeps its say.
  if (!rect || mode == FitMode::Unconstrained) return;
  const LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.Min : sizes.Preferred);
}

void ContentSizeFitter::MarkDirty() {
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace hopscape
