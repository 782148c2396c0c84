#pragma once
// AnimatorSystem: the world's playing animators, advanced together in the frame loop's Animators
// phase (see Animator for what one frame does). Each playing animator is a playhead in one dense
// array (its state, time and parameter values); the loop runs over the array without a virtual
// call. Frames for ISpriteTarget components are handed over after the loop, so a target may do
// anything (even stop animators) without disturbing it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class Animator;
class Component;
class ISpriteTarget;
class SpriteRenderer;

class AnimatorSystem final : public WorldSystem {
 public:
  /// Hooks into the world's frame loop. Built by World::GetSystem.
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  /// The current world's system, built on first use.
  static AnimatorSystem& Current() { return World::Current().GetSystem<AnimatorSystem>(); }

  /// The Animators phase: advances every playing animator by the current frame's deltas. The
  /// frame loop calls it; benchmarks may too.
  void Update();

  /// Playing animators.
  std::size_t Count() const { return _playheads.size(); }

 private:
  friend class Animator;

  struct Playhead {
    Animator* Owner = nullptr;
    const AnimatorController* Controller = nullptr;
    int State = -1;
    double Time = 0;        // normalised: plays of the state so far
    bool Held = false;      // entered outside an update: shown at its start time first
    bool FromStart = true;  // the next exit-time test includes the state's start time
    bool Unscaled = false;
    float Speed = 1;
    std::vector<double> Values;  // per parameter: bools and triggers 0 or 1
    Ref<SpriteRenderer> Renderer;
    Ref<Component> TargetComponent;
    ISpriteTarget* Target = nullptr;  // valid while TargetComponent is alive
    const Sprite* LastTargetSprite = nullptr;
  };
  struct Delivery {
    Ref<Component> Receiver;
    ISpriteTarget* Target;
    SpriteHandle Frame;
  };

  void Add(Animator& animator);
  void Remove(Animator& animator);
  Playhead& Of(const Animator& animator);
  const Playhead& Of(const Animator& animator) const;
  /// Starts the animator's controller afresh: default state and parameter values.
  void Restart(Playhead& p);
  /// Moves to the animator's new controller, keeping what it shares with `old`.
  void Switch(Playhead& p, const AnimatorController* old);
  void Enter(Playhead& p, int state, double time, bool held);

  void Advance(Playhead& p, double delta);
  int FindTransition(const Playhead& p, double from) const;
  bool CanFire(const Playhead& p, const AnimatorController::Transition& t, double from) const;
  void Show(Playhead& p);

  World& _world;
  int _hook = 0;
  std::vector<Playhead> _playheads;
  std::vector<Delivery> _deliveries;
};

/// Index of the frame shown at normalised time `time` in `state`; -1 when it has no frames.
int FrameIndexAt(const AnimatorController::State& state, double time);

}  // namespace hopscape
