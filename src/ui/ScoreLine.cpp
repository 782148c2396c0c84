/*
 * Fills one leaderboard row from its entry and skips every widget that isn't bound. Date and
 * device are statistics looked up by name in the entry's profile, with the season's names supplied
 * by the Leaderboard service. Without a profile the row still works: it takes the entry's own
 * display name, a blank date and the Apple icon.
 */
#include "ui/ScoreLine.h"

#include <chrono>
#include <cstdio>

#include "backend/Leaderboard.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Scores.h"
#include "ui/DareAvatar.h"
#include "ui/PlayerNames.h"

namespace hopscape {

namespace {
constexpr const char* DEVICE_STAT = "Device";
constexpr std::int32_t ANDROID_DEVICE = 1;

// A made-up name for a row whose real one is not to be shown.
std::string RandomName(std::int32_t position) {
  static constexpr const char* FIRST[] = {"Lunar", "Rocket", "Crater", "Comet", "Orbit", "Nova", "Dusty", "Moon"};
  static constexpr const char* LAST[] = {"Billy", "Nanny", "Hopper", "Kid", "Horns", "Hooves", "Bleater", "Grazer"};
  // Scatters neighbouring positions by an unsigned multiplication that may wrap, then picks each
  // word from different bits. A position keeps its name on every refresh: 0 gives "Lunar Billy", 1
  // gives "Rocket Grazer".
  const auto i = static_cast<std::uint32_t>(position) * 2654435761u;
  return std::string(FIRST[(i >> 8) % 8]) + " " + LAST[(i >> 16) % 8];
}
}  // namespace

std::string ScoreLine::FormatDate(std::int64_t unixSeconds) {
  using namespace std::chrono;
  // floor, not truncation, keeps moments before 1970 on their own day: -1 is 12/31/69, not
  // 01/01/70.
  const auto day = floor<days>(sys_seconds(seconds(unixSeconds)));
  const year_month_day date(day);
  const int y = static_cast<int>(date.year());
  int shortYear = y % 100;
  // The remainder takes the sign of the year, so year -1 gives -1 and becomes 99.
  if (shortYear < 0) shortYear += 100;
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%d", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                shortYear);
  return text;
}

// The first statistic of that name wins if there are several.
std::optional<std::int32_t> ScoreLine::Statistic(const PlayerLeaderboardEntry& entry, const std::string& name) {
  if (!entry.Profile) return std::nullopt;
  for (const StatisticValue& stat : entry.Profile->Statistics)
    if (stat.Name == name) return stat.Value;
  return std::nullopt;
}

void ScoreLine::SetEntry(const PlayerLeaderboardEntry& entry, const SpriteHandle& deviceIconAndroid,
                         const SpriteHandle& deviceIconApple) {
  const Leaderboard& board = Svc::Get<Leaderboard>();
  // Positions count from 0, ranks from 1. Widening before the addition keeps the largest position
  // from overflowing.
  if (RankText) RankText->SetText(std::to_string(static_cast<long long>(entry.Position) + 1));
  if (UsernameText) {
    const std::string& name = entry.Profile ? entry.Profile->DisplayName : entry.DisplayName;
    UsernameText->SetText(ShowRandomName ? RandomName(entry.Position) : PlayerNames::ForDisplay(name, UNNAMED));
  }
  if (TimestampText) {
    const auto date = Statistic(entry, board.CurrentSeasonScoreDateTimeStatName());
    TimestampText->SetText(date ? FormatDate(*date) : std::string());
  }
  if (ScoreText) ScoreText->SetText(std::to_string(Scores::MStoS(static_cast<float>(entry.StatValue))));
  if (Image* icon = DeviceIcon.Get()) {
    // An empty optional never equals a value, so a missing device statistic selects the Apple icon
    // and its offset.
    const bool android = Statistic(entry, DEVICE_STAT) == ANDROID_DEVICE;
    icon->SetSprite(android ? deviceIconAndroid : deviceIconApple);
    const Vector3 offset = android ? IconOffsetAndroid : IconOffsetApple;
    if (RectTransform* rect = RectTransform::Of(icon->GetGameObject())) rect->SetAnchoredPosition({offset.x, offset.y});
  }
  if (DareAvatar* avatar = Avatar.Get()) {
    avatar->SetProfile(entry.Profile, board.CurrentSeasonSkinStatName());
    avatar->Load();
  }
}

}  // namespace hopscape
