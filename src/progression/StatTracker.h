#pragma once
// StatTracker: the player's lifetime statistics on this device, kept in the settings store under
// "stats" + the statistic's name. Gameplay code counts through it and screens read through it.

#include <cstdint>
#include <string>
#include <string_view>

namespace hopscape {

class StatTracker {
 public:
  /// Prefix of every statistic's settings key (no separator follows it).
  static constexpr std::string_view NAMESPACE = "stats";

  /// Rounds ended in death (int).
  static constexpr std::string_view GAMES_PLAYED = "GamesPlayed";
  /// Mean survival time over those rounds, seconds (float).
  static constexpr std::string_view AVERAGE_TIME_SECONDS = "AverageTime";
  /// Best survival time, whole seconds (int).
  static constexpr std::string_view BEST_TIME_SECONDS = "BestTime";
  /// Creeps stomped in total (int); per kind under this name followed by the kind's name.
  static constexpr std::string_view CREEPS_STOMPED = "CreepsStomped";
  /// Shades put on after a streak (int).
  static constexpr std::string_view SUNGLASSES = "Sunglasses";
  /// Best stomp streak (int).
  static constexpr std::string_view BOUNCE_STREAK = "BounceStreak";
  /// Gem rewards applied (int).
  static constexpr std::string_view POWERUPS_USED = "PowerupsUsed";
  /// Hats knocked off creeps (int).
  static constexpr std::string_view HATS_KNOCKED = "HatsKnocked";
  /// Gems collected (int).
  static constexpr std::string_view GEMS_COLLECTED = "GemsCollected";

  StatTracker() = delete;

  /// The settings key of `statName`: "stats" + statName.
  static std::string Key(std::string_view statName);

  /// Adds `amount` to the int statistic (missing reads as 0) in the store, held to the int range,
  /// and returns the sum.
  static std::int32_t IncrementInt(std::string_view statName, std::int32_t amount);
  /// Stores the int statistic.
  static void SetInt(std::string_view statName, std::int32_t value);
  /// The int statistic, or `defaultValue` when it was never stored.
  static std::int32_t GetInt(std::string_view statName, std::int32_t defaultValue);
  /// Stores the float statistic.
  static void SetFloat(std::string_view statName, float value);
  /// The float statistic, or `defaultValue` when it was never stored.
  static float GetFloat(std::string_view statName, float defaultValue);
  /// Stores `value` only when it exceeds the stored int (missing reads as 0); true when stored.
  /// For bests such as the stomp streak: an equal value leaves the key untouched.
  static bool SetIntIfHigher(std::string_view statName, std::int32_t value);

  /// Counts a round that ended in death: one more game played, the average survival time folded
  /// with `lastRoundSeconds`, flushed at once. Returns the new average, seconds.
  static float RecordRoundEnd(float lastRoundSeconds);

  /// Writes the settings store to storage now.
  static void Flush();
};

}  // namespace hopscape
