#pragma once
// Animator: plays an AnimatorController on its object and shows the current frame in the
// object's SpriteRenderer (or, without one, in a component that is an ISpriteTarget, such as a
// UI image). The world's AnimatorSystem advances every playing animator once per frame in the
// Animators phase (after tweens, before LateUpdate, so reskinning sees this frame's sprite).
//
// Per frame, each animator: advances its state's time by the frame's delta x Speed() x the
// state's speed (game time, or real time in UnscaledTime mode); then takes the first transition
// that can fire (any-state transitions first, then the state's own, each in the order given),
// at most one per frame; then shows the frame for the state's time: frame k of a state at rate r
// from k / r seconds after it was entered. A state entered by Play or on enabling is shown at
// its start time in the next Animators phase and advances from the frame after.
//
// Playing starts when the animator becomes active and enabled: it enters the controller's
// default state with every parameter at its default. Disabling it (or its object) ends the play;
// enabling it again starts afresh, so a pooled object comes back as new. While it is not
// playing, Play and the parameter setters do nothing, and the getters give the defaults.
//
// A state or parameter name the controller lacks, or a parameter of another type, is warned
// about once per controller and name; the call does nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class AnimatorSystem;

/// A component that shows an animator's frames when its object has no SpriteRenderer.
class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  /// The frame to show; called after every animator of the frame has advanced, in the
  /// Animators phase, and only when the frame's sprite differs from the last one given.
  virtual void ShowAnimatedSprite(const SpriteHandle& sprite) = 0;
};

/// Which clock drives an animator.
enum class AnimatorUpdateMode : std::uint8_t {
  GameTime,      ///< scaled: stops while the game is paused
  UnscaledTime,  ///< real time: menus that animate while paused
};

class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// The controller played, or null.
  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  /// Plays another controller (an override, for a skin). While playing, the parameters it shares
  /// with the old one (same name and type) keep their values, and a state of the same name keeps
  /// playing at its time; otherwise it starts in the new default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  /// Multiplies every state's speed; 1 is as authored, 0 holds the frame; below 0 counts as 0.
  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode);

  /// Switches to the state named `state` at `normalizedTime` (0 = its start, 0.5 halfway through
  /// its first play). `layer` is -1 or 0: there is one layer.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  /// The same by the controller's index of the parameter (AnimatorController::ParameterIndex),
  /// for what is set every frame: no name is looked up. An index the controller does not have
  /// is ignored; a parameter of another type is refused as by name, with the same warning.
  void SetBoolAt(int parameter, bool value);
  void SetFloatAt(int parameter, float value);
  /// Sets a trigger: it stays set until a transition testing it fires (which resets it) or
  /// ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  /// The value of a bool, or whether a trigger is set.
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  /// Playing: active and enabled, with a controller that has a state.
  bool IsPlaying() const;
  /// Name of the current state; empty when not playing.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return IsPlaying() && CurrentStateName() == name; }
  /// Time in the current state in plays of it: 0 at its start, 1 after one play, 2.5 halfway
  /// through its third (it keeps counting in a non-looping state that holds its last frame).
  float NormalizedTime() const;
  /// Index of the frame shown in the current state; -1 when not playing or the state has none.
  int CurrentFrameIndex() const;
  /// The sprite of the current frame, or null.
  SpriteHandle CurrentSprite() const;
  /// Starts again from the default state with every parameter at its default.
  void Rebind();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;

  // The value slot of the parameter at `index` when it has that type; else -1 (warning by name).
  int ValueSlot(int index, AnimatorParameterType type) const;
  // Warns once per animator when there is no controller to take a call.
  bool CheckController(const char* verb, std::string_view name) const;

  std::shared_ptr<const AnimatorController> _controller;
  float _speed = 1;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::GameTime;
  AnimatorSystem* _system = nullptr;  // set while playing
  int _slot = -1;                     // place in the system's dense list while playing
  mutable bool _warnedNoController = false;
};

}  // namespace hopscape
