/*
 * Builds a server's settings in layers: defaults with fresh random secrets, then the stored JSON
 * file, then the caller's overrides, each later layer replacing single values. File entries and
 * overrides both go through Set, which parses and range-checks text by key, while ToMap turns the
 * values back into text for the file and for Describe. Open writes the file before it applies the
 * overrides, and Validate runs last, on the combined result.
 */
#include "settings/ServerSettings.h"

#include <openssl/rand.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hopscape::server {

namespace {

// Describe masks just the keys named here, so a new secret setting has to be added or its value
// appears in the described line.
bool IsSecret(const std::string& key) { return key == "RoundSignatureSalt" || key == "SessionKey"; }

// from_chars takes no leading space or plus sign, reports overflow through ec and stops at the
// first character it cannot use. Requiring the end to be reached turns down "64k", which would
// otherwise read as 64.
std::int64_t ParseInt(const std::string& key, const std::string& value, std::int64_t min, std::int64_t max) {
  std::int64_t parsed = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (ec != std::errc() || end != value.data() + value.size() || parsed < min || parsed > max) {
    throw SettingsError("setting " + key + ": expected a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max));
  }
  return parsed;
}

// stod throws on text without a number or beyond the range of a double; the empty catch lets those
// cases fall to the same error as "5x", where used is 1 of 2 characters. NaN fails the comparison
// with 0.
double ParseRate(const std::string& key, const std::string& value) {
  try {
    std::size_t used = 0;
    const double parsed = std::stod(value, &used);
    if (used == value.size() && parsed > 0 && parsed <= 1e6) return parsed;
  } catch (const std::exception&) {
  }
  throw SettingsError("setting " + key + ": expected a number above 0");
}

// Default stream formatting keeps six significant digits and no trailing zeros: 200 gives "200",
// where std::to_string would give "200.000000". The top rate of 1000000 becomes "1e+06", which
// ParseRate reads back.
std::string Text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::string RandomToken(std::size_t length) {
  static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string token;
  token.reserve(length);
  unsigned char byte = 0;
  // Dropped bytes add no character, so the loop may draw more than length times. Byte 247 gives
  // 247 % 62 = 61, the last character '9'; 248 to 255 would favour the first eight letters.
  while (token.size() < length) {
    if (RAND_bytes(&byte, 1) != 1) throw SettingsError("the system's random generator failed");
    // 248 = 4 * 62: bytes above it are dropped so every character is equally likely.
    if (byte < 248) token.push_back(ALPHABET[byte % 62]);
  }
  return token;
}

// Each branch assigns only after its value has parsed, so a rejected value leaves the setting as
// it was. The two secrets are taken without a check here; their lengths wait for Validate.
void ServerSettings::Set(const std::string& key, const std::string& value) {
  if (key == "RoundSignatureSalt") {
    RoundSignatureSalt = value;
  } else if (key == "SessionKey") {
    SessionKey = value;
  } else if (key == "RoundWallClockCheck") {
    if (value != "on" && value != "off") throw SettingsError("setting RoundWallClockCheck: expected \"on\" or \"off\"");
    RoundWallClockCheck = value == "on";
  } else if (key == "RoundWallClockAllowanceMs") {
    RoundWallClockAllowanceMs = ParseInt(key, value, 0, 3'600'000);
  } else if (key == "SessionLifetimeSeconds") {
    SessionLifetimeSeconds = ParseInt(key, value, 60, 10LL * 365 * 86400);
  } else if (key == "MaxBodyBytes") {
    MaxBodyBytes = ParseInt(key, value, 1024, 16 * 1024 * 1024);
  } else if (key == "AccountRequestsPerSecond") {
    AccountRequestsPerSecond = ParseRate(key, value);
  } else if (key == "AccountBurst") {
    AccountBurst = ParseRate(key, value);
  } else if (key == "AddressRequestsPerSecond") {
    AddressRequestsPerSecond = ParseRate(key, value);
  } else if (key == "AddressBurst") {
    AddressBurst = ParseRate(key, value);
  } else if (key == "XpPerScoreSecond") {
    XpPerScoreSecond = static_cast<std::int32_t>(ParseInt(key, value, 0, 1000));
  } else if (key == "XpFirstRoundOfDay") {
    XpFirstRoundOfDay = static_cast<std::int32_t>(ParseInt(key, value, 0, 1'000'000));
  } else if (key == "XpNewSeasonHighScore") {
    XpNewSeasonHighScore = static_cast<std::int32_t>(ParseInt(key, value, 0, 1'000'000));
  } else if (key == "ChallengeDayToleranceSeconds") {
    ChallengeDayToleranceSeconds = ParseInt(key, value, 86400, 7 * 86400);
  } else if (key == "StoreConnections") {
    StoreConnections = static_cast<std::int32_t>(ParseInt(key, value, 1, 256));
  } else if (key == "Threads") {
    Threads = static_cast<std::int32_t>(ParseInt(key, value, 1, 1024));
  } else {
    throw SettingsError("unknown setting " + key);
  }
}

// Every key here must also have a branch in Set, since Open reads back what it wrote and an
// unknown key in the file makes it throw.
std::map<std::string, std::string> ServerSettings::ToMap() const {
  return {
      {"RoundSignatureSalt", RoundSignatureSalt},
      {"SessionKey", SessionKey},
      {"RoundWallClockCheck", RoundWallClockCheck ? "on" : "off"},
      {"RoundWallClockAllowanceMs", std::to_string(RoundWallClockAllowanceMs)},
      {"SessionLifetimeSeconds", std::to_string(SessionLifetimeSeconds)},
      {"MaxBodyBytes", std::to_string(MaxBodyBytes)},
      {"AccountRequestsPerSecond", Text(AccountRequestsPerSecond)},
      {"AccountBurst", Text(AccountBurst)},
      {"AddressRequestsPerSecond", Text(AddressRequestsPerSecond)},
      {"AddressBurst", Text(AddressBurst)},
      {"XpPerScoreSecond", std::to_string(XpPerScoreSecond)},
      {"XpFirstRoundOfDay", std::to_string(XpFirstRoundOfDay)},
      {"XpNewSeasonHighScore", std::to_string(XpNewSeasonHighScore)},
      {"ChallengeDayToleranceSeconds", std::to_string(ChallengeDayToleranceSeconds)},
      {"StoreConnections", std::to_string(StoreConnections)},
      {"Threads", std::to_string(Threads)},
  };
}

void ServerSettings::Validate() const {
  if (RoundSignatureSalt.size() != 19) throw SettingsError("setting RoundSignatureSalt: must have 19 characters");
  if (SessionKey.size() < 32) throw SettingsError("setting SessionKey: must have at least 32 characters");
}

std::string ServerSettings::Describe() const {
  std::string line;
  for (const auto& [key, value] : ToMap()) {
    if (!line.empty()) line += ' ';
    line += key + "=" + (IsSecret(key) ? std::string("(secret)") : value);
  }
  return line;
}

namespace {
void ApplyOverrides(ServerSettings& settings, const std::vector<std::string>& overrides) {
  for (const std::string& entry : overrides) {
    // Only the first '=' splits, so "SessionKey=a=b" yields the value "a=b"; an empty key is
    // refused, an empty value goes on to Set.
    const auto equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) throw SettingsError("--setting expects KEY=VALUE");
    settings.Set(entry.substr(0, equals), entry.substr(equals + 1));
  }
  // Checked after the whole list, so an override can replace a stored salt of the wrong length
  // before it is judged.
  settings.Validate();
}

ServerSettings WithFreshSecrets() {
  ServerSettings settings;
  settings.RoundSignatureSalt = RandomToken(19);
  settings.SessionKey = RandomToken(48);
  return settings;
}
}  // namespace

ServerSettings ServerSettings::InMemory(const std::vector<std::string>& overrides) {
  ServerSettings settings = WithFreshSecrets();
  ApplyOverrides(settings, overrides);
  return settings;
}

ServerSettings ServerSettings::Open(const std::filesystem::path& dataDir, const std::vector<std::string>& overrides) {
  const std::filesystem::path file = dataDir / FILE_NAME;
  ServerSettings settings = WithFreshSecrets();
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file);
    nlohmann::json stored;
    try {
      stored = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
      throw SettingsError(file.string() + ": not valid JSON: " + e.what());
    }
    if (!stored.is_object()) throw SettingsError(file.string() + ": expected an object of settings");
    for (const auto& [key, value] : stored.items()) {
      if (!value.is_string()) throw SettingsError(file.string() + ": setting " + key + " must be a string");
      try {
        settings.Set(key, value.get<std::string>());
      } catch (const SettingsError& e) {
        throw SettingsError(file.string() + ": " + e.what());
      }
    }
  }
  // Written back every start: a first start keeps its fresh secrets, an older file gains the
  // settings added since; overrides stay out of it.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : settings.ToMap()) out[key] = value;
  // Written beside the target and renamed over it, so a write that fails here leaves the earlier
  // settings file, and with it the stored secrets, in place.
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream write(temporary, std::ios::trunc);
    write << out.dump(2) << '\n';
    if (!write) throw SettingsError("cannot write " + temporary.string());
  }
  std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               error);
  std::filesystem::rename(temporary, file);
  ApplyOverrides(settings, overrides);
  return settings;
}

}  // namespace hopscape::server
