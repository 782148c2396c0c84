/*
 * Links and looks up the games service's identity on the backend, asking GetAuthCode for a code
 * before either call. An empty code stops the call: linking then yields LinkFailed and the lookup
 * yields none. The code only gates the request, which carries the provider name and the local user
 * id. A link refused as already claimed leads through HandleLinkAccountError to GetLinkedAccount,
 * so one link attempt can take two codes.
 */
#include "social/PlayGamesSocialPlatform.h"

#include "core/TCS.h"
#include "platform/engine/Log.h"

namespace hopscape {

// The client must not be null: it is dereferenced here and by the methods that follow.
PlayGamesSocialPlatform::PlayGamesSocialPlatform(std::unique_ptr<IPlayGamesClient> client) : _client(std::move(client)) {
  _client->Configure({"profile", true, false});
  _client->EnableDebugLog(true);
}

std::shared_ptr<PlayGamesSocialPlatform> PlayGamesSocialPlatform::Self() {
  // Needs the adapter to be owned by a shared_ptr already, so it cannot be used from the
  // constructor.
  return std::static_pointer_cast<PlayGamesSocialPlatform>(shared_from_this());
}

Task<std::string> PlayGamesSocialPlatform::GetAuthCode() {
  // The sign-in code is handed out once; the next call finds the flag raised and requests a new
  // code. While the sign-in code is empty the flag stays down, so a code that appears later can
  // still be used.
  if (!_signInCodeUsed && !_client->SignInServerAuthCode().empty()) {
    _signInCodeUsed = true;
    return FromResult(_client->SignInServerAuthCode());
  }
  auto code = TCS::Create<std::string>();
  Task<std::string> task = code.GetTask();
  _client->RequestServerAuthCode([code](std::string value) mutable { code.TrySetResult(std::move(value)); });
  return task;
}

// The routine takes an owning pointer, so the adapter outlives the awaits even if its holder drops
// it.
Task<AccountLinkResult> PlayGamesSocialPlatform::LinkAccount(bool force) { return RunLinkAccount(Self(), force); }

Task<AccountLinkResult> PlayGamesSocialPlatform::RunLinkAccount(std::shared_ptr<PlayGamesSocialPlatform> self,
                                                                bool force) {
  Log::Info(std::string("PlayGames: LinkAccount: force is ") + (force ? "True" : "False"));
  const Task<std::string> code = self->GetAuthCode();
  co_await code.Done();
  if (!code.IsCompletedSuccessfully() || code.Result().empty()) {
    Log::Warning("PlayGames: LinkAccount: no server auth code; not linked");
    co_return AccountLinkResult{};
  }
  Log::Info("PlayGames: LinkAccount: got a server auth code");
  auto taskInfo = TCS::Create<AccountLinkResult>();
  const Task<AccountLinkResult> result = taskInfo.GetTask();
  std::weak_ptr<PlayGamesSocialPlatform> weak = self;
  Backend::Client().LinkSocial(
      {PROVIDER, self->_client->LocalUserId(), force},
      [taskInfo](const EmptyResult&) {
        Log::Info("LinkAccount::LinkGoogleAccount success");
        HandleLinkAccountSuccess(taskInfo);
      },
      [weak, taskInfo](const BackendError& error) mutable {
        Log::Warning("LinkAccount::LinkGoogleAccount error: " + error.GenerateErrorReport());
        if (auto platform = weak.lock()) {
          platform->HandleLinkAccountError(error, taskInfo);
        } else {
          taskInfo.TrySetResult(AccountLinkResult{});
        }
      });
  // On an already-claimed error the result is set only after the lookup on the temporary client
  // has ended, so this wait can span two backend calls.
  co_await result.Done();
  co_return result.IsCompletedSuccessfully() ? result.Result() : AccountLinkResult{};
}

Task<std::optional<LoginResult>> PlayGamesSocialPlatform::GetLinkedAccount() { return RunGetLinkedAccount(Self()); }

Task<std::optional<LoginResult>> PlayGamesSocialPlatform::RunGetLinkedAccount(
    std::shared_ptr<PlayGamesSocialPlatform> self) {
  Log::Info("PlayGames::InternalGetLinkedAccount");
  const Task<std::string> code = self->GetAuthCode();
  co_await code.Done();
  if (!code.IsCompletedSuccessfully() || code.Result().empty()) {
    Log::Warning("PlayGames::InternalGetLinkedAccount: no server auth code");
    co_return std::nullopt;
  }
  Log::Info("PlayGames::InternalGetLinkedAccount: got a server auth code");
  LoginWithSocialRequest request{PROVIDER, self->_client->LocalUserId(), false, BuildPlayerInfoRequest()};
  // Kept in locals: a conversion to std::function inside a co_await expression is unsafe on g++ 12.
  TemporaryLogin login = [request](IBackendClient& client, auto onResult, auto onError) {
    client.LoginWithSocial(request, std::move(onResult), std::move(onError));
  };
  const Task<std::optional<LoginResult>> found = LoginOnTemporaryClient("PlayGames::InternalGetLinkedAccount", std::move(login));
  co_return co_await found;
}

}  // namespace hopscape
