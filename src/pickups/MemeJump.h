#pragma once
// MemeJump: a pad that makes the goat jump by itself. While the goat overlaps it and may jump,
// the pad lets SkipTimes such moments pass, then presses the jump for PressTime seconds, at most
// TimesUsable times. Only one pad jumps the goat at a time: a new one cancels the last.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace hopscape {

class CharacterJump;
class Collider2D;

class MemeJump final : public Component, public IUpdate {
 public:
  // Scene values (the counts are taken when the pad starts).

  /// Game seconds the jump is held before it is let go.
  float PressTime = 0.75f;
  /// Moments with an allowed jump to let pass before the first jump.
  int SkipTimes = 0;
  /// Jumps the pad gives.
  int TimesUsable = 1;

  /// Jumps the jumper found this frame: presses now, lets go after PressTime.
  void StartJump();
  /// Lets go of the jump and forgets the jumper.
  void StopJump();
  /// Forgets the jumper without letting go (another pad took over).
  void CancelJump();

  /// Skips and uses still left.
  int SkipTimesLeft() const { return _skipTimes; }
  int TimesUsableLeft() const { return _timesUsable; }

  void Update() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  Task<void> HoldJump();

  int _skipTimes = 0;
  int _timesUsable = 0;
  Ref<CharacterJump> _currentJumper;
  Ref<Collider2D> _collider;
  ContactFilter2D _playerFilter;
  std::vector<Collider2D*> _results;
  Routine _hold;
  static MemeJump* _currentMemeJump;
};

}  // namespace hopscape
