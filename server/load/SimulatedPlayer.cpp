/*
 * Plays the client side of the game over HTTP: log in until a session token arrives, then start
 * and end rounds until the deadline. Call and Script turn the different ways a request can fail
 * into one Failure string, which Play counts in its tally. Starts and accepted ends go into the
 * shared journal, while latencies and errors stay in the player's own tally, to be read once Play
 * has returned.
 */
#include "SimulatedPlayer.h"

#include <httplib.h>

#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/RoundSignature.h"

namespace hopscape::server::load {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

/// The call's "data", or the name of what went wrong.
struct CallResult {
  nlohmann::json Data;
  std::string Failure;
};

// Data is usable only when Failure is empty. The prefix tells the layer that failed, and Play
// relies on "transport" to recognise a call that got no answer.
CallResult Call(httplib::Client& client, const std::string& path, const nlohmann::json& body, const std::string& token) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("X-Session-Token", token);
  const auto response = client.Post(path, headers, body.dump(), "application/json");
  if (!response) return {{}, "transport:" + httplib::to_string(response.error())};
  if (response->status != 200) return {{}, "http:" + std::to_string(response->status)};
  // Parsing with exceptions off turns a malformed body into a discarded value, so it is tallied as
  // bad-answer instead of being thrown.
  nlohmann::json parsed = nlohmann::json::parse(response->body, nullptr, false);
  if (parsed.is_discarded() || !parsed.contains("data")) return {{}, "bad-answer"};
  return {parsed["data"], ""};
}

/// A script's result, or the script's error name.
CallResult Script(httplib::Client& client, const std::string& name, const nlohmann::json& argument,
                  const std::string& token) {
  CallResult call = Call(client, "/v1/script", {{"FunctionName", name}, {"FunctionParameter", argument}}, token);
  if (!call.Failure.empty()) return call;
  // A script's own error arrives inside an answer with status 200, so Call has already let it
  // through as data.
  if (call.Data.contains("Error")) return {{}, "script:" + call.Data["Error"].value("Error", "?")};
  return {call.Data["FunctionResult"], ""};
}

}  // namespace

// Target and journal are kept by reference and must outlive the player.
SimulatedPlayer::SimulatedPlayer(const PlayerTarget& target, int index, RoundJournal& journal)
    : _target(target), _index(index), _journal(journal) {}

void SimulatedPlayer::Play(Clock::time_point deadline) {
  httplib::Client client(_target.Host, _target.Port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(std::chrono::seconds(5));
  client.set_read_timeout(std::chrono::seconds(30));
  // The seed depends on the index alone, so player 0 starts from 17 and player 1 from 7936, and
  // each draws the same sequence in every run.
  std::mt19937 random(static_cast<std::uint32_t>(_index) * 7919u + 17u);

  std::string token;
  std::string playerId;
  // If the deadline passes without a token, the round loop below does not run either, as it tests
  // the same deadline.
  while (token.empty() && Clock::now() < deadline) {
    const CallResult login = Call(client, "/v1/login/custom-id",
                                  {{"CustomId", _target.CustomIdPrefix + std::to_string(_index)}, {"CreateAccount", true}},
                                  "");
    if (login.Failure.empty() && login.Data.contains("SessionToken")) {
      token = login.Data["SessionToken"].get<std::string>();
      playerId = login.Data["PlayerId"].get<std::string>();
      _journal.Player(playerId);
    } else {
      ++_tally.Errors["login " + (login.Failure.empty() ? std::string("no-token") : login.Failure)];
      // A server that is down (the kill test) is tried again shortly, not hammered.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  while (Clock::now() < deadline) {
    const CallResult start = Script(client, "StartRound", nlohmann::json::object(), token);
    if (!start.Failure.empty() || !start.Data.contains("RoundId")) {
      ++_tally.Errors["StartRound " + (start.Failure.empty() ? std::string("no-round") : start.Failure)];
      if (start.Failure.starts_with("transport")) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    const std::string roundId = start.Data["RoundId"].get<std::string>();
    // Journalled before the end is sent, so the audit knows the round's player even if the answer
    // to EndRound is lost.
    _journal.Started(playerId, roundId);

    // Scores range from 1000 to 299999.
    const std::int32_t score = static_cast<std::int32_t>(1000 + random() % 299000);
    std::vector<std::int32_t> challenges;
    for (std::int32_t difficulty = 1; difficulty <= 3; ++difficulty) {
      // Each difficulty is picked one time in four, so the list is ascending and is empty in 27 of
      // 64 rounds on average.
      if (random() % 4 == 0) challenges.push_back(difficulty);
    }
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // The challenge day of a player on UTC: today's midnight.
    const auto day = static_cast<std::int32_t>(now - now % SECONDS_PER_DAY);
    // The signature is computed from the same round id, score, day and challenges that the request
    // below carries; a change to one must be made in both.
    const RoundSignatureInput signed_{_target.Salt, roundId, 0, score, false, day, challenges};
    const nlohmann::json end = {{"RoundId", roundId},       {"ClientScoreMS", score},
                                {"ClientTimeZone", 0},      {"Device", static_cast<int>(random() % 2)},
                                {"DailyChallenges", challenges}, {"DailyChallengeEpoch", day},
                                {"Signature", RoundSignature::Generate(signed_)}};

    // Taken after the body and signature are built, so the time covers the request, its answer and
    // the parsing of it.
    const auto sent = Clock::now();
    const CallResult ended = Script(client, "EndRound", end, token);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    // Without an answer there is no latency to record, and the server may or may not have ended
    // the round. If it did, AuditStore counts the round as CommittedUnanswered.
    if (ended.Failure.starts_with("transport")) {
      ++_tally.Errors["EndRound " + ended.Failure];
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    // Recorded before the answer is judged, so refused round ends count in the percentiles too.
    _tally.EndLatencyMs.push_back(ms);
    if (!ended.Failure.empty() || !ended.Data.contains("XpAwardTotal")) {
      ++_tally.Errors["EndRound " + (ended.Failure.empty() ? std::string("no-award") : ended.Failure)];
      continue;
    }
    ++_tally.Accepted;
    _journal.Accepted(roundId, ended.Data["XpAwardTotal"].get<std::int64_t>());
  }
}

}  // namespace hopscape::server::load
