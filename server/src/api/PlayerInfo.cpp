/*
 * Builds the JSON that describes a player: a profile record and a combined record, each holding
 * just the parts the request switched on. A parameter object is first checked against the known
 * key names, then read through Fields with false as the default of each flag. CombinedInfo checks
 * the keys, the name lists and the profile constraints before its first store call, and it reads
 * the statistics at most once for the profile and its own list together. The JSON type keeps keys
 * in the order of insertion, so the order of the statements is the order of the answer.
 */
#include "api/PlayerInfo.h"

#include <algorithm>

#include "api/ApiError.h"
#include "api/Fields.h"
#include "game/ServerClock.h"

namespace hopscape::server {

namespace {
// A name added here must also join the list in FromJson, which takes the entries by index, and the
// braces there that fill ProfileParts.
constexpr const char* PROFILE_FLAGS[] = {"ShowDisplayName", "ShowCreated", "ShowLastLogin",
                                         "ShowLinkedAccounts", "ShowAvatarUrl", "ShowStatistics"};
constexpr const char* INFO_FLAGS[] = {"GetUserAccountInfo", "GetUserReadOnlyData", "GetUserData",
                                      "GetPlayerProfile", "GetPlayerStatistics", "GetUserInventory"};

// Refuses a misspelled key by name, where reading by flag alone would just not find it and leave
// the part out without a word. An empty object passes.
void RefuseUnknownKeys(const nlohmann::json& object, const char* what, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) throw ApiError::BadParam(std::string(what) + ": unknown part \"" + key + "\"");
  }
}

nlohmann::ordered_json DataEntries(const std::map<std::string, UserDataEntry>& entries,
                                   const std::vector<std::string>& keys) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : entries) {
    // An empty key list means no filter, so all entries go out. A key that was asked for but has
    // no entry is left out of the result, not answered as null.
    if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    out[key] = {{"Value", entry.Value}, {"LastUpdated", IsoTime(entry.UpdatedMs)},
                {"Permission", entry.Public ? "Public" : "Private"}};
  }
  return out;
}
}  // namespace

int PlatformNumber(IdentityKind kind) {
  // There is no default case, so a compiler that warns about switches can point to a kind added
  // without a number. Such a kind would answer 0.
  switch (kind) {
    case IdentityKind::Google: return 4;
    case IdentityKind::Device: return 11;
    case IdentityKind::Social: return 13;
    case IdentityKind::CustomId: return 1;
  }
  return 0;
}

ProfileParts ProfileParts::FromJson(const nlohmann::json& constraints) {
  RefuseUnknownKeys(constraints, "ProfileConstraints",
                    {PROFILE_FLAGS[0], PROFILE_FLAGS[1], PROFILE_FLAGS[2], PROFILE_FLAGS[3], PROFILE_FLAGS[4],
                     PROFILE_FLAGS[5]});
  const Fields f(constraints);
  // The values are matched to the fields of ProfileParts by position. All six are bool, so a
  // swapped pair would still compile and show the wrong part.
  return {f.Bool("ShowDisplayName", false), f.Bool("ShowCreated", false),      f.Bool("ShowLastLogin", false),
          f.Bool("ShowLinkedAccounts", false), f.Bool("ShowAvatarUrl", false), f.Bool("ShowStatistics", false)};
}

nlohmann::ordered_json ProfileJson(const Account& account, const ProfileParts& parts,
                                   const std::map<std::string, std::int32_t>& statistics) {
  nlohmann::ordered_json profile = {{"PlayerId", account.PlayerId}};
  // A player without a display name gets no DisplayName key even when the part was asked for.
  if (parts.DisplayName && account.DisplayName) profile["DisplayName"] = *account.DisplayName;
  if (parts.Created) profile["Created"] = IsoTime(account.CreatedMs);
  if (parts.LastLogin) profile["LastLogin"] = IsoTime(account.LastLoginMs);
  if (parts.LinkedAccounts) {
    // Starting from array() makes an account without links answer []; a default-constructed value
    // would be written as null.
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const LinkedIdentity& link : account.Links) {
      nlohmann::ordered_json entry = {{"Platform", PlatformNumber(link.Kind)}};
      if (!link.Provider.empty()) entry["Provider"] = link.Provider;
      links.push_back(entry);
    }
    profile["LinkedAccounts"] = links;
  }
  // Players have no avatar pictures here; the part is answered, empty, when asked.
  if (parts.AvatarUrl) profile["AvatarUrl"] = "";
  if (parts.Statistics) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : statistics) list.push_back({{"Name", name}, {"Value", value}});
    profile["Statistics"] = list;
  }
  return profile;
}

nlohmann::ordered_json CombinedInfo(Store& store, const Account& account, const nlohmann::json& parameters,
                                    std::int64_t currentDay) {
  if (!parameters.is_object()) throw ApiError::BadParam("\"InfoRequestParameters\" must be an object");
  RefuseUnknownKeys(parameters, "InfoRequestParameters",
                    {INFO_FLAGS[0], INFO_FLAGS[1], INFO_FLAGS[2], INFO_FLAGS[3], INFO_FLAGS[4], INFO_FLAGS[5],
                     "UserReadOnlyDataKeys", "UserDataKeys", "ProfileConstraints", "PlayerStatisticNames"});
  const Fields f(parameters);
  const std::vector<std::string> readOnlyKeys = f.StringList("UserReadOnlyDataKeys", 32, 64);
  const std::vector<std::string> userDataKeys = f.StringList("UserDataKeys", 32, 64);
  const std::vector<std::string> statisticNames = f.StringList("PlayerStatisticNames", 32, 96);
  // The constraints are read whether or not GetPlayerProfile is set, so an unknown constraint name
  // is refused in either case.
  const ProfileParts parts = ProfileParts::FromJson(f.Object("ProfileConstraints"));

  nlohmann::ordered_json info = nlohmann::ordered_json::object();
  if (f.Bool("GetUserAccountInfo", false)) {
    info["AccountInfo"] = {{"PlayerId", account.PlayerId}, {"CustomId", account.CustomId},
                           {"Created", IsoTime(account.CreatedMs)}};
  }
  if (f.Bool("GetUserReadOnlyData", false)) {
    const Progress progress = store.GetProgress(account.PlayerId);
    // These entries are made from the progress record as decimal text, with the last login as
    // their update time. The map sorts by key, so the answer lists LastHighScoreMS, Level, XP,
    // whatever the order here.
    const std::map<std::string, UserDataEntry> values{
        {"Level", {std::to_string(progress.Level), true, account.LastLoginMs}},
        {"XP", {std::to_string(progress.Xp), true, account.LastLoginMs}},
        {"LastHighScoreMS", {std::to_string(progress.HighScoreMs), true, account.LastLoginMs}}};
    info["UserReadOnlyData"] = DataEntries(values, readOnlyKeys);
  }
  if (f.Bool("GetUserData", false)) info["UserData"] = DataEntries(store.GetUserData(account.PlayerId), userDataKeys);
  const bool wantStatistics = f.Bool("GetPlayerStatistics", false);
  std::map<std::string, std::int32_t> statistics;
  // One read serves both users of the statistics; the map stays empty when neither wants them.
  if (wantStatistics || parts.Statistics) statistics = store.GetStatistics(account.PlayerId, currentDay);
  if (f.Bool("GetPlayerProfile", false)) info["PlayerProfile"] = ProfileJson(account, parts, statistics);
  if (wantStatistics) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : statistics) {
      // The name filter applies to this list alone: the profile above shows the whole map. The key
      // also differs, "StatisticName" here and "Name" in the profile.
      if (!statisticNames.empty() && std::find(statisticNames.begin(), statisticNames.end(), name) == statisticNames.end()) {
        continue;
      }
      list.push_back({{"StatisticName", name}, {"Value", value}});
    }
    info["PlayerStatistics"] = list;
  }
  // The catalog and the inventory are switched off in this edition: the inventory is empty.
  if (f.Bool("GetUserInventory", false)) info["UserInventory"] = nlohmann::ordered_json::array();
  return info;
}

}  // namespace hopscape::server
