#pragma once
// StoreAudit: compares a journal with the store. Every round end the server answered as accepted
// must be in the store, ended, with the same award; every player's XP must be the sum of the
// awards of that player's ended rounds, so no award was lost or paid twice. A round the server
// ended but never answered (its answer lost with a killed server) counts as committed-unanswered.

#include <cstdint>
#include <string>
#include <vector>

#include "RoundJournal.h"
#include "store/Store.h"

namespace hopscape::server::load {

struct AuditResult {
  std::int64_t Answered = 0;            ///< round ends answered as accepted
  std::int64_t Found = 0;               ///< of those, ended in the store with the answered award
  std::int64_t CommittedUnanswered = 0; ///< ended in the store, never answered
  std::int64_t Players = 0;
  std::int64_t PlayersXpMatching = 0;
  std::vector<std::string> Problems;    ///< the first problems found, for the report

  bool Passed() const { return Problems.empty() && Found == Answered && PlayersXpMatching == Players; }
};

AuditResult AuditStore(Store& store, const JournalContents& journal);

}  // namespace hopscape::server::load
