#pragma once
// ScoreLine: one row of the leaderboard: rank, goat, device icon, name, date and score.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class DareAvatar;
class Image;
class Text;

class ScoreLine final : public Component {
 public:
  static constexpr const char* UNNAMED = "An unnamed doge";

  /// Shows a made-up name instead of the player's (screenshots).
  bool ShowRandomName = false;
  Ref<Text> RankText;
  Ref<DareAvatar> Avatar;
  Ref<Image> DeviceIcon;
  Ref<Text> UsernameText;
  Ref<Text> TimestampText;
  Ref<Text> ScoreText;
  /// Where each icon sits in its slot, reference pixels: the two pictures have different feet.
  Vector3 IconOffsetAndroid{0, 4, 0};
  Vector3 IconOffsetApple{0, 8, 0};

  /// Fills the row from `entry`; the icons are the screen's.
  void SetEntry(const PlayerLeaderboardEntry& entry, const SpriteHandle& deviceIconAndroid,
                const SpriteHandle& deviceIconApple);

  /// Unix seconds as the row's date, "MM/dd/y" in UTC (month and day of two digits, the year
  /// without its century and without a leading zero): 1767225600 is "01/01/26".
  static std::string FormatDate(std::int64_t unixSeconds);
  /// The value of the statistic `name` in `entry`'s profile; none when it is not there.
  static std::optional<std::int32_t> Statistic(const PlayerLeaderboardEntry& entry, const std::string& name);
};

}  // namespace hopscape
