#pragma once
// Bounce: makes a UI element hop: after InitialDelay it rises by Offset, floats, falls back to
// where it started, pauses and rises again, for as long as it exists. Hidden, it waits where it
// started; shown again, it starts over from the delay. All values are scene values.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class RectTransform;

class Bounce final : public Component {
 public:
  /// Game seconds before the first hop.
  float InitialDelay = 0;
  /// Game seconds of pause before each rise.
  float Frequency = 1;
  /// How far the element rises, canvas units.
  Vector2 Offset{0, 20};
  /// Game seconds of the rise (ease-out) and of the fall (ease-in).
  float RiseTime = 0.2f;
  float FallTime = 0.2f;
  /// Game seconds at the top.
  float FloatTime = 0;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Task<void> Hop();
  Task<void> MoveTo(Vector2 to, float seconds, bool rising);

  bool _started = false;  // the start position is known
  RectTransform* _rectTransform = nullptr;
  Vector2 _startPosition{};
};

}  // namespace hopscape
