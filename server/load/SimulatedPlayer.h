#pragma once
// SimulatedPlayer: one player on its own connection. It logs in once with its own custom id,
// then plays rounds back to back until the deadline: StartRound, then EndRound with a random
// score, sometimes today's challenges, and the signature the game would send. Only the round end
// is timed.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RoundJournal.h"

namespace hopscape::server::load {

struct PlayerTarget {
  std::string Host;
  int Port = 0;
  std::string Salt;       ///< the server's RoundSignatureSalt
  std::string CustomIdPrefix;
};

struct PlayerTally {
  std::int64_t Accepted = 0;
  std::vector<double> EndLatencyMs;       ///< of every round end answered, accepted or not
  std::map<std::string, std::int64_t> Errors;  ///< by kind: transport, HTTP status, script error
};

class SimulatedPlayer {
 public:
  SimulatedPlayer(const PlayerTarget& target, int index, RoundJournal& journal);

  /// Plays until `deadline`; never throws (failures are tallied).
  void Play(std::chrono::steady_clock::time_point deadline);

  const PlayerTally& Tally() const { return _tally; }

 private:
  const PlayerTarget& _target;
  int _index;
  RoundJournal& _journal;
  PlayerTally _tally;
};

}  // namespace hopscape::server::load
