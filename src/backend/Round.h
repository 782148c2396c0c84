#pragma once
// Round: one round as the backend knows it. A round is confirmed by the backend at its start
// (online) or made on the device (offline, never reported); at its end it is saved or not, and
// the round-end screens watch that through the flags and SavingTask().
//
// A Round is a value. The cloud round manager's CurrentRound() is the one that moves on through
// the round end; a copy (such as the one a round start yields) keeps the flags it was copied with.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape {

class Round {
 public:
  /// A round the backend confirmed: `id` from its answer, `startLevel` the player's level then.
  /// An empty id raises std::invalid_argument.
  Round(std::string id, std::int32_t startLevel);
  /// A round played without the backend: a fresh GUID as its id, start level 0, not online.
  static Round NewOfflineRound();

  /// The round id.
  const std::string& Id() const { return _id; }
  /// The player's level when the backend confirmed the round; 0 for an offline round.
  std::int32_t StartLevel() const { return _startLevel; }
  /// True when the backend confirmed the round.
  bool Online() const { return _online; }
  /// True once a round end was started.
  bool Ended() const { return _ended; }
  /// True when the latest round end failed.
  bool SaveFailed() const { return _saveFailed; }
  /// True when the backend accepted the latest round end.
  bool SaveSucceeded() const { return _saveSucceeded; }
  /// The latest round end's outcome: true saved, false not saved. Empty (not Valid()) before the
  /// first round end started.
  Task<bool> SavingTask() const { return _saveTaskInfo ? _saveTaskInfo->GetTask() : Task<bool>(); }

  /// The text form: the round id.
  const std::string& ToString() const { return _id; }

  /// Starts a round end (again, on a retry): clears both save flags, sets Ended and makes a new
  /// saving task.
  void EndAndStartSaving();
  /// Records the outcome of the current round end: SaveSucceeded (true) or SaveFailed (false),
  /// and completes SavingTask() with `success`. Raises std::logic_error when no round end was
  /// started or this one already has its outcome.
  void SetSaveSuccess(bool success);

 private:
  Round(std::string id, std::int32_t startLevel, bool online);

  std::string _id;
  std::int32_t _startLevel = 0;
  bool _online = false;
  bool _ended = false;
  bool _saveFailed = false;
  bool _saveSucceeded = false;
  // Made anew at every round-end attempt, so a retry is awaited on its own.
  std::optional<TaskCompletionSource<bool>> _saveTaskInfo;
};

}  // namespace hopscape
