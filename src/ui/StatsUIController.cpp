/*
 * Copies the tracked statistics into the bound texts once, when the screen starts; a text that
 * isn't bound is skipped. Most values are stored counts shown as they are, while the stomps per
 * game are worked out here. The layout is refreshed last, because the new texts may change its
 * sizes.
 */
#include "ui/StatsUIController.h"

#include <cmath>
#include <cstdio>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/StatTracker.h"
#include "core/EnemyType.h"
#include "ui/LayoutGroupRefresher.h"
#include "ui/SceneNames.h"

namespace hopscape {

namespace {
void Show(Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}
std::string Count(std::string_view stat) { return std::to_string(StatTracker::GetInt(stat, 0)); }
}  // namespace

// Works on the absolute value so that only digits are grouped, and puts the sign back at the end.
// Infinity and NaN show as "0.00".
std::string StatsUIController::FormatN2(double value) {
  if (!std::isfinite(value)) return "0.00";
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", std::abs(value));
  std::string whole(digits, std::string_view(digits).find('.'));
  const std::string fraction(std::string_view(digits).substr(whole.size()));
  // Inserts from the right, so the positions still to come don't shift: "1234567" gets a comma at
  // 4, then at 1, giving "1,234,567". Stopping at 0 keeps "123" from starting with one.
  for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  // A small negative such as -0.001 rounds to "0.00" and must not show as "-0.00".
  const bool negative = value < 0 && std::string_view(digits) != "0.00";
  return (negative ? "-" : "") + whole + fraction;
}

void StatsUIController::Start() {
  Show(GamesPlayed.Get(), Count(StatTracker::GAMES_PLAYED));
  Show(CreepsStomped.Get(), Count(StatTracker::CREEPS_STOMPED));
  Show(BestTime.Get(), Count(StatTracker::BEST_TIME_SECONDS));
  Show(Sunglasses.Get(), Count(StatTracker::SUNGLASSES));
  Show(BounceStreak.Get(), Count(StatTracker::BOUNCE_STREAK));
  Show(HatsKnocked.Get(), Count(StatTracker::HATS_KNOCKED));
  Show(PowerupsUsed.Get(), Count(StatTracker::POWERUPS_USED));
  Show(GemsCollected.Get(), Count(StatTracker::GEMS_COLLECTED));
  // Paired with kinds by index, so both arrays and the loop's count must change together. Each key
  // is the total's key followed by the kind's name.
  const Ref<Text> perKind[] = {CreepsStomped0, CreepsStomped1, CreepsStomped2};
  const EnemyType kinds[] = {EnemyType::Pea, EnemyType::Hotdog, EnemyType::Potato};
  for (int i = 0; i < 3; ++i)
    Show(perKind[i].Get(), "x " + Count(std::string(StatTracker::CREEPS_STOMPED) + std::string(EnemyTypeName(kinds[i]))));
  const float average = StatTracker::GetFloat(StatTracker::AVERAGE_TIME_SECONDS, 0);
  // Whole seconds, rounded down: 59.9 shows "59". Converting a non-finite value to an integer is
  // undefined, hence the 0.
  Show(AverageTime.Get(), std::to_string(static_cast<long long>(std::isfinite(average) ? std::floor(average) : 0)));
  const int games = StatTracker::GetInt(StatTracker::GAMES_PLAYED, 0);
  const int stomps = StatTracker::GetInt(StatTracker::CREEPS_STOMPED, 0);
  // The cast keeps the fraction, so 7 stomps in 2 games show "3.50"; with no games played the
  // division is skipped.
  Show(AverageStomps.Get(), FormatN2(games > 0 ? static_cast<double>(stomps) / games : 0.0));
  LayoutGroupRefresher::RefreshBoth(GetGameObject());
}

void StatsUIController::Back() {
  AnalyticsEvent("StatsUI_BackClick").Send();
  SceneNames::Load(SceneNames::LEADERBOARD);
}

}  // namespace hopscape
