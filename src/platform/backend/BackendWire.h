#pragma once
// BackendWire: the game backend's HTTP JSON format. Requests become JSON bodies; an answer's
// status, body and Retry-After header become either its typed record or a BackendError. The
// readers never trust the answer: a body that is not JSON, is cut short, is too large, lacks a
// field or holds one of the wrong type is an INVALID_ANSWER error, never a crash. Any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/backend/BackendTypes.h"

namespace hopscape {

/// A typed answer or the reason there is none.
template <class T>
using BackendOutcome = std::variant<T, BackendError>;

/// One HTTP answer as it came off the wire; Status 0 when none came.
struct HttpReply {
  int Status = 0;
  std::string Body;
  std::string RetryAfter;  ///< the Retry-After header, empty when absent
  int TransportError = 0;  ///< BackendError::CONNECTION_FAILED or TIMED_OUT when Status is 0
  std::string TransportDetail;
};

class BackendWire {
 public:
  /// Answers larger than this are refused unread (the backend's largest is a page of 100 entries).
  static constexpr std::size_t MAX_ANSWER_BYTES = 1 << 20;

  static nlohmann::json ToJson(const LoginWithCustomIdRequest& request);
  static nlohmann::json ToJson(const LoginWithDeviceRequest& request);
  static nlohmann::json ToJson(const LoginWithSocialRequest& request);
  static nlohmann::json ToJson(const LinkDeviceRequest& request);
  static nlohmann::json ToJson(const LinkSocialRequest& request);
  static nlohmann::json ToJson(const LinkCustomIdRequest& request);
  static nlohmann::json ToJson(const GetPlayerCombinedInfoRequest& request);
  static nlohmann::json ToJson(const UpdateUserDataRequest& request);
  static nlohmann::json ToJson(const UpdateDisplayNameRequest& request);
  static nlohmann::json ToJson(const GetTitleDataRequest& request);
  static nlohmann::json ToJson(const ExecuteScriptRequest& request);
  static nlohmann::json ToJson(const GetLeaderboardRequest& request);
  static nlohmann::json ToJson(const GetLeaderboardAroundPlayerRequest& request);
  static nlohmann::json ToJson(const PlayerInfoRequestParameters& parameters);
  static nlohmann::json ToJson(const PlayerProfileViewConstraints& constraints);
  static nlohmann::json ToJson(const ItemInstance& item);

  /// The answer's "data" object, or the error it carries (the backend's report for a refusal).
  static std::variant<nlohmann::json, BackendError> ReadEnvelope(const HttpReply& reply);

  /// Readers of the "data" object of each answer; they throw std::runtime_error on a bad field.
  static LoginResult ReadLoginResult(const nlohmann::json& data);
  static PlayerCombinedInfo ReadCombinedInfo(const nlohmann::json& payload);
  /// The answer of a combined-info request: its "InfoResultPayload".
  static PlayerCombinedInfo ReadPlayerInfoResult(const nlohmann::json& data);
  static UpdateDisplayNameResult ReadDisplayNameResult(const nlohmann::json& data);
  static GetTitleDataResult ReadTitleDataResult(const nlohmann::json& data);
  static ExecuteScriptResult ReadScriptResult(const nlohmann::json& data);
  static GetLeaderboardResult ReadLeaderboardResult(const nlohmann::json& data);
  static EmptyResult ReadEmptyResult(const nlohmann::json& data);
  /// An inventory item record (also the body of a granted item).
  static ItemInstance ReadItemInstance(const nlohmann::json& record);

  /// ReadEnvelope, then `read` on its data; a reader's throw becomes INVALID_ANSWER.
  template <class T, class Reader>
  static BackendOutcome<T> Read(const HttpReply& reply, Reader read) {
    auto envelope = ReadEnvelope(reply);
    if (auto* error = std::get_if<BackendError>(&envelope)) return *error;
    try {
      return read(std::get<nlohmann::json>(envelope));
    } catch (const std::exception& e) {
      return InvalidAnswer(reply.Status, e.what());
    }
  }

  static BackendError InvalidAnswer(int httpStatus, std::string_view detail);
};

}  // namespace hopscape
