/*
 * Fills the menu's profile panel from the loaded user data. Start hides the panel and starts Show,
 * which awaits the load, sets the texts, bar and avatar, and reveals the panel last, so no
 * unfilled values are seen. LevelFraction works out the bar's share from two LevelStart lookups.
 */
#include "ui/MenuProfileView.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/DareAvatar.h"
#include "ui/PlayerNames.h"
#include "ui/SimpleProgressBar.h"

namespace hopscape {

namespace {
constexpr const char* NAMELESS = "New goat";

// XP at which `level` starts, by the table; none when the table does not list it.
std::optional<double> LevelStart(const nlohmann::json& table, int level) {
  if (!table.is_object()) return std::nullopt;
  // Rows are matched by their "Level" field, not by their key, and the first match wins; a row
  // without a numeric XP is passed over.
  for (const auto& [key, row] : table.items())
    if (row.is_object() && row.value("Level", -1) == level && row.contains("XP") && row["XP"].is_number())
      return row["XP"].get<double>();
  return std::nullopt;
}
}  // namespace

float MenuProfileView::LevelFraction(const nlohmann::json& table, int level, int xp) {
  const auto start = LevelStart(table, level);
  if (!start) return 0;
  const auto next = LevelStart(table, level + 1);
  if (!next) return 1;
  // Keeps the division below from a zero or negative span.
  if (*next <= *start) return 1;
  // With starts at 100 and 300, 150 XP gives (150 - 100) / (300 - 100) = 0.25.
  return static_cast<float>(std::clamp((xp - *start) / (*next - *start), 0.0, 1.0));
}

void MenuProfileView::Start() {
  if (Panel) Panel->SetActive(false);
  StartCoroutine([this] { return Show(); });
}

Task<void> MenuProfileView::Show() {
  const Task<SvcStatus> loaded = Svc::Get<User>().Load();
  co_await loaded.Done();
  const User& user = Svc::Get<User>();
  if (!loaded.IsCompletedSuccessfully() || loaded.Result() != SvcStatus::LoadSuccess || !user.ReadOnlyData()) co_return;
  const UserReadOnlyData& data = *user.ReadOnlyData();
  if (Name) Name->SetText(PlayerNames::ForDisplay(user.Profile() ? user.Profile()->DisplayName : "", NAMELESS));
  if (Level) Level->SetText("Level " + std::to_string(data.Level));
  if (XpBar) XpBar->SetByPercentage(LevelFraction(Svc::Get<Cloud>().LevelProgression(), data.Level, data.Xp));
  if (DareAvatar* avatar = Avatar.Get()) {
    avatar->SetProfile(user.Profile(), "Local");
    avatar->Load();
  }
  if (Panel) Panel->SetActive(true);
}

}  // namespace hopscape
