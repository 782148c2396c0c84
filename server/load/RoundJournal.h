#pragma once
// RoundJournal: what the simulated players were told, one line per event, written as it happens
// so that it survives the server being killed: a player's login, each round the server started
// and each round end it accepted with the XP it said it awarded. The store audit reads it back.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace hopscape::server::load {

class RoundJournal {
 public:
  /// Opens `path` for appending; throws std::runtime_error when it cannot.
  explicit RoundJournal(const std::filesystem::path& path);
  ~RoundJournal();
  RoundJournal(const RoundJournal&) = delete;
  RoundJournal& operator=(const RoundJournal&) = delete;

  void Player(const std::string& playerId);
  void Started(const std::string& playerId, const std::string& roundId);
  void Accepted(const std::string& roundId, std::int64_t xpAwarded);

 private:
  void Write(const std::string& line);

  std::mutex _mutex;
  std::FILE* _file = nullptr;
};

/// A journal read back.
struct JournalContents {
  std::map<std::string, std::string> RoundPlayer;     ///< every started round, its player
  std::map<std::string, std::int64_t> AcceptedXp;     ///< every accepted round end, the XP answered
  std::map<std::string, int> AcceptedTimes;           ///< how often each round end was answered as accepted
  std::map<std::string, bool> Players;                ///< every player that logged in
};

/// Reads a journal; throws std::runtime_error naming the line that does not parse. A last line
/// cut short (the generator itself killed) is ignored.
JournalContents ReadJournal(const std::filesystem::path& path);

}  // namespace hopscape::server::load
