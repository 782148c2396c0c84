#pragma once
// GameApi: the calls of the game's backend, free of HTTP: each takes the checked request body
// (and the session's player) and returns the answer's "data" object, or throws ApiError. The
// HTTP server routes to these; everything they keep is in the store.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "api/ApiError.h"
#include "game/RoundEnd.h"
#include "game/ServerClock.h"
#include "settings/ServerSettings.h"
#include "store/Store.h"
#include "title/TitleData.h"

namespace hopscape::server {

class SessionTokens;

/// One call as the HTTP layer hands it over.
struct ApiRequest {
  const nlohmann::json& Body;  ///< a JSON object (or array for the analytics intake)
  std::string PlayerId;        ///< the session's player; empty for calls without a session
};

class GameApi {
 public:
  using Handler = std::function<nlohmann::ordered_json(GameApi&, const ApiRequest&)>;
  struct Route {
    Handler Run;
    bool NeedsSession = true;
    bool BodyIsArray = false;
  };

  GameApi(Store& store, const ServerSettings& settings, const TitleData& titleData, ServerClock& clock,
          const SessionTokens& sessions);

  /// The calls by path ("/v1/login/custom-id", ...).
  static const std::map<std::string, Route>& Routes();

  // ---- accounts (GameApiAccounts.cpp) ----
  nlohmann::ordered_json LoginWithCustomId(const ApiRequest& request);
  nlohmann::ordered_json LoginWithDevice(const ApiRequest& request);
  nlohmann::ordered_json LoginWithSocial(const ApiRequest& request);
  nlohmann::ordered_json LinkCustomId(const ApiRequest& request);
  nlohmann::ordered_json LinkDevice(const ApiRequest& request);
  nlohmann::ordered_json LinkSocial(const ApiRequest& request);
  nlohmann::ordered_json GetPlayerInfo(const ApiRequest& request);
  nlohmann::ordered_json UpdateUserData(const ApiRequest& request);
  nlohmann::ordered_json UpdateDisplayName(const ApiRequest& request);
  nlohmann::ordered_json GetTitleData(const ApiRequest& request);
  nlohmann::ordered_json GetTime(const ApiRequest& request);

  // ---- server scripts (GameApiScripts.cpp) ----
  nlohmann::ordered_json RunScript(const ApiRequest& request);

  // ---- leaderboards (GameApiBoards.cpp) ----
  nlohmann::ordered_json GetLeaderboard(const ApiRequest& request);
  nlohmann::ordered_json GetLeaderboardAroundPlayer(const ApiRequest& request);

  // ---- analytics (GameApiAnalytics.cpp) ----
  nlohmann::ordered_json IntakeAnalytics(const ApiRequest& request);

  /// The name shown for a player without a display name.
  static std::string DefaultDisplayName(const std::string& playerId);

 private:
  nlohmann::ordered_json Login(const ApiRequest& request, const Identity& identity);
  nlohmann::ordered_json LinkIdentity(const ApiRequest& request, const Identity& identity, ErrorCode claimedCode,
                                      const char* claimedName);
  BoardKey BoardFor(const std::string& statistic) const;
  nlohmann::ordered_json StartRound(const std::string& playerId);
  nlohmann::ordered_json EndRoundScript(const std::string& playerId, const nlohmann::json& argument);
  nlohmann::ordered_json EquipSkin(const std::string& playerId, const nlohmann::json& argument);

  Store& _store;
  const ServerSettings& _settings;
  const TitleData& _titleData;
  ServerClock& _clock;
  const SessionTokens& _sessions;
  RoundEndRules _roundRules;
};

}  // namespace hopscape::server
