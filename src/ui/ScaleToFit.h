#pragma once
// ScaleToFit: scales its element so that it fills its parent's width or height (a card or a
// banner laid out for one screen shape, shown on another). It keeps fitting while either
// rectangle changes; SettledTask tells when the layout has come to rest.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Rect.h"
#include "core/TCS.h"

namespace hopscape {

class GameObject;
class RectTransform;

class ScaleToFit : public Component, public IUpdate {
 public:
  enum class Mode : std::int32_t { Width = 0, Height = 1 };

  /// Fill the parent's width or its height.
  Mode FitMode = Mode::Width;
  /// Lowest scale given.
  float MinScale = 0;
  /// Highest scale given; 0 sets no limit.
  float MaxScale = 0;
  /// Settle the element's vertical / horizontal layouts before the first fit.
  bool RefreshUIVertical = false;
  bool RefreshUIHorizontal = false;
  /// The object whose rectangle is filled; by default the element's parent.
  Ref<GameObject> Parent;

  /// Completes with true the first time a frame finds both rectangles unchanged since the one
  /// before; with false when the component goes away before that.
  Task<bool> SettledTask() const { return _settled.GetTask(); }

  /// Fits now: scale = parent size / element size on the axis of FitMode, limited by MinScale
  /// and MaxScale. Nothing when the element has no width or height.
  void Fit();
  /// Fits again when a rectangle changed since the last frame; else counts as settled.
  void Update() override;

 protected:
  void Start() override;
  void OnDestroy() override { _settled.TrySetResult(false); }

 private:
  RectTransform* Element() const;
  RectTransform* ParentRect() const;

  TaskCompletionSource<bool> _settled = TCS::Create<bool>();
  Rect _lastElement;
  Rect _lastParent;
  bool _remembered = false;
};

}  // namespace hopscape
