/*
 * Walks the journal's started rounds, looks each one up in the store and compares the stored award
 * with the answered one. On the way it sums the stored awards per player, and a last pass holds
 * those sums against each player's progress. The player pass therefore has to come after the round
 * pass.
 */
#include "StoreAudit.h"

#include <map>

#include <nlohmann/json.hpp>

namespace hopscape::server::load {

namespace {

// Limits only the texts kept. The counters go on, and a single text is enough to make Passed()
// false.
constexpr std::size_t MAX_PROBLEMS = 20;

void Problem(AuditResult& result, const std::string& text) {
  if (result.Problems.size() < MAX_PROBLEMS) result.Problems.push_back(text);
}

}  // namespace

AuditResult AuditStore(Store& store, const JournalContents& journal) {
  AuditResult result;
  // Counts distinct rounds, so a round accepted twice adds one here and is reported by the loop
  // below.
  result.Answered = static_cast<std::int64_t>(journal.AcceptedXp.size());
  for (const auto& [roundId, times] : journal.AcceptedTimes) {
    if (times > 1) Problem(result, "round " + roundId + " was answered as accepted " + std::to_string(times) + " times");
  }
  std::map<std::string, std::int64_t> storedXpByPlayer;
  for (const auto& [roundId, playerId] : journal.RoundPlayer) {
    const std::optional<RoundRecord> round = store.GetRound(roundId);
    const auto answered = journal.AcceptedXp.find(roundId);
    if (!round) {
      if (answered != journal.AcceptedXp.end()) Problem(result, "accepted round " + roundId + " is not in the store");
      else Problem(result, "started round " + roundId + " is not in the store");
      continue;
    }
    if (round->PlayerId != playerId) {
      Problem(result, "round " + roundId + " belongs to " + round->PlayerId + ", not " + playerId);
      continue;
    }
    // A started round that was never ended is normal, for example when EndRound did not reach the
    // server; it is a problem only if the end was accepted.
    if (!round->Ended) {
      if (answered != journal.AcceptedXp.end()) Problem(result, "accepted round " + roundId + " is not ended in the store");
      continue;
    }
    const nlohmann::json answer = nlohmann::json::parse(round->EndAnswer, nullptr, false);
    if (answer.is_discarded() || !answer.contains("XpAwardTotal") || !answer["XpAwardTotal"].is_number_integer()) {
      Problem(result, "round " + roundId + " has no readable award in the store");
      continue;
    }
    const std::int64_t stored = answer["XpAwardTotal"].get<std::int64_t>();
    // Added before the answer is compared, because the server pays an award even when its answer
    // is lost. With 50 XP answered and 30 committed unanswered, the player should have 80.
    storedXpByPlayer[playerId] += stored;
    if (answered == journal.AcceptedXp.end()) {
      ++result.CommittedUnanswered;
    } else if (answered->second != stored) {
      Problem(result, "round " + roundId + " was answered with " + std::to_string(answered->second) +
                          " XP, the store says " + std::to_string(stored));
    } else {
      ++result.Found;
    }
  }
  // The loop over started rounds cannot see an accepted round that has no start line, so these are
  // looked for separately.
  for (const auto& [roundId, xp] : journal.AcceptedXp) {
    if (!journal.RoundPlayer.contains(roundId)) Problem(result, "accepted round " + roundId + " was never started");
  }
  for (const auto& [playerId, present] : journal.Players) {
    ++result.Players;
    const std::int64_t xp = store.GetProgress(playerId).Xp;
    // A player without ended rounds gets 0 from the map. Any XP earned outside this journal would
    // show up as a mismatch.
    const std::int64_t expected = storedXpByPlayer[playerId];
    if (xp == expected) {
      ++result.PlayersXpMatching;
    } else {
      Problem(result, "player " + playerId + " has " + std::to_string(xp) + " XP, the awards of the ended rounds sum to " +
                          std::to_string(expected));
    }
  }
  return result;
}

}  // namespace hopscape::server::load
