/*
 * Turns authored definitions into an immutable controller whose states, parameters and transitions
 * refer to one another by index. Create checks the definition as it builds: a faulty number is
 * replaced, an unusable entry is left out, and each such case is logged, so a bad definition still
 * gives a controller. Override copies a finished controller and swaps only frames and frame rates,
 * which leaves the copied indexes valid. The name lookups serve both builders, and both give back
 * a pointer to const.
 */
#include "platform/render/AnimatorController.h"

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

constexpr float DEFAULT_FRAME_RATE = 12;

// A trigger can only be tested for being set, and equality is kept to whole numbers, so a float
// takes just Greater and Less.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

float CheckedFrameRate(float rate, const std::string& controller, const std::string& state) {
  // NaN fails this test too, so Length never divides by zero or NaN.
  if (rate > 0) return rate;
  Log::Warning("Animator controller " + controller + ": state " + state + " needs a frame rate above 0; using 12");
  return DEFAULT_FRAME_RATE;
}

}  // namespace

double AnimatorController::State::Length() const {
  // In seconds: 6 frames at rate 12 last 0.5. A state without frames counts as one second rather
  // than zero.
  return Frames.empty() ? 1.0 : static_cast<double>(Frames.size()) / FrameRate;
}

// The result follows the order of the names, and a name given twice gives its frame twice. A
// missing name leaves no gap: later frames move up by one.
std::vector<SpriteHandle> FramesByName(const std::vector<SpriteHandle>& sheet, const std::vector<std::string>& names,
                                       std::string_view what) {
  std::vector<SpriteHandle> frames;
  frames.reserve(names.size());
  for (const std::string& name : names) {
    SpriteHandle found;
    for (const SpriteHandle& s : sheet)
      if (s && s->Name == name) {
        found = s;
        break;
      }
    if (found)
      frames.push_back(std::move(found));
    else
      Log::Warning("Sprite " + name + " of " + std::string(what) + " is not in its sheet");
  }
  return frames;
}

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerDef def) {
  std::shared_ptr<AnimatorController> c(new AnimatorController());
  c->_name = std::move(def.Name);
  const std::string& name = c->_name;
  auto warn = [&name](const std::string& what) { Log::Warning("Animator controller " + name + ": " + what); };

  for (AnimatorStateDef& s : def.States) {
    if (c->_stateIndex.contains(s.Name)) {
      warn("state " + s.Name + " is defined twice; the later one is left out");
      continue;
    }
    // The index is taken before the push below, so it is the place the state is about to get. The
    // name is copied here because that push moves it away.
    c->_stateIndex.emplace(s.Name, static_cast<int>(c->_states.size()));
    const float rate = CheckedFrameRate(s.FrameRate, name, s.Name);
    float speed = s.Speed;
    // Written as a negation so that NaN is caught as well.
    if (!(speed >= 0)) {
      warn("state " + s.Name + " has a speed below 0; using 0");
      speed = 0;
    }
    c->_states.push_back({std::move(s.Name), std::move(s.Frames), rate, s.Loop, speed, {}});
  }
  for (AnimatorParameterDef& p : def.Parameters) {
    if (c->_parameterIndex.contains(p.Name)) {
      warn("parameter " + p.Name + " is defined twice; the later one is left out");
      continue;
    }
    c->_parameterIndex.emplace(p.Name, static_cast<int>(c->_parameters.size()));
    c->_parameters.push_back({std::move(p.Name), p.Type, p.Default});
  }
  if (!c->_states.empty()) {
    c->_default = def.DefaultState.empty() ? 0 : c->StateIndex(def.DefaultState);
    if (c->_default < 0) {
      warn("default state " + def.DefaultState + " is not a state; starting in " + c->_states[0].Name);
      c->_default = 0;
    }
  }

  // Transitions come last because their names are resolved against the finished state and
  // parameter lists.
  for (AnimatorTransitionDef& t : def.Transitions) {
    const std::string label = "transition " + (t.From.empty() ? std::string("(any state)") : t.From) + " -> " + t.To;
    const int from = t.From.empty() ? -1 : c->StateIndex(t.From);
    const int to = c->StateIndex(t.To);
    // From is -1 both for any state and for an unknown name; only the empty name tells them apart.
    if ((!t.From.empty() && from < 0) || to < 0) {
      warn(label + " names an unknown state; it is left out");
      continue;
    }
    if (t.Conditions.empty() && !t.ExitTime) {
      warn(label + " has neither conditions nor an exit time; it is left out");
      continue;
    }
    Transition built{from, to, {}, t.ExitTime, t.Offset, t.CanTransitionToSelf};
    bool usable = true;
    for (const AnimatorCondition& cond : t.Conditions) {
      const int p = c->ParameterIndex(cond.Parameter);
      if (p < 0) {
        warn(label + " tests the unknown parameter " + cond.Parameter + "; it is left out");
        usable = false;
        break;
      }
      if (!ConditionFits(cond.Mode, c->_parameters[static_cast<std::size_t>(p)].Type)) {
        warn(label + " tests " + cond.Parameter + " in a way its type does not allow; it is left out");
        usable = false;
        break;
      }
      built.Conditions.push_back({p, cond.Mode, cond.Threshold});
    }
    // One bad condition drops the whole transition, not just that test.
    if (!usable) continue;
    if (!(built.Offset >= 0 && built.Offset < 1)) {
      warn(label + " has an offset outside [0, 1); starting at 0");
      built.Offset = 0;
    }
    // Counted after all the checks, so transitions left out take no index and each list keeps the
    // order of the definition.
    const int index = static_cast<int>(c->_transitions.size());
    c->_transitions.push_back(std::move(built));
    if (from < 0)
      c->_anyState.push_back(index);
    else
      c->_states[static_cast<std::size_t>(from)].Transitions.push_back(index);
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Override(std::shared_ptr<const AnimatorController> base,
                                                                       AnimatorOverrideDef def) {
  if (!base) return nullptr;
  std::shared_ptr<AnimatorController> c(new AnimatorController(*base));
  // The copy brought along the base's record of warnings; cleared, the override reports its own.
  c->_warned.clear();
  c->_name = def.Name.empty() ? base->_name + " (Override)" : std::move(def.Name);
  // Moved only now, since the copy and the default name above still read the base.
  c->_base = std::move(base);
  for (AnimatorStateFrames& s : def.States) {
    const int index = c->StateIndex(s.State);
    if (index < 0) {
      Log::Warning("Animator override " + c->_name + ": " + c->_base->_name + " has no state " + s.State);
      continue;
    }
    State& state = c->_states[static_cast<std::size_t>(index)];
    // Replaced even by an empty list, while the frame rate stays the base's unless one is given.
    state.Frames = std::move(s.Frames);
    if (s.FrameRate) state.FrameRate = CheckedFrameRate(*s.FrameRate, c->_name, state.Name);
  }
  return c;
}

int AnimatorController::StateIndex(std::string_view name) const {
  const auto it = _stateIndex.find(name);
  return it == _stateIndex.end() ? -1 : it->second;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  const auto it = _parameterIndex.find(name);
  return it == _parameterIndex.end() ? -1 : it->second;
}

void AnimatorController::WarnOnce(std::string_view key, std::string_view message) const {
  // Only the key decides: a second message under the same key is dropped. The record belongs to
  // the controller, so everything that plays it shares it.
  if (_warned.contains(key)) return;
  _warned.emplace(key);
  Log::Warning(message);
}

}  // namespace hopscape
