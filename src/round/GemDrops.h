#pragma once
// The round's view of the stage's gems: the streak manager drops them and the goat collects
// them, while the gems themselves (their bobbing, pick-up and expiry) live with the pickups.
// A stage without a gem keeper simply drops no gems.

#include "platform/engine/Component.h"

namespace hopscape {

class Transform;

/// A dropped gem, as far as its streak is concerned.
class StreakGem : public Component {
 public:
  /// Its streak ended: it starts to expire in its turn.
  virtual void StreakEnded() = 0;
  /// Seconds between the streak's first gem and this one.
  virtual void SetTimeInStreak(float seconds) = 0;
};

/// The stage's gem keeper.
class GemDrops : public Component {
 public:
  /// The gem keeper of the loaded stage, or null.
  static GemDrops* Instance();

  /// Hands out a gem at `location`'s position; null when none could be made.
  virtual StreakGem* SpawnGem(Transform& location) = 0;
  /// The goat collected a gem.
  virtual void AddOne() = 0;
  /// Gems collected in the current round.
  virtual int TotalGemCount() const = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hopscape
