#pragma once
// DeathTumble: the goat's death as the player sees it. The death hides the goat's model; in its
// place an echo of its last frame flashes, is knocked up and away from the way it faced, and
// tumbles off the bottom of the stage while the hurt and death sounds play, filling the time
// before the round-end screens. A scene singleton of the stage, moved by hand on game time (no
// allocation per frame); a new round hides it.

#include "platform/engine/Component.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"
#include "round/SpriteEcho.h"

namespace hopscape {

struct GameFlowEvent;
struct PlayerDeathEvent;

class DeathTumble final : public Component, public IUpdate {
 public:
  /// Seconds the echo flashes before it is knocked away.
  static constexpr float FLASH_SECONDS = 0.24f;
  /// Seconds of one flash, on then off.
  static constexpr float FLASH_PERIOD = 0.08f;
  /// Seconds the whole tumble lasts at most.
  static constexpr float TUMBLE_SECONDS = 1.5f;
  /// The knock: units per second back from the way the goat faced, and up.
  static constexpr Vector2 KNOCK_SPEED{3.0f, 11.0f};
  /// Units per second per second pulling it down.
  static constexpr float GRAVITY = 32.0f;
  /// Degrees per second it spins.
  static constexpr float SPIN = 540.0f;

  /// The stage's death tumble, or null.
  static DeathTumble* Instance();

  /// The echo, for tests.
  const SpriteEcho& Echo() const { return _echo; }
  bool Tumbling() const { return _startedAt >= 0; }

  void Update() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnDeath(const PlayerDeathEvent&);
  void OnGameFlow(const GameFlowEvent& event);
  void Stop();

  SpriteEcho _echo;
  Subscription _death;
  Subscription _gameFlow;
  Vector3 _from;
  float _away = 1;          // +1: knocked to the right
  double _startedAt = -1;   // game time; < 0 when idle
};

}  // namespace hopscape
