#pragma once
// Autopilot: a bot that plays the way a decent player does, through the same jump button. Each
// frame it looks at what is on screen — where the goat, the creeps and the opening portals are
// and how they moved since the last frame — forecasts the next second, and lets the jump planner
// choose between pressing now (a hop, a middle jump or a full one) and waiting. It also taps
// through the dialogs between rounds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotForecast.h"
#include "bot/BotStage.h"
#include "bot/JumpPlanner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace hopscape {

class Accessorizer;
class BoxCollider2D;
class Enemy;
class EnemySpawner;
class Gem;
class MysteryBox;
class Scene;

class Autopilot {
 public:
  /// Plays on the stage of that name (its layout is what the bot knows of the floors).
  explicit Autopilot(std::string stage = "Main");
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;  // its planner refers to its own goat shape
  Autopilot& operator=(const Autopilot&) = delete;

  /// Decides this frame's input; call before the frame runs.
  void Think(double gameTime);

  /// After this many rounds the bot leaves the game-over screen alone and stops playing (in a
  /// window the player takes over from there). Unlimited unless set.
  void PlayRounds(int rounds) { _roundsLeft = rounds; }
  /// True: the bot stops jumping (letting go of the button) and only answers the screens.
  void HandsOff(bool off) { _handsOff = off; }

 private:
  bool AnswerDialogs();
  void Look(double gameTime);
  void LookAtGoat(const Vector2& at, float dt);
  void LookAtCreeps(double gameTime, float dt);
  void LookAtPickups();
  void RefreshCast(double gameTime);

  std::string _stageName;
  std::unique_ptr<BotStage> _stage;  // read when the bot first looks
  GoatShape _shape;
  std::unique_ptr<JumpPlanner> _planner;  // made with the stage; reads _shape
  BotForecast _forecast;

  Vector2 _goat{};
  GoatMotion _motion;
  float _heading = 1;  // +1 right, -1 left
  bool _seenGoat = false;
  bool _pressed = false;  // in the frame that just ran
  double _lastTime = -1;
  std::vector<SeenCreep> _creeps;
  std::vector<SeenPickup> _pickups;
  std::vector<Vector2> _lastCreepPositions;
  std::vector<Vector2> _lastPortalPositions;
  std::vector<Vector2> _positions;  // this frame's, swapped with the last frame's: no allocation per frame
  // Every creep and portal the pools have made; looked up again now and then, since pools rarely
  // grow and a scan of every object each frame would cost more than the game's own frame.
  struct CastMember {
    Ref<Enemy> Creep;
    Ref<BoxCollider2D> Body;         // its parts, found once: a creep's make-up never changes
    Ref<Accessorizer> Accessories;
  };
  std::vector<CastMember> _enemies;
  // A portal lets its creep out a while after it opens: the bot times it from when it saw it open.
  struct SeenPortal {
    Ref<EnemySpawner> Portal;
    double OpenedAt = -1;  // game time; below 0 while closed
  };
  std::vector<SeenPortal> _portals;
  std::vector<Ref<Gem>> _gems;
  Ref<MysteryBox> _box;
  int _castRefreshIn = 0;
  std::uint64_t _objectsMade = 0;  // game objects made, by the last look
  int _dialogCheckIn = 0;
  // What the last glance at the dialogs saw: a dialog (open or not), and how many game objects
  // had been made by then, in which scene.
  bool _dialogsPresent = false;
  std::uint64_t _dialogsGlancedAt = 0;
  const Scene* _dialogsScene = nullptr;
  int _holdLeft = 0;  // frames the button stays down
  int _calmFramesLeft = 0;
  int _followFramesLeft = 0;
  JumpPlan _plan;         // the waiting plan being followed
  float _planValue = 0;   // and what it was worth on the last forecast
  int _roundsLeft = -1;  // below 0: no end
  bool _handsOff = false;
  bool _gameOverCounted = false;  // for the game-over screen up now
};

}  // namespace hopscape
