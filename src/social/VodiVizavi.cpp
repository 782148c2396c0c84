/*
 * Drives sign-in as a chain of coroutines: the platform signs the player in, the backend services
 * load, the display name is synced, and the identity is linked unless a link already exists. The
 * silent start and the button join at HandleSocialAuthSuccess, which shares one running task
 * between them. Public methods fetch the shared service and pass it to a static routine, which
 * keeps it alive across suspensions. Failed tasks are turned into plain results such as
 * DidNotSignIn. Recovery of another account stands apart: it stores data and an id, then loads the
 * restart scene.
 */
#include "social/VodiVizavi.h"

#include <algorithm>
#include <cctype>

#include "backend/AnalyticsEvent.h"
#include "backend/Cloud.h"
#include "backend/User.h"
#include "core/Svc.h"
#include "core/TaskExt.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/Scheduler.h"
#include "progression/StatTracker.h"
#include "round/RoundManager.h"
#include "social/NameGen.h"
#include "social/SocialPlatformFactory.h"

namespace hopscape {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// An empty string counts as blank too, because all_of is true for an empty range. Taking unsigned
// char keeps isspace defined for bytes above 127.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A whole decimal number, without sign games or blanks; none otherwise.
std::optional<std::int64_t> ParseMilliseconds(const std::string& text) {
  // Twelve digits stay below 10^12, so the sum cannot overflow 64 bits. "83500" gives 83500; "-5",
  // " 7" and "1.5" give no value.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

VodiVizavi::VodiVizavi() {
  Log::Info("VodiVizavi initialized");
  platform = SocialPlatformFactory::GetPlatform();
  // The service is still being built here; the silent sign-in starts on the next turn, for this
  // instance only (a restart in between makes a new one, which starts its own).
  Scheduler::Main().Post([adapter = std::weak_ptr<AbstractSocialPlatform>(platform)] {
    if (!Svc::Exists<VodiVizavi>()) return;
    std::shared_ptr<VodiVizavi> self = Svc::Share<VodiVizavi>();
    // Comparing adapters tells the instance that posted this from a later one. If the old adapter
    // is gone, lock() gives null and does not match.
    if (self->platform == adapter.lock()) Startup(self);
  });
}

void VodiVizavi::LoadData() { RunLoad(Svc::Share<VodiVizavi>()); }

// `self` is held in the coroutine's frame, so the service outlives the suspension. The yield lets
// LoadData return before the load is reported complete.
Task<void> VodiVizavi::RunLoad(std::shared_ptr<VodiVizavi> self) {
  Log::Info("VodiVizavi::LoadData");
  co_await Yield();
  self->AsyncCompleteLoad();
}

Task<void> VodiVizavi::Startup(std::shared_ptr<VodiVizavi> self) {
  const Task<bool> soft = self->platform->SoftAuth();
  // Waiting on Done() and testing the outcome afterwards lets a failed or cancelled task be read
  // as "not signed in". The other routines here use the same pattern.
  co_await soft.Done();
  const bool authed = soft.IsCompletedSuccessfully() && soft.Result();
  Log::Info(std::string("VodiVizavi::Startup SoftAuth authed = ") + TrueFalse(authed));
  // The returned task is not awaited: Startup ends while the name sync and the linking go on, and
  // _authSuccess holds the task for a button to join.
  if (authed) self->HandleSocialAuthSuccess();
}

Task<SigninResult> VodiVizavi::UserTriggeredSocialAuth() { return RunUserTriggeredSocialAuth(Svc::Share<VodiVizavi>()); }

Task<SigninResult> VodiVizavi::RunUserTriggeredSocialAuth(std::shared_ptr<VodiVizavi> self) {
  Log::Info("VodiVizavi::UserTriggeredSocialAuth");
  const Task<bool> hard = self->platform->HardAuth();
  co_await hard.Done();
  const bool authed = hard.IsCompletedSuccessfully() && hard.Result();
  Log::Info(std::string("VodiVizavi::UserTriggeredSocialAuth HardAuth authed = ") + TrueFalse(authed));
  if (authed) {
    // A failure in this follow-up gives DidNotSignIn without the error dialog below, which is for
    // a platform sign-in that did not succeed.
    const Task<SigninResult> handled = self->HandleSocialAuthSuccess();
    co_await handled.Done();
    co_return handled.IsCompletedSuccessfully() ? handled.Result() : SigninResult::DidNotSignIn;
  }
  const std::string text =
      "Sorry, we were unable to sign you in. If you continue to have trouble, please email support at " +
      Settings::Store().GetString(PREF_SUPPORT_EMAIL);
  if (Dialogs == nullptr) {
    Log::Error("VodiVizavi::UserTriggeredSocialAuth: no dialogs to show the sign-in error with");
    co_return SigninResult::DidNotSignIn;
  }
  const Task<void> closed = Dialogs->ShowError("Error while signing in", text, "Okay");
  co_await closed.Done();
  co_return SigninResult::DidNotSignIn;
}

Task<SigninResult> VodiVizavi::HandleSocialAuthSuccess() {
  // Only a running task is shared. Before the first call the task is not valid, and a completed
  // one is replaced, so a later sign-in goes through the whole chain again.
  if (_authSuccess.Valid() && !_authSuccess.IsCompleted()) return _authSuccess;
  _authSuccess = RunHandleSocialAuthSuccess(Svc::Share<VodiVizavi>());
  return _authSuccess;
}

Task<SigninResult> VodiVizavi::RunHandleSocialAuthSuccess(std::shared_ptr<VodiVizavi> self) {
  Log::Info("VodiVizavi::HandleSocialAuthSuccess");
  // The player id and the profile are read further down, so both services must have loaded first.
  // A failed load ends the sign-in before anything is synced or linked.
  const Task<SvcStatus> loads = TaskExt::WhenAll({&Svc::Get<Cloud>(), &Svc::Get<User>()});
  co_await loads.Done();
  if (!loads.IsCompletedSuccessfully() || loads.Result() == SvcStatus::LoadFail) co_return SigninResult::DidNotSignIn;
  // The analytics identity takes the backend's player id: the social id stays on the device.
  AnalyticsEvent::Identify(Svc::Get<Cloud>().BackendPlayerId(), self->platform->UserName());

  Log::Info("VodiVizavi::HandleSocialAuthSuccess SyncDisplayName start");
  // The result is not examined: a name that could not be stored does not stop the linking.
  const Task<bool> synced = self->SyncDisplayName();
  co_await synced.Done();
  Log::Info("VodiVizavi::HandleSocialAuthSuccess SyncDisplayName done");

  const Task<bool> linkedTask = self->HasLinkedSocialAccount();
  co_await linkedTask.Done();
  const bool linked = linkedTask.IsCompletedSuccessfully() && linkedTask.Result();
  Log::Info(std::string("VodiVizavi::HandleSocialAuthSuccess hasLinked: ") + TrueFalse(linked));
  if (linked) co_return SigninResult::SignedIn;
  const Task<SigninResult> first = self->HandleFirstSocialAuth();
  co_await first.Done();
  co_return first.IsCompletedSuccessfully() ? first.Result() : SigninResult::DidNotSignIn;
}

Task<SigninResult> VodiVizavi::HandleFirstSocialAuth() { return RunHandleFirstSocialAuth(Svc::Share<VodiVizavi>()); }

Task<SigninResult> VodiVizavi::RunHandleFirstSocialAuth(std::shared_ptr<VodiVizavi> self) {
  Log::Info("VodiVizavi::HandleFirstSocialAuth");
  // The false asks for a link without forcing it, so an identity owned by another account comes
  // back as AlreadyLinked; ForceAccountLink passes true.
  const Task<AccountLinkResult> link = self->platform->LinkAccount(false);
  co_await link.Done();
  const AccountLinkResult linkResult = link.IsCompletedSuccessfully() ? link.Result() : AccountLinkResult{};
  Log::Info("VodiVizavi::HandleFirstSocialAuth result = " + std::string(ToString(linkResult.Code)));
  switch (linkResult.Code) {
    case AccountLinkResultCode::LinkSucceeded:
      Log::Info("VodiVizavi::HandleFirstSocialAuth LinkSucceeded");
      self->OnLinkSucceeded();
      co_return SigninResult::SignedIn;
    case AccountLinkResultCode::AlreadyLinked: {
      // linkResult lives in this coroutine's frame, so the reference given to the dialog stays
      // valid until the player has answered.
      const Task<AccountLinkChoice> choice = self->HandleAlreadyLinked(linkResult);
      co_await choice.Done();
      // This only translates the answer into a result; it starts neither a forced link nor a
      // recovery. A dialog task that failed counts as Cancel.
      switch (choice.IsCompletedSuccessfully() ? choice.Result() : AccountLinkChoice::Cancel) {
        case AccountLinkChoice::RecoverOldAccount: co_return SigninResult::AccountRecovered;
        case AccountLinkChoice::LinkToNewAccount: co_return SigninResult::AccountLinked;
        case AccountLinkChoice::Cancel: co_return SigninResult::DidNotSignIn;
      }
      co_return SigninResult::DidNotSignIn;
    }
    case AccountLinkResultCode::LinkFailed: break;
  }
  Log::Info("VodiVizavi::HandleFirstSocialAuth LinkFailed");
  co_return SigninResult::DidNotSignIn;
}

Task<AccountLinkChoice> VodiVizavi::HandleAlreadyLinked(const AccountLinkResult& linkResult) {
  Log::Info("VodiVizavi::HandleAlreadyLinked");
  if (Dialogs == nullptr) {
    Log::Error("VodiVizavi::HandleAlreadyLinked: no account-link dialog to ask with; the sign-in ends");
    return FromResult(AccountLinkChoice::Cancel);
  }
  return Dialogs->ShowAccountLinkDialog(linkResult);
}

void VodiVizavi::OnLinkSucceeded() {
  Log::Info("VodiVizavi::OnLinkSucceeded");
  // Set before the event goes out, so a listener that asks HasLinkedSocialAccount already gets
  // true.
  _socialAccountLinkedThisSession = true;
  OnSocialAccountLinked.Dispatch({});
}

Task<AccountLinkResult> VodiVizavi::ForceAccountLink() { return RunForceAccountLink(Svc::Share<VodiVizavi>()); }

Task<AccountLinkResult> VodiVizavi::RunForceAccountLink(std::shared_ptr<VodiVizavi> self) {
  const Task<AccountLinkResult> link = self->platform->LinkAccount(true);
  co_await link.Done();
  const AccountLinkResult result = link.IsCompletedSuccessfully() ? link.Result() : AccountLinkResult{};
  // Only a successful forced link sets the session flag and raises the event; other results go
  // back to the caller unchanged.
  if (result.Code == AccountLinkResultCode::LinkSucceeded) self->OnLinkSucceeded();
  co_return result;
}

Task<bool> VodiVizavi::HasLinkedSocialAccount() { return RunHasLinkedSocialAccount(Svc::Share<VodiVizavi>()); }

Task<bool> VodiVizavi::RunHasLinkedSocialAccount(std::shared_ptr<VodiVizavi> self) {
  // A link made in this session answers at once, without waiting for the profile.
  if (self->_socialAccountLinkedThisSession) co_return true;
  const Task<SvcStatus> user = Svc::Get<User>().Load();
  co_await user.Done();
  co_return self->platform->HasLinkedSocialAccount();
}

Task<bool> VodiVizavi::SyncDisplayName() { return RunSyncDisplayName(Svc::Share<VodiVizavi>()); }

Task<bool> VodiVizavi::RunSyncDisplayName(std::shared_ptr<VodiVizavi> self) {
  Log::Info("VodiVizavi::SyncDisplayName");
  const Task<SvcStatus> user = Svc::Get<User>().Load();
  co_await user.Done();
  if (!self->platform->Authed()) {
    Log::Error("Can't sync display name because localUser is not authed.");
    co_return false;
  }
  std::string name = self->platform->UserName();
  const auto& profile = Svc::Get<User>().Profile();
  // Copied before the later await, so the profile reference is not used after a suspension. A
  // missing profile reads as an empty name, from which a nonblank social name differs.
  const std::string current = profile ? profile->DisplayName : std::string();
  if (Blank(name)) {
    Log::Info("No display name found for user's Social account");
    name = NameGen::GenerateName();
  }
  if (name == current) {
    Log::Info("The backend display name already equals the social account's name; nothing to sync");
    co_return true;
  }
  Log::Info("Syncing display name. Was '" + current + "', will be '" + name + "'");
  const Task<bool> set = Svc::Get<User>().SetDisplayName(name);
  co_await set.Done();
  co_return set.IsCompletedSuccessfully() && set.Result();
}

bool VodiVizavi::SyncAccountData(const AccountLinkResult& linkResult) {
  if (!linkResult.ReadOnlyData) return false;
  RoundManager::StorePlayDateLocally();
  // The payload pointers may be null, so each is tested before use. A stored "83500" becomes 83
  // seconds, the remainder being dropped; with at most twelve digits the quotient stays below 10^9
  // and fits 32 bits. A missing key or unreadable number leaves the local best as it is.
  if (linkResult.LoginResult && linkResult.LoginResult->InfoResultPayload) {
    const auto& data = linkResult.LoginResult->InfoResultPayload->UserReadOnlyData;
    if (auto it = data.find(UserReadOnlyData::KEY_HIGHSCORE_MS); it != data.end())
      if (auto ms = ParseMilliseconds(it->second.Value))
        StatTracker::SetInt(StatTracker::BEST_TIME_SECONDS, static_cast<std::int32_t>(*ms / 1000));
  }
  return false;
}

void VodiVizavi::RecoverAccount(const AccountLinkResult& linkResult) {
  std::string customId;
  if (linkResult.LoginResult && linkResult.LoginResult->InfoResultPayload &&
      linkResult.LoginResult->InfoResultPayload->AccountInfo)
    customId = linkResult.LoginResult->InfoResultPayload->AccountInfo->CustomId;
  // Without an id there is no account to restart into, so this returns before any local data is
  // touched.
  if (customId.empty()) {
    Log::Warning("VodiVizavi: Unable to recover account");
    return;
  }
  // One restart per recovery: a second request would tear down the restart under way.
  if (_recovering) {
    Log::Warning("VodiVizavi: an account recovery is under way already; this one is dropped");
    return;
  }
  // The flag is not cleared again, so an instance performs one recovery at most.
  _recovering = true;
  RunRecoverAccount(linkResult, std::move(customId));
}

// Both arguments are copies because the caller's result may be gone after the yield. The local
// data and the user id must be in place before the scene loads, since the restart relies on them.
Task<void> VodiVizavi::RunRecoverAccount(AccountLinkResult linkResult, std::string customId) {
  SyncAccountData(linkResult);
  Svc::Get<Cloud>().SetUserId(customId);
  // The dialog that asked answers first; the scene change would take it away unanswered.
  co_await Yield();
  World::Current().Scenes().LoadScene(RESTART_SCENE);
}

}  // namespace hopscape
