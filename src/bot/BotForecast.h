#pragma once
// BotForecast: where things will be over the next second, as a player reads it off the screen:
// the goat runs on at its speed and turns at the walls whatever the jump button does, walkers keep
// walking (and fall where the floor ends), flyers keep their height, open portals stay put. For
// every frame ahead it keeps the hit boxes of the creeps close enough sideways to matter, so the
// jump planner only looks up and down.

#include <array>
#include <limits>
#include <vector>

#include "bot/BotStage.h"
#include "platform/physics/Bounds2D.h"

namespace hopscape {

/// A creep (or an opening portal) as the bot sees it this frame.
struct SeenCreep {
  Vector2 Position;         ///< its body's centre
  Vector2 Velocity;         ///< from the last two frames
  Vector2 BodySize;
  Bounds2D Vulnerable{};    ///< relative to Position; empty for a portal
  Bounds2D Attack{};        ///< relative to Position
  bool Flyer = false;
  bool Stompable = true;
  bool DiesOnStomp = true;  ///< no hat and a single stomp's health
  float HarmlessFor = 0;    ///< seconds before it can hurt: an opening portal's creep is not out yet
};

/// A gem or the mystery box the goat can take now, as the bot sees it.
struct SeenPickup {
  Bounds2D Box;        ///< world
  bool Prize = false;  ///< the mystery box rather than a gem
};

/// The goat's sideways path and its hit boxes, relative to its centre.
struct GoatShape {
  float Speed = 12;
  Vector2 BodySize{0.9f, 1.0f};
  Bounds2D Feet{{-0.4f, -0.55f}, {0.4f, -0.25f}};
  Bounds2D Defense{{-0.25f, -0.25f}, {0.35f, 0.45f}};
};

class BotForecast {
 public:
  static constexpr int STEPS = 66;   // frames ahead
  static constexpr float STEP = 1.0f / 60;
  static constexpr int MAX_NEAR = 6;  // creeps kept per frame, nearest first
  static constexpr int MAX_PICKUPS = 16;  // pickups kept, those by the goat's path first

  struct CreepBoxes {
    Bounds2D Vulnerable, Attack;  // world
    float Gap;                    // sideways, between the goat's box and the creep's
    short Creep;                  // index into the creeps it was built from
    bool Stompable, DiesOnStomp;
  };

  void Build(const BotStage& stage, const GoatShape& goat, Vector2 goatAt, float heading,
             const std::vector<SeenCreep>& creeps, const std::vector<SeenPickup>& pickups = {});

  float GoatX(int step) const { return _goatX[static_cast<std::size_t>(step)]; }
  /// Creeps within reach sideways at that frame.
  const CreepBoxes* NearBegin(int step) const { return _near[static_cast<std::size_t>(step)].data(); }
  const CreepBoxes* NearEnd(int step) const { return NearBegin(step) + _nearCount[static_cast<std::size_t>(step)]; }
  bool AnyNear() const { return _anyNear; }
  /// Pickups the goat's path comes near, each as the box the goat's centre has to enter to touch
  /// it with any of its boxes.
  int PickupCount() const { return _pickupCount; }
  const Bounds2D& PickupReach(int k) const { return _pickupReach[static_cast<std::size_t>(k)]; }
  bool PickupIsPrize(int k) const { return _pickupPrize[static_cast<std::size_t>(k)]; }
  /// The box around every pickup's reach (empty without pickups).
  const Bounds2D& PickupSpan() const { return _pickupSpan; }
  /// The box around every near creep's attack box at that frame, and around the heads that can
  /// be landed on: a goat clear of it is clear of each (empty boxes overlap nothing).
  const Bounds2D& AttackSpan(int step) const { return _attackSpan[static_cast<std::size_t>(step)]; }
  const Bounds2D& HeadSpan(int step) const { return _headSpan[static_cast<std::size_t>(step)]; }
  /// The highest floor under the goat at that frame no higher than `below`; -infinity if none.
  /// Here, where the planner's every step can inline it.
  float GoatFloor(int step, float below) const {
    const auto s = static_cast<std::size_t>(step);
    float best = -std::numeric_limits<float>::infinity();
    for (int f = 0; f < _floorCount[s]; ++f) {
      const float top = _floors[s][static_cast<std::size_t>(f)];
      if (top <= below && top > best) best = top;
    }
    return best;
  }

 private:
  void Track(const BotStage& stage, const GoatShape& goat, const SeenCreep& creep, short index);
  void KeepPickups(const GoatShape& goat, const std::vector<SeenPickup>& pickups);

  std::array<float, STEPS> _goatX{};
  std::array<std::array<CreepBoxes, MAX_NEAR>, STEPS> _near{};
  std::array<int, STEPS> _nearCount{};
  std::array<Bounds2D, STEPS> _attackSpan{};
  std::array<Bounds2D, STEPS> _headSpan{};
  static constexpr int MAX_FLOORS = 4;
  std::array<std::array<float, MAX_FLOORS>, STEPS> _floors{};
  std::array<int, STEPS> _floorCount{};
  std::array<Bounds2D, MAX_PICKUPS> _pickupReach{};
  std::array<bool, MAX_PICKUPS> _pickupPrize{};
  int _pickupCount = 0;
  Bounds2D _pickupSpan{};
  float _goatY = 0;
  float _goatMinX = 0, _goatMaxX = 0;  // where the goat's path goes sideways
  bool _anyNear = false;
};

}  // namespace hopscape
