#pragma once
// SessionTokens: the session token a login answers, signed with HMAC-SHA256 under the server's
// session key. The token carries the player id and its issue time, so any server process with
// the same key accepts it and a restart keeps sessions: nothing is stored. A second login makes a
// second token; the first stays valid until it expires.

#include <cstdint>
#include <optional>
#include <string>

namespace hopscape::server {

class SessionTokens {
 public:
  SessionTokens(std::string key, std::int64_t lifetimeSeconds);

  /// A new token for the player, issued at `nowSeconds` (Unix time).
  std::string Issue(const std::string& playerId, std::int64_t nowSeconds) const;
  /// The player id of a well-formed, correctly signed, unexpired token; none otherwise.
  std::optional<std::string> Verify(const std::string& token, std::int64_t nowSeconds) const;

 private:
  std::string Sign(const std::string& payload) const;

  std::string _key;
  std::int64_t _lifetimeSeconds;
};

/// Lower-case hexadecimal of `bytes` random bytes from the system's generator.
std::string RandomHex(std::size_t bytes);
/// A fresh random GUID in its 36-character lower-case form.
std::string RandomGuid();

}  // namespace hopscape::server
