#pragma once
// Canvas: the root of a UI tree drawn over the screen. Its elements are laid out in pixels of a
// reference screen of 1920 x 1080; the canvas scales them to the real screen, matching its width,
// its height or a blend of the two, so the layout keeps its proportions on any display. Under a
// root canvas, world units are screen pixels from the bottom-left corner.
//
// The canvas belongs on a root UI object (CreateUIObject without a parent). A canvas below
// another is part of that canvas's tree: it does not scale, and the outer canvas's sorting order
// counts for it.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/Screen.h"

namespace hopscape {

class RectTransform;

class Canvas final : public Component {
 public:
  /// The reference screen a new canvas lays out for, pixels.
  static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1920, 1080};

  /// The screen size the layout is made for, reference pixels (both above 0).
  Vector2 ReferenceResolution() const { return _reference; }
  void SetReferenceResolution(Vector2 resolution);
  /// 0 scales by the width ratio, 1 by the height ratio, between blends them (geometrically).
  /// Defaults to 1: phones are wider than 16:9, and matching height keeps every row on screen.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  /// Canvases with a higher order are drawn over, and take the pointer before, lower ones.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  /// Screen pixels per reference pixel, as last applied (1 before the canvas first awoke).
  float ScaleFactor() const { return _scale; }
  /// True when no canvas lies above this one.
  bool IsRootCanvas() const;
  /// The outermost canvas of this one's tree (itself when it is a root).
  const Canvas& RootCanvas() const;

  /// The scale for a screen: 2 ^ lerp(log2(width ratio), log2(height ratio), match).
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
  /// Applies the current screen to every canvas now (otherwise they follow it on the next frame).
  static void ForceUpdateCanvases();
  /// Sizes and scales this root canvas for `screen` (nothing for a nested canvas).
  void Apply(const ScreenFacts& screen);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 _reference = DEFAULT_REFERENCE_RESOLUTION;
  float _match = 1;
  int _sortingOrder = 0;
  float _scale = 1;
  int _slot = -1;
  bool _warned = false;
};

}  // namespace hopscape
