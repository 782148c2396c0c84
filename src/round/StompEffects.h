#pragma once
// StompEffects: what a stomp looks and sounds like. The kill hides the creep at once; in its place
// an echo of its last frame squashes flat on its feet over SQUASH_SECONDS and bursts into a puff
// that swells and fades over PUFF_SECONDS. The stomp sound climbs a major scale with the streak,
// so a long streak does not repeat one note. A scene singleton of the stage; its echoes and puffs
// are made once (POOL_SIZE of each, the oldest taken over when all are busy) and animated by
// hand on game time, so an effect allocates nothing.

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "round/SpriteEcho.h"

namespace hopscape {

class Enemy;
class SpriteRenderer;

class StompEffects final : public Component, public IUpdate {
 public:
  static constexpr int POOL_SIZE = 6;
  /// Seconds the echo takes to squash flat.
  static constexpr float SQUASH_SECONDS = 0.12f;
  /// Seconds the puff swells and fades, from the end of the squash.
  static constexpr float PUFF_SECONDS = 0.3f;
  /// Shape at the end of the squash: wider and almost flat.
  static constexpr Vector2 FLAT_SCALE{1.45f, 0.12f};

  /// The stage's stomp effects, or null.
  static StompEffects* Instance();

  /// The puff's picture (its pivot at its centre); no puff without one.
  SpriteHandle PuffSprite;
  /// World units across the puff at its largest.
  float PuffSize = 1.4f;

  /// Playback rate of the stomp sound for the `streakSize`-th stomp of a streak (1 for the
  /// first): up a major scale, held at the top from the eleventh on.
  static float StompPitch(int streakSize);

  /// A stomp on `creep`, `streakSize` long now: tunes the creep's stomp sound before it plays
  /// (call it before the damage).
  void Tune(Enemy& creep, int streakSize) const;
  /// The stomp killed `creep` (its model just hidden): its echo squashes and bursts.
  void Killed(const Enemy& creep);

  /// The echo slots and puffs, for tests.
  const SpriteEcho& Echo(int i) const { return _slots[static_cast<std::size_t>(i)].Echo; }
  const SpriteRenderer* Puff(int i) const;

  void Update() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Slot {
    SpriteEcho Echo;
    Ref<SpriteRenderer> Puff;
    double StartedAt = -1;  // game time; < 0 when idle
  };
  void Animate(Slot& slot, double elapsed) const;

  std::array<Slot, POOL_SIZE> _slots;
  int _next = 0;
};

}  // namespace hopscape
