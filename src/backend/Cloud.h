#pragma once
// Cloud: the backend session. It logs in with a custom id that this installation makes once and
// keeps in the settings store, so the account follows the installation. A login that created the
// account names it and records the platform first; then the title data the game is configured by
// is read. Every backend service waits for this load first.
//
// The three title-data values read on arrival (levels, challenges, challenge rewards) are kept as
// parsed JSON here; the services that own their meaning read them from this service.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AsyncSvc.h"
#include "platform/backend/BackendTypes.h"

namespace hopscape {

class Cloud : public AsyncSvc {
 public:
  /// The title-data keys read after login, in this order.
  static const std::vector<std::string> StartupTitleDataKeys;
  /// The settings-store key of the custom login id.
  static constexpr const char* PREF_USER_ID = "UserID";

  Cloud();

  /// The custom login id; made (and stored) on the first read when none, or an empty one, is stored.
  std::string UserId() const;
  /// Adopts another account's custom id: the next login logs into that account.
  void SetUserId(std::string_view id);

  /// The backend's id of the logged-in account; empty before the first successful login.
  const std::string& BackendPlayerId() const { return _backendPlayerId; }
  /// True once a login answer said it created the account; never reset.
  bool NewlyCreatedUser() const { return _newlyCreatedUser; }
  /// Title-data key to its value (JSON text). Before the title data arrived it holds only
  /// "CurrentSeason" = "Season".
  const std::map<std::string, std::string>& RawTitleData() const { return _rawTitleData; }
  /// The value of "LevelProgression", "DailyChallenges", "DailyChallengeRewards"; null before the
  /// title data arrived.
  const nlohmann::json& LevelProgression() const { return _levelProgression; }
  const nlohmann::json& DailyChallengesDefinitions() const { return _dailyChallengesDefinitions; }
  const nlohmann::json& DailyChallengeRewards() const { return _dailyChallengeRewards; }

  /// Starts (or restarts) the load and waits for it: true when it succeeded. What the services
  /// that need the backend wait for first.
  static Task<bool> WaitUntilLoaded();

  /// The combined info that came with an existing account's login, once: a second call yields none.
  std::optional<PlayerCombinedInfo> GetCachedPlayerInfoResult();

  /// Makes the first display name of a new account. Until the name generator of the social
  /// features is here, a name of "Goat " and four random digits; tests set their own.
  static inline std::function<std::string()> NameGenerator;

  /// Continuations of the login request.
  void OnLoginSuccess(const LoginResult& result);
  void OnLoginFailure(const std::optional<BackendError>& error);
  /// A new account's first steps: the platform record (not waited for), then the first name.
  Task<bool> SetupNewUser();
  Task<bool> SetFirstPlayerName();
  void SetPlatform();

 protected:
  void LoadData() override;

 private:
  static Task<void> AfterLogin(std::shared_ptr<Cloud> self, LoginResult result);
  static Task<void> SendPlatform();
  void OnTitleData(const std::map<std::string, std::string>& data);

  std::string _backendPlayerId;
  bool _newlyCreatedUser = false;
  std::map<std::string, std::string> _rawTitleData;
  nlohmann::json _levelProgression;
  nlohmann::json _dailyChallengesDefinitions;
  nlohmann::json _dailyChallengeRewards;
  std::optional<PlayerCombinedInfo> _cachedInfoResult;
};

}  // namespace hopscape
