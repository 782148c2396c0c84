#pragma once
// VodiVizavi: the social sign-in service. It signs in silently at start-up when this device has
// signed in before, and on request from the sign-in buttons; after a sign-in it copies the social
// name to the backend profile and links the social identity to the current account. When another
// account owns the identity, the account-link dialog lets the player go back to that account (the
// game restarts logged into it) or move the identity here.
//
// Social ids, device ids and auth codes never reach the log or analytics: only backend player ids
// and names do. Main thread only.
#include <memory>
#include <string>

#include "core/AsyncSvc.h"
#include "platform/engine/ListenerList.h"
#include "social/AbstractSocialPlatform.h"
#include "social/AccountLinkResult.h"
#include "social/ISocialDialogs.h"
#include "social/SigninResult.h"

namespace hopscape {

/// Raised by VodiVizavi::OnSocialAccountLinked; carries nothing.
struct SocialAccountLinked {};

class VodiVizavi : public AsyncSvc {
 public:
  /// Settings-store key of the support e-mail address named in the sign-in error.
  static constexpr const char* PREF_SUPPORT_EMAIL = "SupportEmail";
  /// The scene whose start restarts the game.
  static constexpr const char* RESTART_SCENE = "Restart";

  /// The dialogs the sign-in opens; installed by the content, none in a bare world (then the
  /// sign-in error is only logged and an already-linked identity counts as a cancel).
  static inline const ISocialDialogs* Dialogs = nullptr;

  VodiVizavi();

  /// Raised when the social identity was linked to the current account.
  ListenerList<SocialAccountLinked> OnSocialAccountLinked;

  /// The adapter's platform type number.
  int SocialPlatformType() const { return platform->PlatformType(); }
  /// The adapter (shared: its routines keep it alive).
  const std::shared_ptr<AbstractSocialPlatform>& Platform() const { return platform; }

  /// The sign-in of a button: the platform's sign-in, then linking.
  Task<SigninResult> UserTriggeredSocialAuth();
  /// What follows a sign-in: name, then link. A second call while one runs (the silent sign-in
  /// and a button at once) shares it, so the player is asked once.
  Task<SigninResult> HandleSocialAuthSuccess();
  Task<SigninResult> HandleFirstSocialAuth();
  Task<AccountLinkChoice> HandleAlreadyLinked(const AccountLinkResult& linkResult);
  /// Moves the social identity to the current account.
  Task<AccountLinkResult> ForceAccountLink();
  /// Goes back to the account of `linkResult`: keeps what it has locally, adopts its custom id and
  /// restarts. Detached; a second call while one is under way, or a result without a custom id,
  /// changes nothing.
  void RecoverAccount(const AccountLinkResult& linkResult);
  /// Copies the social name (or a generated one) to the backend profile.
  Task<bool> SyncDisplayName();
  /// True when a link was made during this service's life or the profile holds one.
  Task<bool> HasLinkedSocialAccount();
  /// Stores the other account's last play and best score locally. Always false.
  static bool SyncAccountData(const AccountLinkResult& linkResult);

 protected:
  void LoadData() override;

 private:
  static Task<void> Startup(std::shared_ptr<VodiVizavi> self);
  static Task<void> RunLoad(std::shared_ptr<VodiVizavi> self);
  static Task<SigninResult> RunUserTriggeredSocialAuth(std::shared_ptr<VodiVizavi> self);
  static Task<SigninResult> RunHandleSocialAuthSuccess(std::shared_ptr<VodiVizavi> self);
  static Task<SigninResult> RunHandleFirstSocialAuth(std::shared_ptr<VodiVizavi> self);
  static Task<AccountLinkResult> RunForceAccountLink(std::shared_ptr<VodiVizavi> self);
  static Task<bool> RunSyncDisplayName(std::shared_ptr<VodiVizavi> self);
  static Task<bool> RunHasLinkedSocialAccount(std::shared_ptr<VodiVizavi> self);
  static Task<void> RunRecoverAccount(AccountLinkResult linkResult, std::string customId);
  void OnLinkSucceeded();

  std::shared_ptr<AbstractSocialPlatform> platform;
  bool _socialAccountLinkedThisSession = false;
  Task<SigninResult> _authSuccess;
  bool _recovering = false;
};

}  // namespace hopscape
