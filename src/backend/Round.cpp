/*
 * Holds one round's state and runs its end in two steps: EndAndStartSaving opens an attempt with a
 * fresh completion source, and SetSaveSuccess settles it exactly once. A retry repeats both.
 */
#include "backend/Round.h"

#include <stdexcept>
#include <utility>

#include "core/TCS.h"
#include "platform/engine/Guid.h"

namespace hopscape {

Round::Round(std::string id, std::int32_t startLevel) : Round(std::move(id), startLevel, true) {}

Round::Round(std::string id, std::int32_t startLevel, bool online)
    : _id(std::move(id)), _startLevel(startLevel), _online(online) {
  // The id goes into every analytics event of the round and into its end request.
  if (_id.empty()) throw std::invalid_argument("Round: a round id may not be empty");
}

Round Round::NewOfflineRound() { return Round(Guid::NewString(), 0, false); }

void Round::EndAndStartSaving() {
  _saveSucceeded = false;
  _saveFailed = false;
  _ended = true;
  _saveTaskInfo = TCS::Create<bool>();
}

void Round::SetSaveSuccess(bool success) {
  // Both checks come before any change, so a rejected call leaves the flags as they were.
  if (!_saveTaskInfo) throw std::logic_error("Round: a save result came before the round end started");
  if (_saveTaskInfo->IsCompleted()) throw std::logic_error("Round: this round end already has its save result");
  (success ? _saveSucceeded : _saveFailed) = true;
  // Completed last, so whoever it wakes already finds the flag set.
  _saveTaskInfo->SetResult(success);
}

}  // namespace hopscape
