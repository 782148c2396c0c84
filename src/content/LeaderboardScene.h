#pragma once
// The leaderboard scene "Leaderboard" and the template of its rows.

#include <string_view>

namespace hopscape::content {

inline constexpr std::string_view SCORE_LINE_TEMPLATE = "UI/Leaderboard/ScoreLine";
/// Height of one leaderboard row, reference pixels.
inline constexpr float SCORE_LINE_HEIGHT = 96;

/// Registers the scene "Leaderboard" and the row template.
void RegisterLeaderboardScene();

}  // namespace hopscape::content
