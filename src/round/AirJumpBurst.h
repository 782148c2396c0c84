#pragma once
// AirJumpBurst: the air jump's visual, a small ring bursting out flat under the goat's feet as it
// kicks off the air. A scene singleton of the stage; its few bursts are made once and moved by
// hand on game time, the oldest taken over when all are busy.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class SpriteRenderer;
struct PlayerJumpEvent;

class AirJumpBurst final : public Component, public IUpdate {
 public:
  static constexpr int POOL_SIZE = 3;
  /// Seconds a burst lasts.
  static constexpr float BURST_SECONDS = 0.28f;

  /// The ring's picture (pivot at its centre); no burst without one.
  SpriteHandle BurstSprite;
  /// World units across the ring at its largest.
  float BurstSize = 1.3f;
  /// How far below the jumper's position its feet are, world units.
  float FeetBelowCentre = 0.5f;
  /// Sorting of the bursts.
  std::string SortingLayer = "Default";

  /// A burst, for tests; active while it shows.
  const SpriteRenderer* Burst(int i) const;

  void Update() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Slot {
    Ref<SpriteRenderer> Renderer;
    double StartedAt = -1;  // game time; < 0 when idle
  };
  void OnJump(const PlayerJumpEvent& jump);
  void Animate(Slot& slot, float t) const;

  std::array<Slot, POOL_SIZE> _bursts;
  int _next = 0;
  Subscription _jumps;
};

}  // namespace hopscape
