#pragma once
// ScrollRect: a vertical scroll view. Its content (a child of the viewport, usually grown by a
// layout group and a size fitter) moves up and down inside the viewport, and is kept from
// leaving it: when the content is taller, no gap opens above or below it; when it is shorter, it
// rests where its pivot puts it (at the top for a content pivoted at its top edge).
//
// The position is normalised: 1 shows the top of the content, 0 its bottom. Drags and the
// wheel move it; so do ScrollBy and SetVerticalNormalizedPosition. Listeners hear a changed
// position once per frame, at the end of the frame after layout, whatever moved it (a drag, a
// call, or content that grew).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace hopscape {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  /// The element that moves; null when unset or gone.
  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  /// The window the content is seen through; the scroll view's own rectangle when unset.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  /// Reference pixels the content moves per wheel notch.
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float pixels) { _sensitivity = pixels; }

  /// 1 at the top of the content, 0 at its bottom. A content no taller than the viewport reads
  /// 1 when its bottom lies below the viewport's bottom, else 0.
  float VerticalNormalizedPosition() const;
  /// Moves the content to show that position (clamped to 0..1).
  void SetVerticalNormalizedPosition(float position);
  /// Moves the content up by `delta` reference pixels of the viewport (down when negative),
  /// then keeps it in bounds.
  void ScrollBy(float delta);
  /// Heard with the new normalised position at the end of a frame in which it changed.
  UIEvent<float>& OnValueChanged() { return _onValueChanged; }

  /// Keeps the content in bounds and reports a changed position; the UI system calls it at
  /// the end of every frame.
  void Refresh();

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Content bounds in the viewport's space; false without content.
  bool Bounds(Rect& view, Rect& content) const;
  /// Moves the content by `delta` in the viewport's space (y only).
  void MoveContent(float delta);
  void Clamp();

  Ref<GameObject> _content;
  Ref<GameObject> _viewport;
  float _sensitivity = 40;
  UIEvent<float> _onValueChanged;
  float _reported = 0;
  bool _hasReported = false;
  int _slot = -1;
};

}  // namespace hopscape
