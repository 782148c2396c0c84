/*
 * Implements login, identity linking, player info, user data, display names, title data and server
 * time. The login calls build an Identity from the request and meet in Login(), which asks the
 * store for the account and issues a session token. The link calls take the same route through
 * LinkIdentity(), differing in the error they report when another account holds the identity.
 * Calls that act on the session's player go through RequireAccount() before they use the account
 * or write to it. Request fields are checked before the store is changed.
 */
#include "api/ApiError.h"
#include "api/Fields.h"
#include "api/GameApi.h"
#include "api/PlayerInfo.h"
#include "auth/SessionTokens.h"

namespace hopscape::server {

namespace {
constexpr std::size_t MAX_ID_LENGTH = 128;

// Loads the session's account or answers 401, so callers can use the result without testing for an
// absent account.
Account RequireAccount(Store& store, const std::string& playerId) {
  auto account = store.GetAccount(playerId);
  // A valid token of an account that is gone (a reset database): the client logs in again.
  if (!account) throw ApiError(401, ErrorCode::NotAuthenticated, "NotAuthenticated", "the session's account is gone");
  return *account;
}

std::string SocialProvider(const Fields& f) {
  const std::string provider = f.String("Provider", 1, 32);
  if (provider.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
    throw ApiError::BadParam("\"Provider\" must be letters and digits");
  }
  return provider;
}

// Google gets an identity kind of its own with an empty provider; for other providers the name is
// part of the identity, so the same id under two providers makes two identities. The comparison is
// exact and case-sensitive.
Identity SocialIdentity(const Fields& f) {
  const std::string provider = SocialProvider(f);
  const std::string id = f.String("SocialId", 1, MAX_ID_LENGTH);
  if (provider == "Google") return {IdentityKind::Google, "", id};
  return {IdentityKind::Social, provider, id};
}
}  // namespace

// The members keep references to the arguments, and _roundRules keeps pointers to the Levels and
// ChallengeRewards tables inside titleData, so the store, settings, title data, clock and sessions
// must outlive this object. The round rules are filled once here, so EndRoundScript can pass them
// on without reading the settings again.
GameApi::GameApi(Store& store, const ServerSettings& settings, const TitleData& titleData, ServerClock& clock,
                 const SessionTokens& sessions)
    : _store(store), _settings(settings), _titleData(titleData), _clock(clock), _sessions(sessions) {
  _roundRules.Salt = settings.RoundSignatureSalt;
  _roundRules.WallClockCheck = settings.RoundWallClockCheck;
  _roundRules.WallClockAllowanceMs = settings.RoundWallClockAllowanceMs;
  _roundRules.ChallengeDayToleranceSeconds = settings.ChallengeDayToleranceSeconds;
  _roundRules.XpPerScoreSecond = settings.XpPerScoreSecond;
  _roundRules.XpFirstRoundOfDay = settings.XpFirstRoundOfDay;
  _roundRules.XpNewSeasonHighScore = settings.XpNewSeasonHighScore;
  _roundRules.Levels = &titleData.Levels;
  _roundRules.ChallengeRewards = &titleData.ChallengeRewards;
  _roundRules.SeasonName = titleData.SeasonName;
}

// Player id "a1b2c3d4e5f60718" gives "Goat a1b2c3". An id shorter than six characters is used
// whole.
std::string GameApi::DefaultDisplayName(const std::string& playerId) {
  return "Goat " + playerId.substr(0, std::min<std::size_t>(6, playerId.size()));
}

// Shared end of the three login calls. CreateAccount defaults to false, so an unknown identity is
// answered with 404 unless the client asks for an account. Both optional fields are read before
// the store is called, so a malformed request fails without creating anything.
nlohmann::ordered_json GameApi::Login(const ApiRequest& request, const Identity& identity) {
  const Fields f(request.Body);
  const bool create = f.Bool("CreateAccount", false);
  const nlohmann::json parameters = f.Object("InfoRequestParameters");
  const auto outcome = _store.Login(identity, create, RandomHex(8), RandomGuid(), _clock.NowMs());
  if (!outcome) {
    throw ApiError(404, ErrorCode::AccountNotFound, "AccountNotFound", "no account holds this identity");
  }
  // The token is issued for the player id in the outcome, not for a value generated in this call,
  // because an existing account keeps its own id.
  nlohmann::ordered_json data = {{"PlayerId", outcome->Player.PlayerId},
                                 {"SessionToken", _sessions.Issue(outcome->Player.PlayerId, _clock.NowSeconds())},
                                 {"NewlyCreated", outcome->Created}};
  // The parsed object cannot tell an absent field from an empty one, so Has() is asked: {} adds
  // the payload, absent or null leaves it out.
  if (f.Has("InfoRequestParameters")) {
    data["InfoResultPayload"] = CombinedInfo(_store, outcome->Player, parameters, _clock.UtcDay());
  }
  return data;
}

nlohmann::ordered_json GameApi::LoginWithCustomId(const ApiRequest& request) {
  return Login(request, {IdentityKind::CustomId, "", Fields(request.Body).String("CustomId", 1, MAX_ID_LENGTH)});
}

nlohmann::ordered_json GameApi::LoginWithDevice(const ApiRequest& request) {
  return Login(request, {IdentityKind::Device, "", Fields(request.Body).String("DeviceId", 1, MAX_ID_LENGTH)});
}

nlohmann::ordered_json GameApi::LoginWithSocial(const ApiRequest& request) {
  return Login(request, SocialIdentity(Fields(request.Body)));
}

// Shared end of the link calls; the caller supplies the error code and name because clients tell
// the kinds of identity apart by them. The account is checked first, so a session whose account is
// gone gets 401 and links nothing. Without ForceLink, an identity held elsewhere ends in 409.
nlohmann::ordered_json GameApi::LinkIdentity(const ApiRequest& request, const Identity& identity, ErrorCode claimedCode,
                                             const char* claimedName) {
  const bool force = Fields(request.Body).Bool("ForceLink", false);
  RequireAccount(_store, request.PlayerId);
  if (_store.Link(request.PlayerId, identity, force) == LinkOutcome::ClaimedByOther) {
    throw ApiError(409, claimedCode, claimedName, "another account holds this identity; link with \"ForceLink\" to move it");
  }
  return nlohmann::ordered_json::object();
}

nlohmann::ordered_json GameApi::LinkCustomId(const ApiRequest& request) {
  const Identity identity{IdentityKind::CustomId, "", Fields(request.Body).String("CustomId", 1, MAX_ID_LENGTH)};
  return LinkIdentity(request, identity, ErrorCode::LinkedIdentifierAlreadyClaimed, "LinkedIdentifierAlreadyClaimed");
}

nlohmann::ordered_json GameApi::LinkDevice(const ApiRequest& request) {
  const Fields f(request.Body);
  f.OptionalString("DeviceName", 0, 128);  // carried by clients, checked, not kept
  const Identity identity{IdentityKind::Device, "", f.String("DeviceId", 1, MAX_ID_LENGTH)};
  return LinkIdentity(request, identity, ErrorCode::LinkedDeviceAlreadyClaimed, "LinkedDeviceAlreadyClaimed");
}

// The provider decides only which error is reported for a claimed identity; the linking itself is
// the same for both.
nlohmann::ordered_json GameApi::LinkSocial(const ApiRequest& request) {
  const Identity identity = SocialIdentity(Fields(request.Body));
  if (identity.Kind == IdentityKind::Google) {
    return LinkIdentity(request, identity, ErrorCode::LinkedAccountAlreadyClaimed, "LinkedAccountAlreadyClaimed");
  }
  return LinkIdentity(request, identity, ErrorCode::IdentifierAlreadyClaimed, "IdentifierAlreadyClaimed");
}

nlohmann::ordered_json GameApi::GetPlayerInfo(const ApiRequest& request) {
  const Account account = RequireAccount(_store, request.PlayerId);
  const nlohmann::json parameters = Fields(request.Body).Object("InfoRequestParameters");
  return {{"InfoResultPayload", CombinedInfo(_store, account, parameters, _clock.UtcDay())}};
}

// The entries are collected in a map and written with one store call after the loop, so one bad
// key or value refuses the whole request and nothing is written. The permission applies to all
// entries of the request and defaults to Private. An empty string is accepted as a value.
nlohmann::ordered_json GameApi::UpdateUserData(const ApiRequest& request) {
  const Fields f(request.Body);
  const nlohmann::json data = f.Object("Data");
  if (data.empty() || data.size() > 10) throw ApiError::BadParam("\"Data\" must hold 1 to 10 entries");
  const std::string permission = f.OptionalString("Permission", 1, 16).value_or("Private");
  if (permission != "Public" && permission != "Private") {
    throw ApiError::BadParam("\"Permission\" must be \"Public\" or \"Private\"");
  }
  RequireAccount(_store, request.PlayerId);
  std::map<std::string, UserDataEntry> entries;
  for (const auto& [key, value] : data.items()) {
    if (key.empty() || key.size() > 64 || !IsCleanText(key)) throw ApiError::BadParam("user data keys must have 1 to 64 bytes");
    if (!value.is_string() || value.get<std::string>().size() > 1024) {
      throw ApiError::BadParam("user data value \"" + key + "\" must be a string of at most 1024 bytes");
    }
    entries[key] = {value.get<std::string>(), permission == "Public", _clock.NowMs()};
  }
  _store.SetUserData(request.PlayerId, entries);
  return nlohmann::ordered_json::object();
}

// The limits count bytes: nine characters of three bytes each make 27 and are refused, although
// nine ASCII letters pass.
nlohmann::ordered_json GameApi::UpdateDisplayName(const ApiRequest& request) {
  const std::string name = Fields(request.Body).String("DisplayName", 3, 25);
  RequireAccount(_store, request.PlayerId);
  _store.SetDisplayName(request.PlayerId, name);
  return {{"DisplayName", name}};
}

// No keys, or an empty list, selects all title data. A key that does not exist is left out of the
// answer without an error, and the answer follows the order of the title data, not that of the
// request.
nlohmann::ordered_json GameApi::GetTitleData(const ApiRequest& request) {
  const std::vector<std::string> keys = Fields(request.Body).StringList("Keys", 64, 64);
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  for (const auto& [key, value] : _titleData.Values) {
    if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) data[key] = value;
  }
  return {{"Data", data}};
}

nlohmann::ordered_json GameApi::GetTime(const ApiRequest&) {
  const std::int64_t nowMs = _clock.NowMs();
  const std::int64_t day = _clock.UtcDay();
  // The day number counts from the Unix epoch, so multiplying it gives the start of the day in
  // Unix seconds: day 20000 starts at 1728000000 and the next one at 1728086400.
  return {{"Time", IsoTime(nowMs)},
          {"UnixMs", nowMs},
          {"UtcDay", day},
          {"DayStartUnix", day * ServerClock::SECONDS_PER_DAY},
          {"NextDayStartUnix", (day + 1) * ServerClock::SECONDS_PER_DAY},
          {"Season", _titleData.SeasonName}};
}

}  // namespace hopscape::server
