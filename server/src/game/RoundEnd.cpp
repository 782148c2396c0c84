/*
 * Settles one finished round in a single store transaction: it checks the request, claims the
 * awards, writes the progress, posts the scores and stores the answer. The refusals are all thrown
 * before the first award is claimed. The order of the later steps matters too: old progress and
 * season best are read before they are replaced, and the answer is stored last, when it is
 * complete. A repeated request with the same key gets that stored answer back and skips the rest.
 */
#include "game/RoundEnd.h"

#include <algorithm>
#include <limits>

#include "backend/RoundSignature.h"
#include "core/HashCode.h"
#include "game/ServerClock.h"

namespace hopscape::server {

namespace {

std::string RequestKey(const RoundEndRequest& request) {
  // What makes two ends the same end: the signature changes with the client's clock and time zone,
  // so a retry is recognised by what it reports.
  std::string key = std::to_string(request.ScoreMs) + "|" + std::to_string(request.ChallengeDay) + "|" +
                    std::to_string(request.Device) + "|";
  // Score 61500, day 1700000100, device 2 and challenges 1 and 3 give "61500|1700000100|2|1,3,".
  // The order of the list counts, so a retry has to send it unchanged.
  for (const std::int32_t d : request.Challenges) key += std::to_string(d) + ",";
  return key;
}

void CheckSignature(const RoundEndRules& rules, const RoundEndRequest& request) {
  RoundSignatureInput input{rules.Salt,        request.RoundId,      request.TimeZoneOffset, request.ScoreMs,
                            false,             request.ChallengeDay, request.Challenges};
  if (RoundSignature::Generate(input) == request.Signature) return;
  // A second signature, now with the flag set, tells a client that reported tampering from a
  // signature that is simply wrong. Both are refused, under different names.
  input.Tampered = true;
  if (RoundSignature::Generate(input) == request.Signature) {
    throw RoundEndRejected("TamperedRound", "the round timer reported tampering");
  }
  throw RoundEndRejected("WrongSignature", "the round end's signature does not match");
}

std::int32_t ClampXp(std::int64_t xp) {
  // Callers add and multiply in 64 bits and narrow only here, so a large sum stops at 2147483647
  // instead of wrapping, and a negative one becomes 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(xp, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

nlohmann::ordered_json EndRound(Store& store, const RoundEndRules& rules, const std::string& playerId,
                                const RoundEndRequest& request, std::int64_t nowUs) {
  const std::int64_t nowMs = nowUs / 1000;
  const std::int64_t nowSeconds = nowUs / 1'000'000;
  const std::string requestKey = RequestKey(request);
  nlohmann::ordered_json answer;

  store.RunRoundEnd([&](RoundEndTransaction& tx) {
    const std::optional<RoundRecord> round = tx.RoundForUpdate(request.RoundId);
    if (!round) throw RoundEndRejected("RoundNotFound", "no round has this id");
    if (round->PlayerId != playerId) throw RoundEndRejected("RoundOfAnotherPlayer", "the round belongs to another player");
    CheckSignature(rules, request);
    // The retry is answered after the signature check but before the time checks; a retry that
    // arrives days later would otherwise fail the range of the challenge day.
    if (round->Ended) {
      if (round->EndRequestKey != requestKey) {
        throw RoundEndRejected("RoundAlreadyEnded", "the round was ended before with another result");
      }
      answer = nlohmann::ordered_json::parse(round->EndAnswer);
      return;
    }
    // With an allowance of 5000 and a round started 60000 ms ago, a score of 65000 passes and
    // 65001 is refused.
    if (rules.WallClockCheck && request.ScoreMs > nowMs - round->StartedMs + rules.WallClockAllowanceMs) {
      throw RoundEndRejected("ImpossibleScore", "the score is longer than the time since the round started");
    }
    const std::int64_t day = request.ChallengeDay;
    // The challenge day is a time in seconds, not a day count. It may lie 300 seconds ahead, or
    // back by the tolerance, and must fall on a quarter hour, since time zones are offset by such
    // steps.
    if (day > nowSeconds + 300 || day < nowSeconds - rules.ChallengeDayToleranceSeconds || day % 900 != 0) {
      throw RoundEndRejected("ChallengeDayOutOfRange", "the challenge day is not a local day near today");
    }

    const Progress before = tx.ProgressForUpdate(playerId);
    // This one is a day count. The first-round award and the daily board go by it, while the
    // challenge awards go by the client's local day.
    const std::int64_t utcDay = ServerClock::FloorDiv(nowSeconds, ServerClock::SECONDS_PER_DAY);
    const BoardKey season{rules.SeasonName, 0};
    const BoardKey daily{"Daily", utcDay};

    // The division drops the started second: 61500 ms at 1 XP per second gives 61.
    const std::int32_t xpScore = ClampXp(static_cast<std::int64_t>(request.ScoreMs / 1000) * rules.XpPerScoreSecond);
    const std::int32_t xpDaily = tx.ClaimAward(playerId, utcDay, "FirstRound") ? rules.XpFirstRoundOfDay : 0;
    const std::optional<BoardScore> seasonBest = tx.BestScore(season, playerId);
    // The best score has to be read before PostScore below, or the round could be compared with
    // itself. An equal score is no new high, nor is a score of 0.
    const bool newSeasonHigh = request.ScoreMs > 0 && (!seasonBest || request.ScoreMs > seasonBest->ScoreMs);
    const std::int32_t xpHigh = newSeasonHigh ? rules.XpNewSeasonHighScore : 0;

    nlohmann::ordered_json challenges = nlohmann::ordered_json::array();
    std::int64_t xpChallenges = 0;
    for (const std::int32_t difficulty : request.Challenges) {
      // A challenge paid by an earlier round end is listed with 0 XP, so the game marks it
      // reported and stops sending it.
      const bool first = tx.ClaimAward(playerId, day, "Challenge" + std::to_string(difficulty));
      const std::int32_t xp = first ? rules.ChallengeRewards->ForDifficulty(difficulty) : 0;
      challenges.push_back({{"Difficulty", difficulty}, {"Xp", xp}});
      xpChallenges += xp;
    }
    // The awards are looked up after the loop has claimed its own, so a set spread over several
    // rounds counts: 1 and 2 earlier, 3 now.
    const bool allThree = tx.HasAward(playerId, day, "Challenge1") && tx.HasAward(playerId, day, "Challenge2") &&
                          tx.HasAward(playerId, day, "Challenge3");
    if (allThree && tx.ClaimAward(playerId, day, "Bonus")) {
      // Difficulty -1 marks the bonus entry in the list.
      challenges.push_back({{"Difficulty", -1}, {"Xp", rules.ChallengeRewards->Bonus()}});
      xpChallenges += rules.ChallengeRewards->Bonus();
    }

    const std::int32_t total = ClampXp(static_cast<std::int64_t>(xpScore) + xpDaily + xpHigh + xpChallenges);
    Progress after = before;
    after.Xp = ClampXp(static_cast<std::int64_t>(before.Xp) + total);
    // The level never falls, even if the table now gives a lower one for this XP.
    after.Level = std::max(before.Level, rules.Levels->LevelForXp(after.Xp));
    after.HighScoreMs = std::max(before.HighScoreMs, request.ScoreMs);
    tx.SetProgress(playerId, after);

    const std::int32_t skin =
        HashCode::Get32BitHashCode(after.EquippedSkin.empty() ? std::string(CLASSIC_SKIN_ITEM_ID) : after.EquippedSkin);
    const std::int32_t seconds = static_cast<std::int32_t>(std::min<std::int64_t>(nowSeconds, INT32_MAX));
    // The statistics change only together with an accepted board score. Season and daily are
    // posted separately, so a score can count for one and not the other.
    if (tx.PostScore({season, playerId, request.ScoreMs, nowUs})) {
      tx.SetStatistic(playerId, rules.SeasonName, 0, request.ScoreMs);
      tx.SetStatistic(playerId, rules.SeasonName + " DateTime", 0, seconds);
      tx.SetStatistic(playerId, rules.SeasonName + " EquippedSkin", 0, skin);
      tx.SetStatistic(playerId, "Device", 0, request.Device);
    }
    if (tx.PostScore({daily, playerId, request.ScoreMs, nowUs})) {
      tx.SetStatistic(playerId, "Daily", utcDay, request.ScoreMs);
      tx.SetStatistic(playerId, "Daily EquippedSkin", utcDay, skin);
    }

    answer = nlohmann::ordered_json::object();
    answer["XpAwardScore"] = xpScore;
    answer["XpAwardDaily"] = xpDaily;
    answer["XpAwardHighScore"] = xpHigh;
    answer["XpAwardDailyChallenges"] = challenges;
    answer["XpAwardTotal"] = total;
    answer["PreviousLevel"] = before.Level;
    answer["CurrentLevel"] = after.Level;
    answer["PreviousXp"] = before.Xp;
    answer["CurrentXp"] = after.Xp;
    answer["Rewards"] = nlohmann::ordered_json::array();
    // The text stored here is what a retry parses, so fields added to the answer must be set
    // before this call.
    tx.MarkRoundEnded(request.RoundId, requestKey, answer.dump());
  });
  return answer;
}

}  // namespace hopscape::server
