#pragma once
// MysteryBox: the prize for every fifth gem. It dissolves into view, swings and pulses (in real
// time, so slow motion leaves it alone), and is opened by the goat's touch: the side the goat
// comes from picks one of its four rewards. Then it vanishes until the next five gems.

#include <array>
#include <map>
#include <vector>

#include "cosmetics/MaterialTracker.h"
#include "pickups/GemReward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/physics/TriggerListener.h"

namespace hopscape {

class AudioSource;
class Collider2D;
class SpriteRenderer;

enum class Quadrant { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

class MysteryBox final : public Component, public ITriggerListener {
 public:
  GemReward TopLeftReward;
  GemReward TopRightReward;
  GemReward BottomLeftReward;
  GemReward BottomRightReward;
  /// The box's visible parts.
  std::vector<Ref<SpriteRenderer>> Renderers;
  /// Played as it appears; none plays nothing.
  Ref<AudioSource> AppearSound;
  /// Seconds of the dissolve-in; it cannot be opened before it ends.
  float FadeInDuration = 1;
  /// Swing to each side, degrees.
  Vector3 Rotation{0, 0, 10};
  /// Seconds of one swing.
  float RotationDuration = 1;
  /// Local scale at the pulse's far end.
  float Scale = 0.9f;
  /// Seconds of one pulse.
  float ScaleDuration = 0.5f;

  /// Shows the box (called on the fifth gem); nothing while it shows already.
  void Appear();
  /// Hides it at once (after opening, and at every round start); nothing while it is hidden.
  void Disappear();
  /// The quadrant of `point`, given relative to the box's centre in the box's own frame: Right
  /// from x = 0 on, Top from y = 0 on.
  static Quadrant GetQuadrant(Vector2 point);
  /// Whether the goat can open it now (fully appeared).
  bool Openable() const;

  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartMotion();
  void TrackRenderers();

  Ref<Collider2D> _collider;
  std::vector<MaterialTracker> MaterialTrackers;
  std::map<Quadrant, const GemReward*> _rewards;
  Vector3 _restScale{1, 1, 1};
  Vector3 _restEuler{};
};

}  // namespace hopscape
