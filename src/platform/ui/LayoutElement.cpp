/*
 * Supplies hand-set sizes and the ignore flag to the layout while enabled, by joining LayoutRoles
 * both as element and as ignorer. Each setter that changes a value marks the rectangle for
 * rebuild.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutRoles.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

void LayoutElement::OnEnable() {
  LayoutRoles::Join(*this, this, nullptr, nullptr, this);
  MarkDirty();
}

void LayoutElement::OnDisable() {
  LayoutRoles::Leave(*this, this, nullptr, nullptr, this);
  MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
  if (_priority == priority) return;
  _priority = priority;
  MarkDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (_ignoreLayout == ignore) return;
  _ignoreLayout = ignore;
  MarkDirty();
}

// The field comes by reference so that the six size setters share one comparison; setting an equal
// value causes no rebuild.
void LayoutElement::Change(float& field, float value) {
  if (field == value) return;
  field = value;
  MarkDirty();
}

void LayoutElement::MarkDirty() {
  if (RectTransform* rect = RectTransform::Of(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace hopscape
