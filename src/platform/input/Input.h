#pragma once
// Input: the buttons the game reads, as a world system. Each world has its own (a test's world
// starts with every button off), and the frame loop's input phase advances them, so a state
// holds for exactly one frame. The front end and the headless bot call Press / Release on the
// world's buttons; tests do the same.
//
// Input detection is the gameplay switch (off during a cutscene): while it is off the jump button
// reads Off and presses of it are ignored. The back and confirm keys are system keys (pause,
// quit, dialogs) and keep working.

#include "platform/engine/World.h"
#include "platform/input/InputButton.h"

namespace hopscape {

class Input final : public WorldSystem {
 public:
  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The input of the current world (built on first use).
  static Input& Current();

  /// The jump button (a tap on the screen, the space key).
  InputButton& Jump() { return _jump; }
  const InputButton& Jump() const { return _jump; }
  /// The back key (escape; the platform's back button). Gameplay reads JustPressed.
  InputButton& Back() { return _back; }
  const InputButton& Back() const { return _back; }
  /// The confirm key (space, enter, a controller's A): a screen's or the top dialog's main
  /// button. A system key, like Back.
  InputButton& Submit() { return _submit; }
  const InputButton& Submit() const { return _submit; }

  bool DetectionEnabled() const { return _jump.Accepting(); }
  /// Switches input detection; off makes the jump button read Off at once and drops its waiting
  /// presses. It takes a new press after switching back on.
  void SetDetectionEnabled(bool enabled) { _jump.SetAccepting(enabled); }

 private:
  void Advance();

  World& _world;
  int _hook = 0;
  InputButton _jump;
  InputButton _back;
  InputButton _submit;
};

}  // namespace hopscape
