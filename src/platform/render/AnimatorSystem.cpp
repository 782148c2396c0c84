/*
 * Advances each playhead in three steps: move its normalised time, test transitions against the
 * span just crossed, then pick the frame for the resulting state and time. Animators reach their
 * playhead through a slot index, which Add and Remove keep in step with the array. Restart and
 * Switch set a playhead up when a controller starts or is replaced, and Update drives the rest. A
 * SpriteRenderer is written to directly, while other targets get their frames through a queue that
 * Update empties last.
 */
#include "platform/render/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

namespace {

// Steps of 1/60 s rarely add up to a frame boundary exactly; a time this close to one counts
// as having reached it, so frame k shows at k / rate and an exit time of 1 fires on time.
constexpr double TIME_TOLERANCE = 1e-6;

using Mode = AnimatorConditionMode;

bool Holds(const AnimatorController::Condition& c, double value) {
  // Values are doubles whatever the parameter's type; a set trigger is stored as 1, so it passes
  // the same test as a true bool.
  switch (c.Mode) {
    case Mode::If:
      return value != 0;
    case Mode::IfNot:
      return value == 0;
    case Mode::Greater:
      return value > c.Threshold;
    case Mode::Less:
      return value < c.Threshold;
    case Mode::Equals:
      return value == std::round(c.Threshold);
    case Mode::NotEqual:
      return value != std::round(c.Threshold);
  }
  return false;
}

// Whether the state's time, going from `from` to `to` in this update, reached exit time `exit`.
bool ExitReached(bool loop, double exit, double from, double to, bool fromStart) {
  // Without looping, time past the exit still counts, so conditions that become true later can
  // fire the transition.
  if (!loop) return to + TIME_TOLERANCE >= exit;
  // A looping state passes exit, exit + 1, exit + 2...; an exit time of 1 or more comes once.
  double k = fromStart ? std::ceil(from - exit - TIME_TOLERANCE) : std::floor(from - exit + TIME_TOLERANCE) + 1;
  // k picks the first pass not yet tested: with exit 0.75, from 1.70 and to 1.80, k is 1 and the
  // pass at 1.75 is reached. Straight after entry the ceil form also counts a pass exactly at the
  // start time. The clamp stops an exit of 2.5 from firing at 0.5.
  k = std::max(k, 0.0);
  if (exit >= 1 && k > 0) return false;
  return exit + k <= to + TIME_TOLERANCE;
}

}  // namespace

int FrameIndexAt(const AnimatorController::State& state, double time) {
  const auto count = static_cast<long long>(state.Frames.size());
  if (count == 0) return -1;
  // With 4 frames, time 1.25 gives 5: a looping state shows frame 1, any other holds frame 3.
  const auto reached =
      static_cast<long long>(std::floor(std::max(time, 0.0) * static_cast<double>(count) + TIME_TOLERANCE));
  return static_cast<int>(state.Loop ? reached % count : std::min(reached, count - 1));
}

AnimatorSystem::AnimatorSystem(World& world) : _world(world) {
  // The hook captures this, so the destructor has to remove it.
  _hook = world.Loop().AddHook(FramePhase::Animators, [this] { Update(); });
}

AnimatorSystem::~AnimatorSystem() { _world.Loop().RemoveHook(_hook); }

AnimatorSystem::Playhead& AnimatorSystem::Of(const Animator& animator) {
  return _playheads[static_cast<std::size_t>(animator._slot)];
}

const AnimatorSystem::Playhead& AnimatorSystem::Of(const Animator& animator) const {
  return _playheads[static_cast<std::size_t>(animator._slot)];
}

void AnimatorSystem::Add(Animator& animator) {
  if (animator._slot >= 0) return;
  // An index rather than a pointer, because growing the array can move the playheads.
  animator._slot = static_cast<int>(_playheads.size());
  animator._system = this;
  Playhead& p = _playheads.emplace_back();
  p.Owner = &animator;
  p.Speed = animator._speed;
  p.Unscaled = animator._updateMode == AnimatorUpdateMode::UnscaledTime;
  Restart(p);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator._slot < 0) return;
  const auto slot = static_cast<std::size_t>(animator._slot);
  if (slot + 1 != _playheads.size()) {
    // The last playhead fills the gap, so its owner must learn its new slot. Order in the array is
    // not kept.
    _playheads[slot] = std::move(_playheads.back());
    _playheads[slot].Owner->_slot = static_cast<int>(slot);
  }
  _playheads.pop_back();
  animator._slot = -1;
  animator._system = nullptr;
}

void AnimatorSystem::Restart(Playhead& p) {
  p.Controller = p.Owner->_controller.get();
  p.Values.clear();
  // Forgetting the last sprite makes a target hear the first frame again even if it is the same
  // one.
  p.LastTargetSprite = nullptr;
  if (!p.Controller) {
    p.State = -1;
    return;
  }
  for (const auto& param : p.Controller->Parameters()) {
    const bool integral = param.Type != AnimatorParameterType::Float;
    // Values are pushed in parameter order, so a condition's parameter index also indexes Values.
    // An int default of 2.6 starts as 3.
    p.Values.push_back(param.Type == AnimatorParameterType::Bool || param.Type == AnimatorParameterType::Trigger
                           ? (param.Default != 0 ? 1.0 : 0.0)
                           : (integral ? std::round(param.Default) : param.Default));
  }
  Enter(p, p.Controller->DefaultState(), 0, true);
}

void AnimatorSystem::Switch(Playhead& p, const AnimatorController* old) {
  const AnimatorController* next = p.Owner->_controller.get();
  // With no state to carry over, the new controller simply starts afresh. Otherwise old is read
  // below, so it must still be alive during this call.
  if (!old || !next || p.State < 0) {
    Restart(p);
    return;
  }
  const Playhead before = std::move(p);
  p.Owner = before.Owner;
  p.Speed = before.Speed;
  p.Unscaled = before.Unscaled;
  Restart(p);
  for (std::size_t i = 0; i < next->Parameters().size(); ++i) {
    const auto& param = next->Parameters()[i];
    // Matched by name and type, since the same parameter may have another index in the new
    // controller.
    const int was = old->ParameterIndex(param.Name);
    if (was >= 0 && old->Parameters()[static_cast<std::size_t>(was)].Type == param.Type)
      p.Values[i] = before.Values[static_cast<std::size_t>(was)];
  }
  // The same state plays on as if nothing happened, so a skin swapped mid-loop does not hitch.
  const int same = next->StateIndex(old->States()[static_cast<std::size_t>(before.State)].Name);
  // Without a state of that name the playhead stays in the new default state, but keeps the
  // carried values.
  if (same < 0) return;
  p.State = same;
  // Time counts plays, not seconds, so it fits a different frame count: 0.5 is frame 2 of 4 or
  // frame 4 of 8.
  p.Time = before.Time;
  p.Held = before.Held;
  p.FromStart = before.FromStart;
}

void AnimatorSystem::Enter(Playhead& p, int state, double time, bool held) {
  p.State = state;
  p.Time = time;
  p.Held = held;
  p.FromStart = true;
}

void AnimatorSystem::Update() {
  const Clock& clock = Clock::Main();
  const double game = clock.DeltaTime();
  const double real = clock.UnscaledDeltaTime();
  for (Playhead& p : _playheads) Advance(p, p.Unscaled ? real : game);
  // Targets are outside code: they hear their frames once the array is no longer in use.
  for (std::size_t i = 0; i < _deliveries.size(); ++i)
    if (_deliveries[i].Receiver.Alive()) _deliveries[i].Target->ShowAnimatedSprite(_deliveries[i].Frame);
  _deliveries.clear();
}

void AnimatorSystem::Advance(Playhead& p, double delta) {
  if (!p.Controller || p.State < 0) return;
  const auto& state = p.Controller->States()[static_cast<std::size_t>(p.State)];
  const double from = p.Time;
  // A held playhead spends this update at its start time, though transitions are still tested.
  // Otherwise delta becomes a fraction of a play: 1/60 s in a 0.5 s state at speed 1 adds 1/30. A
  // negative animator speed counts as 0.
  if (p.Held)
    p.Held = false;
  else
    p.Time += delta * std::max(p.Speed, 0.0f) * state.Speed / state.Length();
  const int fired = FindTransition(p, from);
  p.FromStart = false;
  if (fired >= 0) {
    const auto& t = p.Controller->Transitions()[static_cast<std::size_t>(fired)];
    // Only triggers the fired transition tests are reset; others stay set for later transitions.
    for (const auto& c : t.Conditions)
      if (p.Controller->Parameters()[static_cast<std::size_t>(c.Parameter)].Type == AnimatorParameterType::Trigger)
        p.Values[static_cast<std::size_t>(c.Parameter)] = 0;
    // At most one transition fires per update, and the new state shows at its offset in this same
    // update.
    Enter(p, t.To, t.Offset, false);
  }
  Show(p);
}

int AnimatorSystem::FindTransition(const Playhead& p, double from) const {
  const AnimatorController& c = *p.Controller;
  // The first transition that can fire wins, so their order in the definition is their priority.
  for (const int i : c.AnyStateTransitions()) {
    const auto& t = c.Transitions()[static_cast<std::size_t>(i)];
    if (t.To == p.State && !t.CanTransitionToSelf) continue;
    if (CanFire(p, t, from)) return i;
  }
  for (const int i : c.States()[static_cast<std::size_t>(p.State)].Transitions)
    if (CanFire(p, c.Transitions()[static_cast<std::size_t>(i)], from)) return i;
  return -1;
}

bool AnimatorSystem::CanFire(const Playhead& p, const AnimatorController::Transition& t, double from) const {
  if (t.ExitTime) {
    const bool loop = p.Controller->States()[static_cast<std::size_t>(p.State)].Loop;
    if (!ExitReached(loop, *t.ExitTime, from, p.Time, p.FromStart)) return false;
  }
  for (const auto& c : t.Conditions)
    if (!Holds(c, p.Values[static_cast<std::size_t>(c.Parameter)])) return false;
  return true;
}

void AnimatorSystem::Show(Playhead& p) {
  const auto& state = p.Controller->States()[static_cast<std::size_t>(p.State)];
  const int frame = FrameIndexAt(state, p.Time);
  if (frame < 0) return;
  const SpriteHandle& sprite = state.Frames[static_cast<std::size_t>(frame)];
  // Components are looked up again only when neither known one is alive, and a SpriteRenderer
  // takes precedence over a target.
  if (!p.Renderer.Alive() && !p.TargetComponent.Alive()) {
    GameObject& object = p.Owner->GetGameObject();
    p.Renderer = object.GetComponent<SpriteRenderer>();
    if (!p.Renderer.Alive()) {
      p.Target = object.GetComponent<ISpriteTarget>();
      p.TargetComponent = dynamic_cast<Component*>(p.Target);
      p.LastTargetSprite = nullptr;
    }
  }
  if (SpriteRenderer* renderer = p.Renderer.Get()) {
    if (renderer->GetSprite() != sprite) renderer->SetSprite(sprite);
    return;
  }
  // Only a changed sprite is queued, so a target is not called again while a frame stays up.
  if (p.TargetComponent.Alive() && p.LastTargetSprite != sprite.get()) {
    p.LastTargetSprite = sprite.get();
    _deliveries.push_back({p.TargetComponent, p.Target, sprite});
  }
}

}  // namespace hopscape
