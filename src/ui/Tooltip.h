#pragma once
// Tooltip: a small note that flips into view, lingers, and flips away ("Copied!"). Asked to show
// again while it is up, it lingers anew instead of flipping twice.

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace hopscape {

class Tooltip : public Component {
 public:
  /// Seconds it stays up after it has flipped in (real time).
  float LingerTime = 3.5f;
  /// Seconds of each flip, in and out.
  static constexpr float FLIP_SECONDS = 0.1f;
  /// The turn about x that hides it edge-on, degrees.
  static constexpr float HIDDEN_ANGLE = 90;

  /// Shows it (or keeps it up for another LingerTime); see the header comment.
  void ShowOrLinger();
  /// Stops both flips and hides it now.
  void HideImmediate();
  bool Showing() const { return _show.IsActive(); }
  bool Hiding() const { return _hide.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  void StartHide(float delay);

  Tween _show;
  Tween _hide;
};

}  // namespace hopscape
