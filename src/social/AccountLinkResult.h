#pragma once
// AccountLinkResult: how an attempt to link the social identity to the current backend account
// ended, and, when another account owns the identity, what that account holds.
#include <optional>
#include <string_view>

#include "backend/UserReadOnlyData.h"
#include "platform/backend/BackendTypes.h"

namespace hopscape {

enum class AccountLinkResultCode { LinkFailed = 0, LinkSucceeded = 1, AlreadyLinked = 2 };

/// "LinkFailed", "LinkSucceeded", "AlreadyLinked".
std::string_view ToString(AccountLinkResultCode code);

struct AccountLinkResult {
  AccountLinkResultCode Code = AccountLinkResultCode::LinkFailed;
  /// For AlreadyLinked: the login into the account that owns the identity.
  std::optional<::hopscape::LoginResult> LoginResult;
  /// For AlreadyLinked: that account's level and best score.
  std::optional<::hopscape::UserReadOnlyData> ReadOnlyData;
};

}  // namespace hopscape
