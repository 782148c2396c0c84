/*
 * Scrolls a content rectangle vertically by shifting its anchored position, with both rectangles
 * compared in the viewport's space, where y grows upward. Drags, the wheel and direct calls move
 * the content through MoveContent and then Clamp. The normalised position is worked out from the
 * rectangles on demand, so Refresh also notices changes made by layout when it compares that value
 * with the last one reported.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UISystem.h"

namespace hopscape {

RectTransform* ScrollRect::Content() const {
  GameObject* content = _content.Get();
  return content ? RectTransform::Of(*content) : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) { _content = content ? &content->GetGameObject() : nullptr; }

RectTransform* ScrollRect::Viewport() const {
  if (GameObject* viewport = _viewport.Get()) return RectTransform::Of(*viewport);
  return RectTransform::Of(GetGameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport ? &viewport->GetGameObject() : nullptr; }

bool ScrollRect::Bounds(Rect& view, Rect& content) const {
  const RectTransform* viewport = Viewport();
  const RectTransform* moving = Content();
  if (!viewport || !moving) return false;
  view = viewport->LocalRect();
  content = moving->BoundsIn(*viewport);
  return true;
}

float ScrollRect::VerticalNormalizedPosition() const {
  Rect view, content;
  if (!Bounds(view, content)) return 0;
  const float hidden = content.height - view.height;
  if (hidden <= 0) return view.y > content.y ? 1.0f : 0.0f;
  // With a view at y 0 of height 100 and a content of height 300, 200 is hidden: a content bottom
  // at -200 gives 1, at -50 gives 0.25.
  return (view.y - content.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  Rect view, content;
  if (!Bounds(view, content)) return;
  const float hidden = content.height - view.height;
  // For a short content `hidden` is negative and this target means little; the Clamp below then
  // settles where it rests.
  const float wantedBottom = view.y - std::clamp(position, 0.0f, 1.0f) * hidden;
  MoveContent(wantedBottom - content.y);
  Clamp();
}

void ScrollRect::ScrollBy(float delta) {
  MoveContent(delta);
  Clamp();
}

void ScrollRect::MoveContent(float delta) {
  RectTransform* moving = Content();
  const RectTransform* viewport = Viewport();
  if (!moving || !viewport || delta == 0) return;
  // The delta is in the viewport's units; the content's anchored position is in its parent's.
  Transform* parent = moving->Parent();
  Vector3 along{0, delta, 0};
  along = viewport->LocalToWorldMatrix().MultiplyVector(along);
  if (parent) along = parent->WorldToLocalMatrix().MultiplyVector(along);
  moving->SetAnchoredPosition(moving->AnchoredPosition() + Vector2{along.x, along.y});
}

void ScrollRect::Clamp() {
  Rect view, content;
  if (!Bounds(view, content)) return;
  const RectTransform* moving = Content();
  float bottom = content.y;
  float top = content.y + content.height;
  if (content.height < view.height) {
    // A short content acts as if it filled the view, grown about its pivot.
    const float excess = view.height - content.height;
    // A content of height 40 in a view of 100 has an excess of 60: pivot y 1 puts it all below, so
    // the top edges meet, while 0.5 splits it 30 and 30 and centres the content.
    bottom -= excess * moving->Pivot().y;
    top += excess * (1 - moving->Pivot().y);
  }
  float offset = 0;
  // The span is now at least as tall as the view, so a gap can be open at one end only and closing
  // it opens none at the other.
  if (top < view.y + view.height)
    offset = view.y + view.height - top;
  else if (bottom > view.y)
    offset = view.y - bottom;
  MoveContent(offset);
}

void ScrollRect::Refresh() {
  Clamp();
  const float position = VerticalNormalizedPosition();
  // The first refresh after enabling only records a baseline, so listeners hear changes and not
  // the starting position.
  if (!_hasReported) {
    _reported = position;
    _hasReported = true;
    return;
  }
  if (position == _reported) return;
  // Stored before the listeners run, so a move one of them makes is compared with this value at
  // the next refresh.
  _reported = position;
  _onValueChanged.Invoke(position);
}

// A drag needs no starting state, as OnDrag applies each event's own delta.
void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const RectTransform* viewport = Viewport();
  if (!viewport) return;
  // Screen pixels to the viewport's units, so the content follows the finger.
  const Vector3 local = viewport->WorldToLocalMatrix().MultiplyVector({event.Delta.x, event.Delta.y, 0});
  ScrollBy(local.y);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

// A positive wheel delta moves the content down and so shows what lies higher.
void ScrollRect::OnScroll(const PointerEventData& event) { ScrollBy(-event.ScrollDelta * _sensitivity); }

void ScrollRect::OnEnable() {
  UISystem::Current().ScrollRects().Add(*this, _slot);
  _hasReported = false;
}

void ScrollRect::OnDisable() {
  if (auto* system = UISystem::Find()) system->ScrollRects().Remove(_slot);
}

}  // namespace hopscape
