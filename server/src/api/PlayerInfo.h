#pragma once
// PlayerInfo: the combined player info, with exactly the parts a request asks for
// ("InfoRequestParameters"), and the player profile with exactly the profile parts asked
// ("ProfileConstraints"), which the leaderboards use too.

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "store/Store.h"

namespace hopscape::server {

/// Which parts of a profile to show.
struct ProfileParts {
  bool DisplayName = false;
  bool Created = false;
  bool LastLogin = false;
  bool LinkedAccounts = false;
  bool AvatarUrl = false;
  bool Statistics = false;

  /// Reads a "ProfileConstraints" object ({"ShowDisplayName": true, ...}); throws ApiError.
  static ProfileParts FromJson(const nlohmann::json& constraints);
};

/// The profile record of an account with the parts asked. `statistics` is read only when shown.
nlohmann::ordered_json ProfileJson(const Account& account, const ProfileParts& parts,
                                   const std::map<std::string, std::int32_t>& statistics);

/// The combined info of `playerId` for the "InfoRequestParameters" object `parameters`; throws
/// ApiError for a malformed one.
nlohmann::ordered_json CombinedInfo(Store& store, const Account& account, const nlohmann::json& parameters,
                                    std::int64_t currentDay);

/// The identity-provider number of a linked identity (Google 4, Android device 11, other social 13).
int PlatformNumber(IdentityKind kind);

}  // namespace hopscape::server
