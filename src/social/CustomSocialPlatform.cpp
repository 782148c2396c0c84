/*
 * Links the device identity to the current backend account and finds the account that already
 * holds it. LinkAccount reports through a completion source that its two backend callbacks fill;
 * when the error says the identity is claimed, the base class calls back into GetLinkedAccount,
 * which logs in with the device id on a temporary client.
 */
#include "social/CustomSocialPlatform.h"

#include "core/TCS.h"
#include "platform/engine/AppInfo.h"
#include "platform/engine/Log.h"

namespace hopscape {

Task<AccountLinkResult> CustomSocialPlatform::LinkAccount(bool force) {
  auto taskInfo = TCS::Create<AccountLinkResult>();
  Task<AccountLinkResult> task = taskInfo.GetTask();
  const std::string deviceId = SocialService().LocalUserId();
  if (deviceId.empty()) {
    Log::Warning("CustomSocial::LinkAccount: not signed in, there is no device identity to link");
    taskInfo.TrySetResult(AccountLinkResult{});
    return task;
  }
  // The request does not keep the adapter alive; if it is gone when an error arrives, a plain
  // LinkFailed result still completes the task.
  std::weak_ptr<AbstractSocialPlatform> weak = weak_from_this();
  Backend::Client().LinkDevice(
      {deviceId, AppInfo::PlatformName(), force},
      [taskInfo](const EmptyResult&) { HandleLinkAccountSuccess(taskInfo); },
      [weak, taskInfo](const BackendError& error) mutable {
        if (auto self = weak.lock()) {
          static_cast<CustomSocialPlatform&>(*self).HandleLinkAccountError(error, taskInfo);
        } else {
          taskInfo.TrySetResult(AccountLinkResult{});
        }
      });
  return task;
}

Task<std::optional<LoginResult>> CustomSocialPlatform::GetLinkedAccount() {
  // The shared pointer held in the routine's frame keeps the adapter alive until the login is
  // answered.
  return RunGetLinkedAccount(shared_from_this());
}

Task<std::optional<LoginResult>> CustomSocialPlatform::RunGetLinkedAccount(
    std::shared_ptr<AbstractSocialPlatform> self) {
  Log::Info("CustomSocial::InternalGetLinkedAccount");
  const std::string deviceId = self->SocialService().LocalUserId();
  if (deviceId.empty()) co_return std::nullopt;
  LoginWithDeviceRequest request{deviceId, false, BuildPlayerInfoRequest()};
  // Kept in locals: a conversion to std::function inside a co_await expression is unsafe on g++ 12.
  TemporaryLogin login = [request](IBackendClient& client, auto onResult, auto onError) {
    client.LoginWithDevice(request, std::move(onResult), std::move(onError));
  };
  const Task<std::optional<LoginResult>> found = LoginOnTemporaryClient("CustomSocial::InternalGetLinkedAccount", std::move(login));
  co_return co_await found;
}

}  // namespace hopscape
