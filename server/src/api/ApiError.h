#pragma once
// ApiError: a refused request, answered as {"code": HTTP status, "error": {"code", "name",
// "message"}}. The numeric codes are what clients compare; the names are for people.

#include <stdexcept>
#include <string>

namespace hopscape::server {

enum class ErrorCode {
  InvalidRequest = 1000,         ///< the body is not JSON, or not an object
  InvalidParams = 1001,          ///< a field is missing, of the wrong type, out of range or too long
  NotAuthenticated = 1002,       ///< no session token, or one that does not verify
  AccountNotFound = 1003,        ///< login without creation for an identity no account holds
  BodyTooLarge = 1004,
  NotFound = 1005,               ///< no such call
  LinkedAccountAlreadyClaimed = 1012,     ///< the Google identity belongs to another account
  LinkedDeviceAlreadyClaimed = 1118,      ///< the device id belongs to another account
  LinkedIdentifierAlreadyClaimed = 1184,  ///< the custom id belongs to another account
  IdentifierAlreadyClaimed = 1238,        ///< another platform's social identity belongs to another account
  TooManyRequests = 1199,
  InternalError = 1500,
};

class ApiError : public std::runtime_error {
 public:
  ApiError(int httpStatus, ErrorCode code, std::string name, const std::string& message)
      : std::runtime_error(message), HttpStatus(httpStatus), Code(code), Name(std::move(name)) {}

  static ApiError BadParam(const std::string& message) {
    return ApiError(400, ErrorCode::InvalidParams, "InvalidParams", message);
  }

  int HttpStatus;
  ErrorCode Code;
  std::string Name;
};

}  // namespace hopscape::server
