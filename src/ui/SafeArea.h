#pragma once
// SafeArea: keeps its element inside the part of the screen that notches and rounded corners
// leave free, by anchoring it to the safe area. The anti-padding lets the element reach that many
// screen pixels back into a cut-out edge (a background that should run under the notch).

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/Rect.h"

namespace hopscape {

class SafeArea : public Component, public IUpdate {
 public:
  /// Fit the left and right edges / the bottom and top edges; an axis left out keeps its anchors.
  bool Horizontal = true;
  bool Vertical = true;
  /// Screen pixels given back at the left and bottom edges, where they are cut.
  Vector2 AntiPaddingMin;
  /// Screen pixels given back at the right and top edges, where they are cut.
  Vector2 AntiPaddingMax;

  /// Anchors again when the safe area or the screen changed since the last fit.
  void Update() override;
  /// Fits the anchors to the current safe area now.
  void Apply();
  /// The left inset in the parent's units: the left anchor x the parent's width.
  float AbsoluteX() const;

 protected:
  void Awake() override { Apply(); }

 private:
  Rect _applied;
  Vector2 _screen;
};

}  // namespace hopscape
