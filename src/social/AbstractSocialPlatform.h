#pragma once
// AbstractSocialPlatform: what every social platform adapter shares. It signs the player in with
// the platform at most once in its life (a refused attempt stands until the services are remade
// by a restart), tells whether the current backend account already holds the platform's identity,
// and turns a refused link into "that identity belongs to another account" by logging into that
// account on a temporary backend client, which leaves the current session alone.
//
// Adapters are shared: their routines keep them alive across awaits. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/IBackendClient.h"
#include "platform/social/ISocialService.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "social/AccountLinkResult.h"

namespace hopscape {

class AbstractSocialPlatform : public std::enable_shared_from_this<AbstractSocialPlatform> {
 public:
  /// Settings-store key: 1 once a sign-in succeeded on this device.
  static constexpr const char* PREF_HAS_AUTHED_BEFORE = "HasAuthedBefore";
  /// The backend's "already claimed" codes: linked account, linked device, linked identifier,
  /// identifier.
  static constexpr std::array<int, 4> ALREADY_CLAIMED_CODES = {1012, 1118, 1184, 1238};

  virtual ~AbstractSocialPlatform() = default;

  /// Links the platform's identity to the current backend account; `force` takes it from the
  /// account that holds it.
  virtual Task<AccountLinkResult> LinkAccount(bool force) = 0;
  /// The backend's number of this identity provider.
  virtual int PlatformType() const = 0;
  /// The login answer of the account that holds the platform's identity, read on a temporary
  /// client; none when it cannot be had.
  virtual Task<std::optional<LoginResult>> GetLinkedAccount() = 0;
  /// The social service this adapter signs in with.
  virtual ISocialService& SocialService() const { return Social::Current(); }

  /// Whether the platform reports the local player signed in.
  bool Authed() const { return SocialService().Authenticated(); }
  /// The platform's name of the local player (empty when not signed in or unnamed).
  std::string UserName() const { return SocialService().LocalUserName(); }

  bool HasAuthedBefore() const;
  void SetAuthedBefore();

  /// The adapter's one sign-in attempt, started on the first call.
  Task<bool> InternalAuth();
  /// Signed in already: true. Signed in on this device before: the attempt (silent where the
  /// platform allows). Otherwise false, without asking the platform anything.
  Task<bool> SoftAuth();
  /// The attempt, with whatever screens the platform shows.
  Task<bool> HardAuth() { return InternalAuth(); }

  /// True when the loaded profile lists a linked account of PlatformType().
  bool HasLinkedSocialAccount() const;

  /// The combined info the second login asks for: profile, account information (with the custom
  /// id) and the read-only data the game reads.
  static PlayerInfoRequestParameters BuildPlayerInfoRequest();
  /// A backend client with the same settings and an empty session.
  static std::unique_ptr<IBackendClient> GetTemporaryApiClient() { return Backend::GetTemporaryApiClient(); }

  /// True for the backend's already-claimed codes.
  static bool IsAlreadyClaimed(const BackendError& error);

 protected:
  static void HandleLinkAccountSuccess(TaskCompletionSource<AccountLinkResult> taskInfo);
  using TemporaryLogin = std::function<void(IBackendClient&, BackendResultCallback<LoginResult>, BackendErrorCallback)>;
  /// Runs `login` on a temporary client and yields its answer; none (logged under `logName`) when
  /// it fails or goes unanswered.
  static Task<std::optional<LoginResult>> LoginOnTemporaryClient(std::string logName, TemporaryLogin login);
  /// Completes `taskInfo`: AlreadyLinked with the other account when the error says the identity
  /// is claimed and that account can be read, else LinkFailed.
  void HandleLinkAccountError(const BackendError& error, TaskCompletionSource<AccountLinkResult> taskInfo);

 private:
  static Task<void> RunLinkAccountError(std::shared_ptr<AbstractSocialPlatform> self, BackendError error,
                                        TaskCompletionSource<AccountLinkResult> taskInfo);
  std::optional<TaskCompletionSource<bool>> _authTaskInfo;
};

}  // namespace hopscape
