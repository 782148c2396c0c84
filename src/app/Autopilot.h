#pragma once
// Autopilot: a bot that plays the way a decent player does, through the same jump button. Each
// frame it looks at what is on screen — where the goat and the creeps are and how they moved since
// the last frame — and decides whether to press or let go: a jump when a creep comes at the goat
// on its level (landing on it), a double jump when a fall would end against a creep's side, and
// no jump into a flyer passing overhead. It also taps through the dialogs between rounds.

#include <vector>

#include "platform/engine/Ref.h"

#include "platform/engine/Vector.h"

namespace hopscape {

class Enemy;
class EnemySpawner;
class InputButton;

class Autopilot {
 public:
  /// Decides this frame's input; call before the frame runs.
  void Think(double gameTime);

 private:
  struct Seen {
    Vector2 Position;   // centre, world units
    Vector2 Velocity;   // world units per second, from the last two frames
    Vector2 Size;       // of its body box
    bool Flyer = false;
  };

  bool AnswerDialogs();
  void Look(double gameTime);
  float PathDistance(const Seen& creep) const;
  bool ThreatAhead(float reach) const;
  bool FallingIntoASide() const;
  bool FlyerOverhead() const;
  void Press(InputButton& jump, int holdFrames);

  Vector2 _goat{};
  Vector2 _goatVelocity{};
  Vector2 _goatSize{0.9f, 1.0f};
  float _heading = 1;  // +1 right, -1 left
  bool _grounded = true;
  bool _seenGoat = false;
  double _lastTime = -1;
  std::vector<Seen> _creeps;
  std::vector<Vector2> _lastCreepPositions;
  std::vector<Vector2> _positions;  // this frame's, swapped with the last frame's: no allocation per frame
  // Every creep and portal the pools have made; looked up again now and then, since pools rarely
  // grow and a scan of every object each frame would cost more than the game's own frame.
  void RefreshCast();
  std::vector<Ref<Enemy>> _enemies;
  std::vector<Ref<EnemySpawner>> _portals;
  int _castRefreshIn = 0;
  int _dialogCheckIn = 0;
  int _holdLeft = 0;      // frames the button stays down
  int _cooldown = 0;      // frames before the next press
};

}  // namespace hopscape
