#pragma once
// AnimatorController: what an Animator plays, shared by every animator that plays it. States
// are runs of sprite frames shown at a frame rate, looping or holding the last frame; parameters
// (bools, floats, ints and triggers) are set by the game per animator; transitions move from a
// state (or from any state) to another when their conditions hold, and optionally only once the
// state has played to an exit time. A transition switches at once: no blending.
//
// Built once from a def and never changed, so animators hold it by shared pointer. An override
// is a controller that keeps its base's states, parameters and transitions but shows other
// frames in some states (a skin's animation): AnimatorController::Override.
//
// Names are strings, as the game's data names them ("Running", "ySpeed", "Drain"); they are
// resolved to indices when the controller is built, so playing looks up nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

namespace hopscape {

enum class AnimatorParameterType : std::uint8_t { Bool, Float, Int, Trigger };

/// A parameter and its value when an animator starts.
struct AnimatorParameterDef {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Bool;
  /// Start value: bools and triggers are set when it is not 0; ints take it rounded.
  float Default = 0;

  static AnimatorParameterDef Bool(std::string name, bool value = false) {
    return {std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f};
  }
  static AnimatorParameterDef Float(std::string name, float value = 0) {
    return {std::move(name), AnimatorParameterType::Float, value};
  }
  static AnimatorParameterDef Int(std::string name, int value = 0) {
    return {std::move(name), AnimatorParameterType::Int, static_cast<float>(value)};
  }
  static AnimatorParameterDef Trigger(std::string name) { return {std::move(name), AnimatorParameterType::Trigger, 0}; }
};

/// How a condition tests its parameter.
enum class AnimatorConditionMode : std::uint8_t {
  If,        ///< a bool is true, or a trigger is set
  IfNot,     ///< a bool is false
  Greater,   ///< a float or int is above the threshold
  Less,      ///< a float or int is below the threshold
  Equals,    ///< an int equals the threshold
  NotEqual,  ///< an int differs from the threshold
};

/// One test of a transition; all of a transition's conditions must hold.
struct AnimatorCondition {
  std::string Parameter;
  AnimatorConditionMode Mode = AnimatorConditionMode::If;
  float Threshold = 0;

  static AnimatorCondition IsTrue(std::string p) { return {std::move(p), AnimatorConditionMode::If, 0}; }
  static AnimatorCondition IsFalse(std::string p) { return {std::move(p), AnimatorConditionMode::IfNot, 0}; }
  /// A trigger is set; firing the transition resets it.
  static AnimatorCondition Triggered(std::string p) { return {std::move(p), AnimatorConditionMode::If, 0}; }
  static AnimatorCondition Greater(std::string p, float v) { return {std::move(p), AnimatorConditionMode::Greater, v}; }
  static AnimatorCondition Less(std::string p, float v) { return {std::move(p), AnimatorConditionMode::Less, v}; }
  static AnimatorCondition Equals(std::string p, int v) {
    return {std::move(p), AnimatorConditionMode::Equals, static_cast<float>(v)};
  }
  static AnimatorCondition NotEqual(std::string p, int v) {
    return {std::move(p), AnimatorConditionMode::NotEqual, static_cast<float>(v)};
  }
};

/// A move from one state to another.
struct AnimatorTransitionDef {
  /// The state it leaves; empty: any state (tested before the current state's own transitions).
  std::string From;
  /// The state it enters.
  std::string To;
  std::vector<AnimatorCondition> Conditions{};
  /// Normalised time of the state being left from which the transition may fire (1 = the end of
  /// its first play). In a looping state an exit time below 1 comes round again every loop, and a
  /// transition whose conditions fail as it passes waits for the next loop; in a non-looping state
  /// the transition may fire at any time from then on. None: at any time.
  std::optional<float> ExitTime{};
  /// Normalised time the entered state starts at, in [0, 1).
  float Offset = 0;
  /// For any-state transitions: may fire while already in To, restarting it.
  bool CanTransitionToSelf = false;
};

/// A run of frames.
struct AnimatorStateDef {
  std::string Name;
  /// Shown in order; a state without frames leaves the renderer's sprite alone and lasts 1 s.
  std::vector<SpriteHandle> Frames{};
  /// Frames per second, above 0.
  float FrameRate = 12;
  /// Starts again after the last frame; otherwise holds it.
  bool Loop = true;
  /// Multiplies the animator's speed in this state, at or above 0.
  float Speed = 1;
};

/// Everything a controller is built from.
struct AnimatorControllerDef {
  std::string Name;
  std::vector<AnimatorStateDef> States{};
  /// Entered when an animator starts; empty: the first state.
  std::string DefaultState{};
  std::vector<AnimatorParameterDef> Parameters{};
  std::vector<AnimatorTransitionDef> Transitions{};
};

/// New frames for one state of a base controller.
struct AnimatorStateFrames {
  std::string State;
  std::vector<SpriteHandle> Frames{};
  /// Frames per second; none keeps the base state's.
  std::optional<float> FrameRate{};
};

/// Frames that replace those of named states of a base controller.
struct AnimatorOverrideDef {
  std::string Name;
  std::vector<AnimatorStateFrames> States{};
};

/// The sprites of `sheet` named `names`, in that order; a name missing from the sheet is left
/// out with a warning naming `what`. Sheets are small, so this searches linearly.
std::vector<SpriteHandle> FramesByName(const std::vector<SpriteHandle>& sheet, const std::vector<std::string>& names,
                                       std::string_view what = "animation");

class AnimatorController {
 public:
  /// A built state; its transitions are indices into Transitions().
  struct State {
    std::string Name;
    std::vector<SpriteHandle> Frames;
    float FrameRate;
    bool Loop;
    float Speed;
    std::vector<int> Transitions;
    /// Seconds of one play at speed 1.
    double Length() const;
  };
  struct Condition {
    int Parameter;
    AnimatorConditionMode Mode;
    float Threshold;
  };
  struct Transition {
    int From;  ///< -1: any state
    int To;
    std::vector<Condition> Conditions;
    std::optional<float> ExitTime{};
    float Offset;
    bool CanTransitionToSelf;
  };
  struct Parameter {
    std::string Name;
    AnimatorParameterType Type;
    float Default;
  };

  /// Builds a controller from `def`. Mistakes are warned about and left out, never fatal: a
  /// repeated state or parameter name (the later one), a frame rate not above 0 (12 is used), a
  /// transition naming an unknown state or parameter, or with a condition its parameter's type
  /// cannot take, or with neither conditions nor an exit time (it would fire every frame).
  static std::shared_ptr<const AnimatorController> Create(AnimatorControllerDef def);
  /// A controller like `base` whose named states show the frames in `def`; a state name `base`
  /// lacks is warned about and ignored. Null base gives null.
  static std::shared_ptr<const AnimatorController> Override(std::shared_ptr<const AnimatorController> base,
                                                            AnimatorOverrideDef def);

  const std::string& Name() const { return _name; }
  /// The controller this one overrides, or null.
  const std::shared_ptr<const AnimatorController>& Base() const { return _base; }

  const std::vector<State>& States() const { return _states; }
  const std::vector<Parameter>& Parameters() const { return _parameters; }
  const std::vector<Transition>& Transitions() const { return _transitions; }
  /// Transitions from any state, in the order given.
  const std::vector<int>& AnyStateTransitions() const { return _anyState; }
  /// Index of the default state, -1 when there are no states.
  int DefaultState() const { return _default; }

  /// Index of the state named `name`, or -1.
  int StateIndex(std::string_view name) const;
  /// Index of the parameter named `name`, or -1.
  int ParameterIndex(std::string_view name) const;

  /// Logs `message` as a warning the first time `key` is warned about for this controller, so a
  /// wrong name in a per-frame call is reported once, not every frame.
  void WarnOnce(std::string_view key, std::string_view message) const;

 private:
  AnimatorController() = default;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  std::string _name;
  std::shared_ptr<const AnimatorController> _base;
  std::vector<State> _states;
  std::vector<Parameter> _parameters;
  std::vector<Transition> _transitions;
  std::vector<int> _anyState;
  int _default = -1;
  Index _stateIndex;
  Index _parameterIndex;
  mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace hopscape
