/*
 * Maps title-data keys to check functions and supplies the default set. Run looks a key up and
 * lets the check's exception pass to the caller. Some checks store a typed result in the
 * TitleData, while the content checks only turn a list of problems into one exception.
 */
#include "title/TitleDataChecks.h"

#include <algorithm>
#include <stdexcept>

#include "title/ChallengeDefinitionsCheck.h"
#include "title/TitleData.h"

namespace hopscape::server {

namespace {

// SeasonName is assigned last, so a refused name leaves it untouched.
void CheckSeason(const nlohmann::json& value, TitleData& into) {
  if (!value.is_string()) throw std::invalid_argument("expected the season name as a JSON string");
  const auto name = value.get<std::string>();
  if (name.empty() || name.size() > 64) throw std::invalid_argument("the season name must have 1 to 64 characters");
  // " DateTime" and " EquippedSkin" are appended to it, and "Daily" is the other board.
  if (name == "Daily") throw std::invalid_argument("the season cannot be named \"Daily\"");
  // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be negative
  // there and count as control characters.
  const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
  if (!printable) throw std::invalid_argument("the season name holds a control character");
  into.SeasonName = name;
}

// The problems a content check found, one per line, as one error.
void ThrowIfAny(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string message;
  for (const auto& problem : problems) message += (message.empty() ? "" : "; ") + problem;
  throw std::invalid_argument(message);
}

}  // namespace

// Adding a key again replaces both its check and its required flag.
void TitleDataChecks::Add(const std::string& key, Check check, bool required) {
  _checks[key] = Entry{std::move(check), required};
}

// The `required` argument is left at its default of true, so all of these keys must have a file.
TitleDataChecks TitleDataChecks::Default() {
  TitleDataChecks checks;
  checks.Add("LevelProgression", [](const nlohmann::json& v, TitleData& into) { into.Levels = LevelTable::FromJson(v); });
  checks.Add("CurrentSeason", CheckSeason);
  checks.Add("DailyChallengeRewards",
             [](const nlohmann::json& v, TitleData& into) { into.ChallengeRewards = ChallengeRewardTable::FromJson(v); });
  checks.Add("DailyChallenges", [](const nlohmann::json& v, TitleData&) { ThrowIfAny(CheckDailyChallenges(v)); });
  checks.Add("ShopCategories", [](const nlohmann::json& v, TitleData&) { ThrowIfAny(CheckShopCategories(v)); });
  return checks;
}

void TitleDataChecks::Run(const std::string& key, const nlohmann::json& value, TitleData& into) const {
  const auto found = _checks.find(key);
  if (found != _checks.end()) found->second.Run(value, into);
}

// The map keeps its keys sorted, so of several missing keys the alphabetically first is reported
// by TitleData::Load.
std::vector<std::string> TitleDataChecks::RequiredKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : _checks) {
    if (entry.Required) keys.push_back(key);
  }
  return keys;
}

}  // namespace hopscape::server
