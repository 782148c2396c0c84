#pragma once
// HighScoreCard: one board's best player (the menu's Season and Daily cards, the round-end
// screens): name, score in seconds and goat, with the party effect on while it shows someone.

#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class DareAvatar;
class PartyMode;
class Text;

class HighScoreCard final : public Component {
 public:
  static constexpr const char* UNNAMED = "Unnamed Doge";

  Ref<hopscape::Text> Name;
  Ref<hopscape::Text> Score;
  Ref<DareAvatar> Avatar;

  /// Shows `entry`; `skinStatName` names the statistic that holds the look it scored in.
  void SetModel(const PlayerLeaderboardEntry& entry, const std::string& skinStatName);
  /// "??" for both texts, no goat, no party.
  void EmptyOut();

 protected:
  void Awake() override;

 private:
  Ref<PartyMode> _partyMode;
};

}  // namespace hopscape
