#pragma once
// XpProgressBar: the player's XP within the current level as a bar that fills over the level
// table, one whole level's span per second of real time, with a looping sound rising in pitch.
// Crossing a level's threshold bumps the bar and tells the listeners; the caller can wait until
// the filling has finished.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/ui/UIEvent.h"
#include "progression/LevelInstance.h"

namespace hopscape {

class AudioSource;
class LevelProgression;
class SimpleProgressBar;

class XpProgressBar final : public Component, public IUpdate {
 public:
  /// The bar whose fill (0 to 1) shows the progress within the level.
  Ref<SimpleProgressBar> ProgressBar;
  /// Kept for the scene's sake; the fill rate is one level per second whatever it says.
  float FillSpeed = 1;
  /// Looping sound played while XP is added; optional.
  Ref<AudioSource> IncreaseSound;
  /// Pitch added to the sound per second of filling.
  float PitchRateOfChange = 1;
  /// Highest pitch the sound reaches.
  float MaxPitch = 2.5f;

  /// Shows `xp` at once and answers the level it lies in (none when there is no level table).
  std::optional<LevelInstance> SetXp(std::int32_t xp);
  /// Animates `xpToAdd` more XP onto what SetXp showed; completes with true when the filling has
  /// finished (at once, with the bar full, at the top level or without a level table). A second
  /// call while filling adds to what is left and answers the same wait.
  Task<bool> IncreaseXpAsync(std::int32_t xpToAdd);
  /// Puts the sound's pitch back to what it was when the bar started.
  void ResetPitch();
  /// Called with each level reached while filling.
  UIEvent<const LevelInstance&>& OnLevelUp() { return _onLevelUp; }

  std::int32_t CurrentXp() const { return _currentXp; }
  std::int32_t XpToAdd() const { return _xpToAdd; }
  const std::optional<LevelInstance>& CurrentLevel() const { return _currentLevel; }
  const std::optional<LevelInstance>& NextLevel() const { return _nextLevel; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshLevels();
  void PlaceLevels();
  void ShowProgress();
  void Finish();
  void Bump();

  std::shared_ptr<const LevelProgression> _levels;
  std::optional<LevelInstance> _currentLevel;
  std::optional<LevelInstance> _nextLevel;
  std::int32_t _currentXp = 0;
  std::int32_t _xpToAdd = 0;
  float _defaultPitch = 1;
  std::optional<TaskCompletionSource<bool>> _pending;
  UIEvent<const LevelInstance&> _onLevelUp;
};

}  // namespace hopscape
