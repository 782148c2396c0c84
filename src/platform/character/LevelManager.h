#pragma once
// LevelManager: one per stage. It knows the player characters (the first is the one the game
// means by "the player"), the checkpoints and the current one, the level bounds, and it brings
// players back to life (Respawn). Through the engine-event channel it raises LevelStart when it
// starts and PlayerDeath when one of its player characters dies (and Respawn after Respawn()).
// It also applies the time-scale channel's requests to the main clock while it is enabled.

#include <vector>

#include "platform/character/Checkpoint.h"
#include "platform/character/TimeScaleEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Vector.h"
#include "platform/physics/Bounds2D.h"
#include "platform/tasks/Routine.h"

namespace hopscape {

class Character;

/// What a designer sets on a level manager.
struct LevelManagerDef {
  /// Kill characters that fall below LevelBounds.
  bool UseLevelBounds = false;
  /// The stage's box, world units.
  Bounds2D LevelBounds{{-100, -100}, {100, 100}};
  /// The time scale RestoreTimeScale goes back to.
  float NormalTimeScale = 1;
};

class LevelManager final : public Component {
 public:
  explicit LevelManager(const LevelManagerDef& def = {});
  ~LevelManager() override;

  /// The stage's level manager (the latest one awake), or null.
  static LevelManager* Instance();

  // Players.

  /// The player characters; set in the scene, or, when none were set, every Character of type
  /// Player found when the manager starts (in object order).
  const std::vector<Ref<Character>>& Players() const { return _players; }
  /// The first player character still alive as an object, or null.
  Character* FirstPlayer() const;
  /// Adds a player character (scene set-up).
  void AddPlayer(Character& player);

  // Checkpoints.

  const std::vector<Ref<Checkpoint>>& Checkpoints() const { return _checkpoints; }
  /// Adds a checkpoint; the first one added becomes current.
  void AddCheckpoint(Checkpoint& checkpoint);
  /// Where players respawn, or null (then they respawn where they stood when the level started).
  Checkpoint* CurrentCheckpoint() const { return _currentCheckpoint.Get(); }
  void SetCurrentCheckpoint(Checkpoint* checkpoint) { _currentCheckpoint = checkpoint; }

  /// Brings every player character back: its object activated, placed at the current
  /// checkpoint, its controller reset, then revived (health full, condition Normal, model shown,
  /// the abilities' respawn hooks); then raises the Respawn engine event.
  void Respawn();

  // Level bounds.

  bool UsesLevelBounds() const { return _def.UseLevelBounds; }
  void SetUseLevelBounds(bool use) { _def.UseLevelBounds = use; }
  const Bounds2D& LevelBounds() const { return _def.LevelBounds; }
  void SetLevelBounds(const Bounds2D& bounds) { _def.LevelBounds = bounds; }

  // Time scale.

  /// Game time runs at `scale` until further notice (sent on the time-scale channel).
  static void SetTimeScale(float scale);
  /// Back to the normal time scale (sent on the time-scale channel).
  static void RestoreTimeScale();

  /// Called when a character dies: raises PlayerDeath when it is one of this stage's players.
  static void CharacterDied(Character& character);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnTimeScaleEvent(const TimeScaleEvent& event);
  Task<void> RestoreAfter(double seconds);
  bool IsPlayer(const Character& character) const;

  LevelManagerDef _def;
  std::vector<Ref<Character>> _players;
  std::vector<Ref<Checkpoint>> _checkpoints;
  Ref<Checkpoint> _currentCheckpoint;
  std::vector<Vector3> _startPositions;  // of the players, for a stage without checkpoints
  Routine _timeScaleRoutine;
  Subscription _timeScaleEvents;
};

}  // namespace hopscape
