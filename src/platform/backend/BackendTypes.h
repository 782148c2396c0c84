#pragma once
// BackendTypes: what the game sends to the game backend and what it reads in the answers, as
// plain records. The field names follow the backend's own, so a record maps one to one onto the
// wire. Nothing here knows about the game: script arguments and results stay JSON objects.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape {

/// Why a call failed. Either the backend refused it (HttpStatus and Code from its error report)
/// or it never got a usable answer (HttpStatus 0 for no answer, the Code of a client-side cause).
struct BackendError {
  // Client-side causes, outside the backend's own code range.
  static constexpr int CONNECTION_FAILED = 1;  ///< no connection, dropped, or no backend address
  static constexpr int TIMED_OUT = 2;          ///< connect or read time-out
  static constexpr int INVALID_ANSWER = 3;     ///< an answer that is not the backend's, or is cut short
  static constexpr int ANSWER_TOO_LARGE = 4;   ///< an answer over the client's size limit

  int HttpStatus = 0;            ///< 0 when no HTTP answer came
  int Code = 0;                  ///< the backend's error code, or one of the causes above
  std::string Name;              ///< the backend's error name ("TooManyRequests"), or the cause's
  std::string Message;           ///< human-readable detail; never holds a credential
  int RetryAfterSeconds = 0;     ///< from a refusal's Retry-After header; 0 when none

  /// One line for the log: "Name (code N, HTTP S): Message".
  std::string GenerateErrorReport() const;
};

/// An answer with no content of its own (links, user-data updates).
struct EmptyResult {};

/// One entry of the player's backend-side data: a string value with its metadata.
struct UserDataRecord {
  std::string Value;
  std::string LastUpdated;
  std::string Permission;
};

/// Which parts of the profile a combined-info or leaderboard query shows.
struct PlayerProfileViewConstraints {
  bool ShowAvatarUrl = false;
  bool ShowCreated = false;
  bool ShowDisplayName = false;
  bool ShowLastLogin = false;
  bool ShowLinkedAccounts = false;
  bool ShowStatistics = false;
};

/// The parts of the player's record that a combined-info request asks for.
struct PlayerInfoRequestParameters {
  bool GetUserAccountInfo = false;
  bool GetUserData = false;
  std::vector<std::string> UserDataKeys;
  bool GetUserReadOnlyData = false;
  std::vector<std::string> UserReadOnlyDataKeys;
  bool GetPlayerProfile = false;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
  bool GetPlayerStatistics = false;
  std::vector<std::string> PlayerStatisticNames;
  bool GetUserInventory = false;
};

struct StatisticValue {
  std::string Name;
  std::int32_t Value = 0;
};

/// Backend platform numbers of a linked identity.
enum class LoginIdentityProvider : int { Google = 4, AndroidDevice = 11, Social = 13 };

struct LinkedAccount {
  int Platform = 0;  ///< a LoginIdentityProvider value, or another the backend added
  std::string Provider;  ///< the social platform's name, for Platform 13
};

struct PlayerProfile {
  std::string PlayerId;
  std::string DisplayName;
  std::string AvatarUrl;
  std::optional<std::string> Created;    ///< ISO 8601 UTC
  std::optional<std::string> LastLogin;  ///< ISO 8601 UTC
  std::vector<LinkedAccount> LinkedAccounts;
  std::vector<StatisticValue> Statistics;
};

struct UserAccountInfo {
  std::string PlayerId;
  std::string CustomId;
  std::string Created;
};

/// One item of the player's inventory.
struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;
  std::string ItemClass;
  std::string DisplayName;
  std::string CatalogVersion;
  std::string Annotation;
  std::vector<std::string> BundleContents;
  std::string BundleParent;
  std::map<std::string, std::string> CustomData;
  std::optional<std::string> Expiration;    ///< ISO 8601 UTC
  std::optional<std::string> PurchaseDate;  ///< ISO 8601 UTC
  std::optional<std::int32_t> RemainingUses;
  std::string UnitCurrency;
  std::uint32_t UnitPrice = 0;
  std::optional<std::int32_t> UsesIncrementedBy;
};

/// The combined player info: exactly the parts that were asked for.
struct PlayerCombinedInfo {
  std::optional<UserAccountInfo> AccountInfo;
  std::map<std::string, UserDataRecord> UserData;
  std::map<std::string, UserDataRecord> UserReadOnlyData;
  std::optional<PlayerProfile> Profile;
  std::vector<StatisticValue> PlayerStatistics;
  std::optional<std::vector<ItemInstance>> UserInventory;
};

struct LoginWithCustomIdRequest {
  std::string CustomId;
  bool CreateAccount = false;
  std::optional<PlayerInfoRequestParameters> InfoRequestParameters;
};

struct LoginWithDeviceRequest {
  std::string DeviceId;
  bool CreateAccount = false;
  std::optional<PlayerInfoRequestParameters> InfoRequestParameters;
};

struct LoginWithSocialRequest {
  std::string Provider;  ///< "Google", ...
  std::string SocialId;
  bool CreateAccount = false;
  std::optional<PlayerInfoRequestParameters> InfoRequestParameters;
};

struct LoginResult {
  std::string PlayerId;
  bool NewlyCreated = false;
  std::optional<PlayerCombinedInfo> InfoResultPayload;
};

struct LinkDeviceRequest {
  std::string DeviceId;
  std::string DeviceName;
  bool ForceLink = false;
};

struct LinkSocialRequest {
  std::string Provider;
  std::string SocialId;
  bool ForceLink = false;
};

struct LinkCustomIdRequest {
  std::string CustomId;
  bool ForceLink = false;
};

struct GetPlayerCombinedInfoRequest {
  PlayerInfoRequestParameters InfoRequestParameters;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> Data;
  std::string Permission = "Public";
};

struct UpdateDisplayNameRequest {
  std::string DisplayName;
};

struct UpdateDisplayNameResult {
  std::string DisplayName;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  ///< empty: every key
};

struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
};

struct ExecuteScriptRequest {
  std::string FunctionName;
  nlohmann::json FunctionParameter;  ///< an object, or null for none
  bool RecordInEventStream = false;
  std::string RevisionSelection;     ///< "Live", or empty for the backend's choice
};

/// A script's own failure, reported inside a successful answer.
struct ScriptExecutionError {
  std::string Error;
  std::string Message;
};

struct ExecuteScriptResult {
  std::string FunctionName;
  nlohmann::json FunctionResult;  ///< the script's return value; null when it failed
  std::optional<ScriptExecutionError> Error;
};

struct GetLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;
  int MaxResultsCount = 10;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  int MaxResultsCount = 10;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

struct PlayerLeaderboardEntry {
  int Position = 0;
  std::int32_t StatValue = 0;
  std::string PlayerId;
  std::string DisplayName;
  std::optional<PlayerProfile> Profile;
};

struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

}  // namespace hopscape
