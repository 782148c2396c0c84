#pragma once
// PartyMode: dresses an element up while it is enabled: it swings back and forth, pulses, gets
// knocked into squashed shapes now and then, and cycles the colour of a text through the hues.
// Each of these is off when its duration, rate or frequency is 0. Disabling it puts the element
// back as it was.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class Text;

class PartyMode final : public Component, public IUpdate {
 public:
  // Scene values.

  /// Swing amplitude, Euler degrees: from +Rotation to -Rotation and back.
  Vector3 Rotation{};
  /// Real seconds of one swing; 0: no swing.
  float RotationDuration = 0;
  /// Pulse size, times the element's own scale.
  float Scale = 1;
  /// Real seconds of one pulse; 0: no pulse.
  float ScaleDuration = 0;
  /// Game seconds of one colour cycle; 0: no colour cycling.
  float ColorRate = 0;
  /// The text whose colour cycles, or none.
  Ref<hopscape::Text> Text;
  /// The squashed local scales of the two knocks of a pair.
  Vector3 HorizontalKnockScale{1.2f, 0.8f, 1};
  Vector3 VerticalKnockScale{0.8f, 1.2f, 1};
  /// Game seconds before each knock pair; 0: no knocks.
  float KnockFrequency = 0;
  /// Game seconds between the two knocks of a pair.
  float KnockGap = 0;

  /// Game seconds a knock takes to squash and to come back.
  static constexpr float KNOCK_OUT_SECONDS = 0.1f;
  static constexpr float KNOCK_BACK_SECONDS = 0.2f;

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Task<void> KnockLoop();
  Task<void> Knock(Vector3 shape);
  void Restore();

  bool _initialized = false;
  bool _active = false;  // enabled and not yet restored
  bool _cyclingColor = false;
  Vector3 _originalScale{1, 1, 1};
  Quaternion _originalRotation;
  Routine _cancel;  // the knock loop
  Color _originTextColor = Color::White();
};

}  // namespace hopscape
