/*
 * Runs the sign-in and the account-link outcome that the adapters share. InternalAuth keeps one
 * completion source per adapter, so later callers receive the same task, and a success is
 * remembered in the settings store, which SoftAuth consults before it asks the platform. A link
 * attempt ends in HandleLinkAccountSuccess or HandleLinkAccountError; the latter may call the
 * adapter's GetLinkedAccount, which can go through LoginOnTemporaryClient, before it completes the
 * caller's task.
 */
#include "social/AbstractSocialPlatform.h"

#include <algorithm>

#include "backend/BackendAwait.h"
#include "backend/User.h"
#include "core/Svc.h"
#include "core/TCS.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"

namespace hopscape {

bool AbstractSocialPlatform::HasAuthedBefore() const {
  return Settings::Store().GetInt(PREF_HAS_AUTHED_BEFORE, 0) == 1;
}

void AbstractSocialPlatform::SetAuthedBefore() { Settings::Store().SetInt(PREF_HAS_AUTHED_BEFORE, 1); }

Task<bool> AbstractSocialPlatform::InternalAuth() {
  if (_authTaskInfo) return _authTaskInfo->GetTask();
  _authTaskInfo = TCS::Create<bool>();
  // Already signed in: the task completes at once and the stored preference is left as it was.
  if (Authed()) {
    _authTaskInfo->TrySetResult(true);
    return _authTaskInfo->GetTask();
  }
  // The callback holds a copy of the source but only a weak reference to the adapter: if the
  // adapter is gone by then, waiters still get their answer, but the sign-in is not remembered.
  std::weak_ptr<AbstractSocialPlatform> weak = weak_from_this();
  TaskCompletionSource<bool> taskInfo = *_authTaskInfo;
  SocialService().Authenticate([weak, taskInfo](bool success) mutable {
    if (auto self = weak.lock(); self && success) self->SetAuthedBefore();
    taskInfo.TrySetResult(success);
  });
  return _authTaskInfo->GetTask();
}

Task<bool> AbstractSocialPlatform::SoftAuth() {
  if (Authed()) return FromResult(true);
  if (HasAuthedBefore()) return InternalAuth();
  return FromResult(false);
}

bool AbstractSocialPlatform::HasLinkedSocialAccount() const {
  // Without a user service or a loaded profile the answer is false, which then means unknown
  // rather than unlinked.
  if (!Svc::Exists<User>()) return false;
  const auto& profile = Svc::Get<User>().Profile();
  if (!profile) return false;
  return std::any_of(profile->LinkedAccounts.begin(), profile->LinkedAccounts.end(),
                     [type = PlatformType()](const LinkedAccount& account) { return account.Platform == type; });
}

PlayerInfoRequestParameters AbstractSocialPlatform::BuildPlayerInfoRequest() {
  PlayerInfoRequestParameters parameters;
  parameters.GetPlayerProfile = true;
  parameters.GetUserAccountInfo = true;
  parameters.GetUserReadOnlyData = true;
  parameters.UserReadOnlyDataKeys = UserReadOnlyData::KEYS;
  return parameters;
}

bool AbstractSocialPlatform::IsAlreadyClaimed(const BackendError& error) {
  return std::find(ALREADY_CLAIMED_CODES.begin(), ALREADY_CLAIMED_CODES.end(), error.Code) != ALREADY_CLAIMED_CODES.end();
}

void AbstractSocialPlatform::HandleLinkAccountSuccess(TaskCompletionSource<AccountLinkResult> taskInfo) {
  Log::Info("Abstract::HandleLinkAccountSuccess linked successfully");
  taskInfo.TrySetResult(AccountLinkResult{AccountLinkResultCode::LinkSucceeded, std::nullopt, std::nullopt});
}

Task<std::optional<LoginResult>> AbstractSocialPlatform::LoginOnTemporaryClient(std::string logName,
                                                                                TemporaryLogin login) {
  // The client is a local of the coroutine, so it stays alive until the answer has arrived.
  std::unique_ptr<IBackendClient> client = GetTemporaryApiClient();
  const Task<BackendOutcome<LoginResult>> answer = AwaitBackend<LoginResult>(
      [&client, &login](auto onResult, auto onError) { login(*client, std::move(onResult), std::move(onError)); });
  co_await answer.Done();
  if (!answer.IsCompletedSuccessfully()) {
    Log::Warning(logName + ": the login went unanswered");
    co_return std::nullopt;
  }
  if (const auto* error = std::get_if<BackendError>(&answer.Result())) {
    Log::Warning(logName + " error: " + error->Message);
    co_return std::nullopt;
  }
  const LoginResult& result = std::get<LoginResult>(answer.Result());
  Log::Info(logName + " found player " + result.PlayerId);
  co_return result;
}

void AbstractSocialPlatform::HandleLinkAccountError(const BackendError& error,
                                                    TaskCompletionSource<AccountLinkResult> taskInfo) {
  // The routine may suspend and outlast this call, so it gets an owning pointer to the adapter and
  // its own copy of the error.
  RunLinkAccountError(shared_from_this(), error, std::move(taskInfo));
}

Task<void> AbstractSocialPlatform::RunLinkAccountError(std::shared_ptr<AbstractSocialPlatform> self, BackendError error,
                                                       TaskCompletionSource<AccountLinkResult> taskInfo) {
  // Starts as LinkFailed and stays so unless the error is an already-claimed code and the other
  // account could be read; code 1012 without a login answer still ends as LinkFailed.
  AccountLinkResult result;
  Log::Info("Abstract::HandleLinkAccountError Account linking failed: " + error.Name);
  if (IsAlreadyClaimed(error)) {
    const Task<std::optional<LoginResult>> linked = self->GetLinkedAccount();
    co_await linked.Done();
    if (linked.IsCompletedSuccessfully() && linked.Result()) {
      const LoginResult& other = *linked.Result();
      result.Code = AccountLinkResultCode::AlreadyLinked;
      Log::Info("Abstract::HandleLinkAccountError the identity belongs to player " + other.PlayerId);
      result.LoginResult = other;
      // A login without an info payload gives empty data rather than none, so an AlreadyLinked
      // result from here has ReadOnlyData set.
      result.ReadOnlyData = other.InfoResultPayload ? UserReadOnlyData(other.InfoResultPayload->UserReadOnlyData)
                                                    : UserReadOnlyData();
    }
  }
  taskInfo.TrySetResult(std::move(result));
}

}  // namespace hopscape
