/*
 * Maps request paths to GameApi methods, together with what the HTTP layer must check before
 * calling them.
 */
#include "api/GameApi.h"

namespace hopscape::server {

// The table is built once, on the first call, and shared afterwards. Flags left out keep the
// defaults of Route, a required session and an object body, so a new call is closed to clients
// without a session unless its entry says false.
const std::map<std::string, GameApi::Route>& GameApi::Routes() {
  static const std::map<std::string, Route> routes{
      {"/v1/login/custom-id", {&GameApi::LoginWithCustomId, false}},
      {"/v1/login/device", {&GameApi::LoginWithDevice, false}},
      {"/v1/login/social", {&GameApi::LoginWithSocial, false}},
      {"/v1/link/custom-id", {&GameApi::LinkCustomId}},
      {"/v1/link/device", {&GameApi::LinkDevice}},
      {"/v1/link/social", {&GameApi::LinkSocial}},
      {"/v1/player/info", {&GameApi::GetPlayerInfo}},
      {"/v1/player/user-data", {&GameApi::UpdateUserData}},
      {"/v1/player/display-name", {&GameApi::UpdateDisplayName}},
      {"/v1/title-data", {&GameApi::GetTitleData}},
      {"/v1/time", {&GameApi::GetTime}},
      {"/v1/script", {&GameApi::RunScript}},
      {"/v1/leaderboard/top", {&GameApi::GetLeaderboard}},
      {"/v1/leaderboard/around-player", {&GameApi::GetLeaderboardAroundPlayer}},
      // The game's analytics client posts without a session.
      {"/v1/analytics/batch", {&GameApi::IntakeAnalytics, false, true}},
  };
  return routes;
}

}  // namespace hopscape::server
