/*
 * Runs the named server scripts: starting and ending a round, and changing the equipped skin.
 * RunScript() picks the script by name and wraps its result; failures of the script itself come
 * back as an "Error" inside a normal answer, while other errors leave as exceptions. A round needs
 * StartRound first, because its answer carries the RoundId that EndRound must send.
 */
#include <limits>

#include "api/ApiError.h"
#include "api/Fields.h"
#include "api/GameApi.h"
#include "auth/SessionTokens.h"

namespace hopscape::server {

namespace {

nlohmann::ordered_json ScriptResult(const std::string& name, nlohmann::ordered_json value) {
  return {{"FunctionName", name}, {"FunctionResult", std::move(value)}};
}

nlohmann::ordered_json ScriptError(const std::string& name, const std::string& error, const std::string& message) {
  return {{"FunctionName", name}, {"FunctionResult", nullptr}, {"Error", {{"Error", error}, {"Message", message}}}};
}

RoundEndRequest ReadRoundEnd(const nlohmann::json& argument) {
  const Fields f(argument);
  // The ranges given to Int() fit into 32 bits, so the casts below cannot cut a value.
  constexpr auto I32_MIN = std::numeric_limits<std::int32_t>::min();
  constexpr auto I32_MAX = std::numeric_limits<std::int32_t>::max();
  RoundEndRequest request;
  request.RoundId = f.String("RoundId", 1, 64);
  request.ScoreMs = static_cast<std::int32_t>(f.Int("ClientScoreMS", 0, I32_MAX));
  // Offsets run from UTC-12 to UTC+14, in whole seconds.
  request.TimeZoneOffset = static_cast<double>(f.Int("ClientTimeZone", -14 * 3600, 14 * 3600));
  request.Device = static_cast<std::int32_t>(f.Int("Device", 0, 1));
  // At most three difficulties from 1 to 3, each once: [1, 3] passes, [2, 2] is refused. The inner
  // loop compares with those already accepted.
  for (const std::int64_t d : f.IntList("DailyChallenges", 3, 1, 3)) {
    for (const std::int32_t seen : request.Challenges) {
      if (seen == d) throw ApiError::BadParam("\"DailyChallenges\" lists a difficulty twice");
    }
    request.Challenges.push_back(static_cast<std::int32_t>(d));
  }
  request.ChallengeDay = static_cast<std::int32_t>(f.Int("DailyChallengeEpoch", I32_MIN, I32_MAX));
  request.Signature = static_cast<std::int32_t>(f.Int("Signature", I32_MIN, I32_MAX));
  return request;
}

}  // namespace

// A bad FunctionName or a parameter that is not an object is refused before the try block, so it
// is an ordinary request error. Inside the block, invalid arguments and rejected rounds become
// script errors.
nlohmann::ordered_json GameApi::RunScript(const ApiRequest& request) {
  const Fields f(request.Body);
  const std::string name = f.String("FunctionName", 1, 64);
  nlohmann::json argument = nlohmann::json::object();
  if (f.Has("FunctionParameter")) {
    argument = request.Body.at("FunctionParameter");
    if (!argument.is_object()) throw ApiError::BadParam("\"FunctionParameter\" must be an object");
  }
  try {
    if (name == "StartRound") return ScriptResult(name, StartRound(request.PlayerId));
    if (name == "EndRound") return ScriptResult(name, EndRoundScript(request.PlayerId, argument));
    if (name == "EquipSkin") return ScriptResult(name, EquipSkin(request.PlayerId, argument));
    // Passes an empty object, so whatever argument the client sent is ignored.
    if (name == "UnequipSkin") return ScriptResult(name, EquipSkin(request.PlayerId, nlohmann::json::object()));
  } catch (const RoundEndRejected& rejected) {
    return ScriptError(name, rejected.Name, rejected.what());
  } catch (const ApiError& error) {
    // A malformed script argument is the script's failure, answered like the script's own errors.
    if (error.Code != ErrorCode::InvalidParams) throw;
    return ScriptError(name, "InvalidArgument", error.what());
  }
  return ScriptError(name, "UnknownFunction", "no server script is named \"" + name + "\"");
}

// The server makes the round id and start time itself, and stores the round before answering, so a
// client does not receive an id whose insertion threw.
nlohmann::ordered_json GameApi::StartRound(const std::string& playerId) {
  RoundRecord round;
  round.RoundId = RandomGuid();
  round.PlayerId = playerId;
  round.StartedMs = _clock.NowMs();
  _store.InsertRound(round);
  return {{"RoundId", round.RoundId}};
}

nlohmann::ordered_json GameApi::EndRoundScript(const std::string& playerId, const nlohmann::json& argument) {
  return EndRound(_store, _roundRules, playerId, ReadRoundEnd(argument), _clock.NowUs());
}

// A present SkinItemId must have at least 1 byte, so the skin is empty only when the field is
// absent or null; the answer then names CLASSIC_SKIN_ITEM_ID.
nlohmann::ordered_json GameApi::EquipSkin(const std::string& playerId, const nlohmann::json& argument) {
  // An empty argument (UnequipSkin) goes back to the classic skin.
  const std::string skin = Fields(argument).OptionalString("SkinItemId", 1, 64).value_or("");
  _store.SetEquippedSkin(playerId, skin);
  return {{"EquippedSkin", skin.empty() ? CLASSIC_SKIN_ITEM_ID : skin}};
}

}  // namespace hopscape::server
