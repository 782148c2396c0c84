#pragma once
// ServerSettings: the operator's settings of one server, kept as JSON in the data folder
// ("server-settings.json"). The secrets (round-signature salt, session key) are made on first
// start and written there; a `--setting KEY=VALUE` overrides one value for a run without being
// written back. Secrets never appear in a log line: Describe() masks them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace hopscape::server {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ServerSettings {
  static constexpr const char* FILE_NAME = "server-settings.json";

  std::string RoundSignatureSalt;      ///< 19 characters, shared with the game
  std::string SessionKey;              ///< HMAC key of session tokens, at least 32 characters
  bool RoundWallClockCheck = true;     ///< "on"/"off": reject scores longer than the round's wall time
  std::int64_t RoundWallClockAllowanceMs = 5000;  ///< slack of that check, milliseconds
  std::int64_t SessionLifetimeSeconds = 30LL * 24 * 3600;
  std::int64_t MaxBodyBytes = 64 * 1024;
  double AccountRequestsPerSecond = 20;  ///< token refill per account
  double AccountBurst = 60;
  double AddressRequestsPerSecond = 200;  ///< token refill per client address
  double AddressBurst = 400;
  std::int32_t XpPerScoreSecond = 1;
  std::int32_t XpFirstRoundOfDay = 50;
  std::int32_t XpNewSeasonHighScore = 25;
  std::int64_t ChallengeDayToleranceSeconds = 2 * 86400;  ///< how far a challenge day may lie behind now
  std::int32_t StoreConnections = 16;
  /// Request threads. A thread serves one kept-alive connection at a time, so this bounds the
  /// players connected at once (each holds a connection between its calls).
  std::int32_t Threads = 256;

  /// Reads the settings file of `dataDir` (made with fresh secrets when missing, then written),
  /// then applies `overrides` ("KEY=VALUE"). Throws SettingsError naming the bad key or value.
  static ServerSettings Open(const std::filesystem::path& dataDir, const std::vector<std::string>& overrides);
  /// Defaults with fresh secrets, then `overrides`; nothing is read or written (tests).
  static ServerSettings InMemory(const std::vector<std::string>& overrides);

  /// One line "Key=value ..." for the start-up log, secrets masked.
  std::string Describe() const;

  /// Sets one setting from text; throws SettingsError for an unknown key or a bad value.
  void Set(const std::string& key, const std::string& value);
  /// Every setting as text, secrets included (written to the file).
  std::map<std::string, std::string> ToMap() const;
  void Validate() const;
};

/// Random text of `length` characters drawn from letters and digits by the system's generator.
std::string RandomToken(std::size_t length);

}  // namespace hopscape::server
