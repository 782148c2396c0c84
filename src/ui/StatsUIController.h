#pragma once
// StatsUIController: the screen of the player's lifetime statistics on this device.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Text;

class StatsUIController final : public Component {
 public:
  Ref<Text> GamesPlayed;
  Ref<Text> CreepsStomped;
  /// Stomps per creep kind: Pea, Hotdog, Potato.
  Ref<Text> CreepsStomped0;
  Ref<Text> CreepsStomped1;
  Ref<Text> CreepsStomped2;
  Ref<Text> AverageTime;
  Ref<Text> BestTime;
  Ref<Text> Sunglasses;
  Ref<Text> BounceStreak;
  Ref<Text> HatsKnocked;
  Ref<Text> PowerupsUsed;
  Ref<Text> GemsCollected;
  Ref<Text> AverageStomps;

  /// "StatsUI_BackClick", then the leaderboard screen.
  void Back();

  /// `value` with two decimals and a comma between each three digits: 12345.678 is "12,345.68".
  static std::string FormatN2(double value);

 protected:
  void Start() override;
};

}  // namespace hopscape
