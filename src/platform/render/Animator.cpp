/*
 * Gives a game object named access to a playhead that the AnimatorSystem holds. Calls check the
 * state or parameter name against the controller, then read or write the playhead through
 * _system->Of(*this). While _system is null, Play and the parameter setters do nothing and the
 * parameter getters answer with the controller's defaults. Speed and update mode are also stored
 * in the component itself.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/AnimatorSystem.h"

namespace hopscape {

namespace {

// CurrentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string& NoName() {
  static const std::string empty;
  return empty;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "a parameter";
}

// The index of parameter `name` if it exists with one of the types `a` or `b`; -1 (warned about
// once per controller and name) otherwise.
int Parameter(const AnimatorController& c, std::string_view name, AnimatorParameterType a, AnimatorParameterType b) {
  const int index = c.ParameterIndex(name);
  if (index < 0) {
    // The key's prefix keeps this warning apart from the wrong-type one below, so one name can
    // raise each of them once.
    c.WarnOnce(std::string("parameter:").append(name),
               "Animator controller " + c.Name() + " has no parameter " + std::string(name));
    return -1;
  }
  const AnimatorParameterType type = c.Parameters()[static_cast<std::size_t>(index)].Type;
  // Callers that accept a single type pass it twice; GetBool passes Bool and Trigger. The warning
  // names only the first.
  if (type != a && type != b) {
    c.WarnOnce(std::string("type:").append(name), "Animator controller " + c.Name() + ": parameter " +
                                                      std::string(name) + " is " + TypeName(type) + ", not " +
                                                      TypeName(a));
    return -1;
  }
  return index;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {}

void Animator::OnEnable() { AnimatorSystem::Current().Add(*this); }

void Animator::OnDisable() {
  // The guard lets a disable pass quietly when the animator is in no system.
  if (_system) _system->Remove(*this);
}

// Warns once per animator rather than through WarnOnce, which needs a controller to keep count.
// SetController clears the flag, so losing the controller again warns again. The verb and name
// complete the sentence, as in "has no controller to play Run".
bool Animator::CheckController(const char* verb, std::string_view name) const {
  if (_controller) return true;
  if (!_warnedNoController) {
    _warnedNoController = true;
    Log::Warning("Animator of " + Name() + " has no controller to " + verb + " " + std::string(name));
  }
  return false;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The old controller must outlive the switch: the playhead still points into it.
  std::shared_ptr<const AnimatorController> old = std::move(_controller);
  _controller = std::move(controller);
  _warnedNoController = false;
  // Switch gets the old controller as a raw pointer; the local shared pointer keeps it valid until
  // this method returns.
  if (_system) _system->Switch(_system->Of(*this), old.get());
}

void Animator::SetSpeed(float speed) {
  // Stored here even when there is no playhead to write to, so the setting is not lost.
  _speed = speed;
  if (_system) _system->Of(*this).Speed = speed;
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode) {
  _updateMode = mode;
  if (_system) _system->Of(*this).Unscaled = mode == AnimatorUpdateMode::UnscaledTime;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!_system || !CheckController("play", state)) return;
  // Both -1 and 0 mean the single layer there is. Any other number is warned about once and
  // nothing plays.
  if (layer != -1 && layer != 0) {
    _controller->WarnOnce("layer:" + std::to_string(layer),
                          "Animator controller " + _controller->Name() + " has no layer " + std::to_string(layer));
    return;
  }
  const int index = _controller->StateIndex(state);
  if (index < 0) {
    _controller->WarnOnce(std::string("state:").append(state),
                          "Animator controller " + _controller->Name() + " has no state " + std::string(state));
    return;
  }
  // NaN, infinities and negative times start the state at 0. Values above 1 are passed on as they
  // are, so 1.25 stays 1.25.
  const double time = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
  _system->Enter(_system->Of(*this), index, time, true);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!_system || !CheckController("set", name)) return;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
  // The playhead keeps parameters of every type in one numeric table, in the controller's
  // parameter order, so a parameter's index there is also its slot here. Bools are stored as 1 or
  // 0.
  if (i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!_system || !CheckController("set", name)) return;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Float, AnimatorParameterType::Float);
  if (i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = value;
}

// Checks an index for the setters that skip the name lookup, and returns the slot to write or -1.
// An index out of range, or a missing system or controller, is refused silently, unlike a wrong
// name. The lookup by name runs only when the type does not match.
int Animator::ValueSlot(int index, AnimatorParameterType type) const {
  if (!_system || !_controller || index < 0 || static_cast<std::size_t>(index) >= _controller->Parameters().size()) return -1;
  const auto& parameter = _controller->Parameters()[static_cast<std::size_t>(index)];
  if (parameter.Type == type) return index;
  return Parameter(*_controller, parameter.Name, type, type);  // warns once, as by name
}

void Animator::SetBoolAt(int parameter, bool value) {
  if (const int i = ValueSlot(parameter, AnimatorParameterType::Bool); i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

void Animator::SetFloatAt(int parameter, float value) {
  if (const int i = ValueSlot(parameter, AnimatorParameterType::Float); i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (!_system || !CheckController("set", name)) return;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Int, AnimatorParameterType::Int);
  if (i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = value;
}

void Animator::SetTrigger(std::string_view name) {
  if (!_system || !CheckController("set", name)) return;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  // A raised trigger is 1 and a lowered one 0, the same encoding as a bool, which is why GetBool
  // can read both.
  if (i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!_system || !CheckController("reset", name)) return;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (i >= 0) _system->Of(*this).Values[static_cast<std::size_t>(i)] = 0;
}

bool Animator::GetBool(std::string_view name) const {
  if (!CheckController("read", name)) return false;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
  if (i < 0) return false;
  const auto at = static_cast<std::size_t>(i);
  // Without a playhead the answer is the default from the controller, so a parameter can be read
  // before the animator is in a system.
  return (_system ? _system->Of(*this).Values[at] : _controller->Parameters()[at].Default) != 0;
}

float Animator::GetFloat(std::string_view name) const {
  if (!CheckController("read", name)) return 0;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Float, AnimatorParameterType::Float);
  if (i < 0) return 0;
  const auto at = static_cast<std::size_t>(i);
  return _system ? static_cast<float>(_system->Of(*this).Values[at]) : _controller->Parameters()[at].Default;
}

int Animator::GetInteger(std::string_view name) const {
  if (!CheckController("read", name)) return 0;
  const int i = Parameter(*_controller, name, AnimatorParameterType::Int, AnimatorParameterType::Int);
  if (i < 0) return 0;
  const auto at = static_cast<std::size_t>(i);
  // Defaults are rounded before the cast, so 2.6 reads as 3 where the cast alone would give 2.
  // SetInteger stores whole numbers, which need no rounding.
  return static_cast<int>(_system ? _system->Of(*this).Values[at] : std::round(_controller->Parameters()[at].Default));
}

// A negative state index means that nothing plays. The getters below test this first, because they
// use the index to look up a state.
bool Animator::IsPlaying() const { return _system && _system->Of(*this).State >= 0; }

const std::string& Animator::CurrentStateName() const {
  if (!IsPlaying()) return NoName();
  const auto& p = _system->Of(*this);
  // The state is looked up in the playhead's own controller, the one its index belongs to. The
  // reference points into that controller and is valid only as long as it lives.
  return p.Controller->States()[static_cast<std::size_t>(p.State)].Name;
}

float Animator::NormalizedTime() const { return IsPlaying() ? static_cast<float>(_system->Of(*this).Time) : 0.0f; }

// The frame follows from the state and its time on each call; nothing is cached here. The result
// is -1 when nothing plays.
int Animator::CurrentFrameIndex() const {
  if (!IsPlaying()) return -1;
  const auto& p = _system->Of(*this);
  return FrameIndexAt(p.Controller->States()[static_cast<std::size_t>(p.State)], p.Time);
}

SpriteHandle Animator::CurrentSprite() const {
  const int frame = CurrentFrameIndex();
  // Any negative frame gives a null sprite, so it never reaches the lookup in Frames.
  if (frame < 0) return nullptr;
  const auto& p = _system->Of(*this);
  return p.Controller->States()[static_cast<std::size_t>(p.State)].Frames[static_cast<std::size_t>(frame)];
}

void Animator::Rebind() {
  // Does nothing without a playhead, as there is then no playback to restart.
  if (_system) _system->Restart(_system->Of(*this));
}

}  // namespace hopscape
