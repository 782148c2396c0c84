#pragma once
// IPlayGamesClient: the Android games service's client as the game uses it: configured once,
// then a social service whose sign-in also yields a one-use server auth code, and which hands out
// further codes on request. The desktop has no such client; the game builds and tests against
// this interface (FakePlayGamesClient). Auth codes are credentials: never logged.
#include <functional>
#include <string>

#include "platform/social/ISocialService.h"

namespace hopscape {

struct PlayGamesClientConfiguration {
  std::string OAuthScope;            ///< "profile"
  bool RequestServerAuthCode = false;
  bool ForceRefreshToken = false;
};

class IPlayGamesClient : public ISocialService {
 public:
  virtual void Configure(const PlayGamesClientConfiguration& configuration) = 0;
  virtual void EnableDebugLog(bool enabled) = 0;
  /// The server auth code that came with the sign-in; empty before it.
  virtual std::string SignInServerAuthCode() const = 0;
  /// Asks the service for a new server auth code (signing in again quietly); `onCode` runs once on
  /// the main thread, never inside the call, with the code or an empty string on failure.
  virtual void RequestServerAuthCode(std::function<void(std::string)> onCode) = 0;
};

}  // namespace hopscape
