#pragma once
// Gem: a pooled pickup. It appears where a creep of a streak died (or at a gem point), waits a
// moment before it can be taken, bobs up and down, and goes to the goat's gem count when the goat
// touches it. A gem of a streak that is not taken drains and fades away in its turn after the
// streak ended, so a streak's gems vanish in the order and spacing they dropped.

#include <memory>

#include "core/IPoolable.h"
#include "cosmetics/MaterialTracker.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/physics/TriggerListener.h"
#include "platform/tasks/Task.h"
#include "round/GemDrops.h"

namespace hopscape {

class Animator;
class AnimatorController;
class Character;
class Player;
class SpriteRenderer;

class Gem final : public StreakGem, public IPoolable, public ITriggerListener {
 public:
  /// Where the expiry fade ends: white at alpha 0.
  static constexpr Color _clear{1, 1, 1, 0};
  /// The animator trigger that starts the drain before the fade.
  static constexpr std::string_view DRAIN_TRIGGER = "Drain";
  /// Seconds of the fade at the end of the expiry.
  static constexpr float FADE_SECONDS = 0.5f;

  /// The gem's sprite; its material is faded on expiry.
  Ref<SpriteRenderer> Sprite;
  /// Plays the gem's animation; a gem skin replaces its controller.
  Ref<hopscape::Animator> Animator;
  /// How far the gem floats up, world units.
  Vector3 BobOffset{0, 1, 0};
  /// One full up-and-down period, seconds.
  float BobDuration = 4;
  /// Seconds after appearing before it can be taken.
  float DelayBeforePickupable = 0.2f;
  /// Seconds from the start of its expiry to its end.
  float DefaultSelfDestructTime = 5;

  void StreakEnded() override;
  void SetTimeInStreak(float seconds) override { _timeInStreak = seconds; }
  /// Stops bobbing, tells the streak it is gone and goes back to the pool that made it (a gem
  /// made by none is destroyed). Nothing on a gem that is already back.
  void SelfDestructNow();
  /// Plays `controller` instead of the gem's own animation; none changes nothing.
  void OverrideAnimator(const std::shared_ptr<const AnimatorController>& controller);

  bool Pickupable() const { return _pickupable; }
  bool SelfDestructActivated() const { return _selfDestructActivated; }
  float TimeInStreak() const { return _timeInStreak; }
  /// How often its pool has handed it out: tells one hand-out of this copy from the next.
  unsigned HandOuts() const { return _handOuts; }

  void PoolStart() override;
  void PoolDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Task<void> BecomePickupable();
  Task<void> StartBobbingAtEndOfFrame();
  Task<void> Expire();
  void ClearFlags();
  void TrackSprite();
  void StopTweens();
  bool LookUpPlayer();

  bool _pickupable = false;
  bool _selfDestructActivated = false;
  float _timeInStreak = 0;
  unsigned _handOuts = 0;
  Ref<Character> _playerChar;
  Ref<hopscape::Player> _player;
  hopscape::MaterialTracker MaterialTracker;
};

}  // namespace hopscape
