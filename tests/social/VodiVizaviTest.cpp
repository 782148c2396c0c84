/*
 * Tests the social sign-in as a whole: the silent attempt on load, the button, linking to the
 * profile, the dialog when another account holds the identity, and recovering or keeping an
 * account. SignIn() runs the button's path to its end against the fakes, and the tests then
 * compare its result with the stored settings, the backend's links and the dialogs shown. Services
 * are shared through Svc, so a second run of the game is played by shutting them down while the
 * settings stay.
 */
#include "social/VodiVizavi.h"

#include <gtest/gtest.h>

#include <regex>

#include "backend/User.h"
#include "progression/StatTracker.h"
#include "round/RoundManager.h"
#include "social/AbstractSocialPlatform.h"
#include "social/SocialStage.h"
#include "support/LogCapture.h"

namespace hopscape {
namespace {

using VodiVizaviTest = testing::SocialStage;

TEST_F(VodiVizaviTest, AFirstRunTriesNoSilentSignInAndASuccessMakesTheNextOneSilent) {
  testing::LogCapture log;
  auto load = Svc::Get<VodiVizavi>().Load();
  world.Drain();
  EXPECT_EQ(load.Result(), SvcStatus::LoadSuccess);
  // Fresh settings hold no earlier success, so loading must not call the platform at all. The
  // sign-in below stores the flag that lets the next load try silently.
  EXPECT_EQ(social.AuthenticateCalls, 0);
  EXPECT_TRUE(log.Contains("VodiVizavi::Startup SoftAuth authed = False"));

  EXPECT_EQ(SignIn(), SigninResult::SignedIn);
  EXPECT_EQ(Settings::Store().GetInt(AbstractSocialPlatform::PREF_HAS_AUTHED_BEFORE), 1);

  // The next run: a new service, the platform not signed in yet.
  Svc::ShutdownAllServices();
  // The fake would otherwise still be signed in from the first run. Its call count carries over,
  // so 2 means one call for the button and one for the silent attempt.
  social.SignedIn = false;
  Svc::Get<VodiVizavi>().Load();
  world.Drain();
  EXPECT_EQ(social.AuthenticateCalls, 2);
  EXPECT_TRUE(log.Contains("VodiVizavi::Startup SoftAuth authed = True"));
}

TEST_F(VodiVizaviTest, ARefusedSignInShowsTheErrorAndIsNotTriedAgain) {
  social.AnswerSignIn = false;
  Settings::Store().SetString(VodiVizavi::PREF_SUPPORT_EMAIL, "help@hopscape.example");
  EXPECT_EQ(SignIn(), SigninResult::DidNotSignIn);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("please email support at help@hopscape.example"), std::string::npos);

  // The refusal is remembered: this task is complete at once, without a drain, and three attempts
  // in all leave the platform called once.
  auto again = Svc::Get<VodiVizavi>().Platform()->HardAuth();
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.Result());
  EXPECT_EQ(SignIn(), SigninResult::DidNotSignIn);
  EXPECT_EQ(social.AuthenticateCalls, 1);
  // The flag stays unset after a refusal, so the next start won't try a silent sign-in either.
  EXPECT_EQ(Settings::Store().GetInt(AbstractSocialPlatform::PREF_HAS_AUTHED_BEFORE), 0);
}

TEST_F(VodiVizaviTest, OverlappingSignInsShareOneAttempt) {
  // Holding the answer keeps the first attempt open while the second arrives. Finish then answers
  // the single call, and both tasks get its result.
  social.HoldAnswers = true;
  auto first = Svc::Get<VodiVizavi>().Platform()->HardAuth();
  auto second = Svc::Get<VodiVizavi>().Platform()->HardAuth();
  social.Finish();
  world.Drain();
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(social.AuthenticateCalls, 1);
}

TEST_F(VodiVizaviTest, TheSilentSignInAndAButtonAtOnceAskThePlayerOnce) {
  // With this flag Load begins a silent sign-in of its own. Nothing is drained before SignIn(), so
  // the button comes while that attempt is still open. The identity belongs to another account,
  // and the one dialog, answered with the default Cancel, must serve both.
  Settings::Store().SetInt(AbstractSocialPlatform::PREF_HAS_AUTHED_BEFORE, 1);
  OldAccountHoldingTheIdentity({{"Level", "7"}});
  Svc::Get<VodiVizavi>().Load();
  EXPECT_EQ(SignIn(), SigninResult::DidNotSignIn);
  EXPECT_EQ(social.AuthenticateCalls, 1);
  EXPECT_EQ(dialogs.Shown.size(), 1u);
}

// One situation of the sign-in and how it must end. The fields up to choice set the scene and the
// later ones are checked afterwards. A null failLinkWith scripts no failure, and an empty
// holderAfter means that no account holds the identity.
struct LinkCase {
  const char* name;
  bool linkedBefore;             // the profile already lists the device identity
  bool ownedElsewhere;           // another account holds it
  const char* failLinkWith;      // the link call fails with this error name (code 1500)
  bool failSecondLogin;          // the login into the other account fails
  AccountLinkChoice choice;
  SigninResult expected;
  const char* holderAfter;       // custom id of the account holding the identity afterwards
  int linkedEvents;
  bool dialogShown;
};

class VodiVizaviLinkTest : public testing::SocialStage, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(VodiVizaviLinkTest, TheSignInEndsAsTheSituationSays) {
  const LinkCase& c = GetParam();
  // All of the scene is set before SignIn(), as the services read the profile and meet the
  // scripted failures during it.
  if (c.linkedBefore) backend.FindAccount("custom-new")->Links["device"] = social.UserId;
  if (c.ownedElsewhere) OldAccountHoldingTheIdentity({{"Level", "7"}, {"LastHighScoreMS", "83999"}});
  if (c.failLinkWith) backend.FailNext("LinkDevice", {500, 1500, c.failLinkWith, "the store failed"});
  // This login reads the other account's data for the dialog. When it fails there is nothing to
  // offer, so the sign-in ends without a dialog, whatever choice the row holds.
  if (c.failSecondLogin) backend.FailNext("LoginWithDevice", {500, 1500, "InternalError", "the store failed"});
  dialogs.Choice = c.choice;
  int linkedEvents = 0;
  // Declared after the counter it points to, so it is destroyed first and the listener never
  // outlives the counter.
  Subscription linked(Svc::Get<VodiVizavi>().OnSocialAccountLinked,
                      Listener<SocialAccountLinked>::Fn(&linkedEvents, [](void* n, const SocialAccountLinked&) {
                        ++*static_cast<int*>(n);
                      }));

  EXPECT_EQ(SignIn(), c.expected);
  EXPECT_EQ(linkedEvents, c.linkedEvents);
  EXPECT_EQ(dialogs.Shown.size(), c.dialogShown ? 1u : 0u);
  const auto* holder = backend.FindLinked("device", social.UserId);
  EXPECT_EQ(holder ? holder->CustomId : "", c.holderAfter);
  auto hasLinked = Svc::Get<VodiVizavi>().HasLinkedSocialAccount();
  world.Drain();
  // The profile counts as linked if it was before or if this sign-in linked it. After
  // ClaimedThenRecover neither is true, so the answer is false although custom-old holds the
  // identity.
  EXPECT_EQ(hasLinked.Result(), c.linkedBefore || c.linkedEvents > 0);
}

// The last argument names each test after its row, so the names must be unique and use only
// characters that GoogleTest accepts. In ClaimedThenKeepThisAccount, custom-old holds the
// identity, the dialog opens once, the forced link moves it to custom-new, and one linked event is
// raised.
INSTANTIATE_TEST_SUITE_P(
    Situations, VodiVizaviLinkTest,
    ::testing::Values(
        LinkCase{"AlreadyLinked", true, false, nullptr, false, AccountLinkChoice::Cancel, SigninResult::SignedIn,
                 "custom-new", 0, false},
        LinkCase{"LinkSucceeds", false, false, nullptr, false, AccountLinkChoice::Cancel, SigninResult::SignedIn,
                 "custom-new", 1, false},
        LinkCase{"LinkFails", false, false, "InternalError", false, AccountLinkChoice::Cancel,
                 SigninResult::DidNotSignIn, "", 0, false},
        LinkCase{"ClaimedThenCancel", false, true, nullptr, false, AccountLinkChoice::Cancel,
                 SigninResult::DidNotSignIn, "custom-old", 0, true},
        LinkCase{"ClaimedThenKeepThisAccount", false, true, nullptr, false, AccountLinkChoice::LinkToNewAccount,
                 SigninResult::AccountLinked, "custom-new", 1, true},
        LinkCase{"ClaimedThenRecover", false, true, nullptr, false, AccountLinkChoice::RecoverOldAccount,
                 SigninResult::AccountRecovered, "custom-old", 0, true},
        LinkCase{"ClaimedButTheOtherAccountCannotBeRead", false, true, nullptr, true,
                 AccountLinkChoice::RecoverOldAccount, SigninResult::DidNotSignIn, "custom-old", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VodiVizaviTest, TheLinkDialogGetsTheOldAccountAndRecoveryKeepsItsRecordLocally) {
  OldAccountHoldingTheIdentity({{"Level", "7"}, {"LastHighScoreMS", "83999"}});
  dialogs.Choice = AccountLinkChoice::RecoverOldAccount;
  Scene* restarted = nullptr;
  // Stands in for the real restart scene and records that it was loaded, which needs the step
  // after the sign-in.
  SceneManager::Register(VodiVizavi::RESTART_SCENE, [&restarted](Scene& scene) { restarted = &scene; });
  EXPECT_EQ(SignIn(), SigninResult::AccountRecovered);
  world.Step();

  ASSERT_EQ(dialogs.Shown.size(), 1u);
  const AccountLinkResult& shown = dialogs.Shown[0];
  EXPECT_EQ(shown.Code, AccountLinkResultCode::AlreadyLinked);
  EXPECT_EQ(shown.LoginResult->PlayerId, "p-old");
  EXPECT_EQ(shown.ReadOnlyData->Level, 7);
  // 83999 ms is cut down to whole seconds, not rounded to 84; the same 83 becomes the local best
  // below.
  EXPECT_EQ(shown.ReadOnlyData->HighScoreSeconds, 83);
  // The other account was read on a client of its own: this one stays logged into the new one.
  EXPECT_EQ(backend.Current()->CustomId, "custom-new");

  EXPECT_EQ(Settings::Store().GetString(Cloud::PREF_USER_ID), "custom-old");
  EXPECT_EQ(StatTracker::GetInt(StatTracker::BEST_TIME_SECONDS, 0), 83);
  // The recovered player has played before, so the local state must no longer say first time.
  EXPECT_FALSE(RoundManager::IsFirstTimePlaying());
  EXPECT_NE(restarted, nullptr);
}

TEST_F(VodiVizaviTest, RecoveryWithoutACustomIdChangesNothing) {
  testing::LogCapture log;
  AccountLinkResult result;
  result.Code = AccountLinkResultCode::AlreadyLinked;
  // The payload is present but has no account info, so there is no custom id to switch to. The
  // stored id must then stay as it was instead of being overwritten with a blank.
  result.LoginResult = LoginResult{"p-old", false, PlayerCombinedInfo{}};
  result.ReadOnlyData = UserReadOnlyData();
  Svc::Get<VodiVizavi>().RecoverAccount(result);
  world.Drain();
  world.Step();
  EXPECT_EQ(Settings::Store().GetString(Cloud::PREF_USER_ID), "custom-new");
  EXPECT_TRUE(RoundManager::IsFirstTimePlaying());
  EXPECT_TRUE(log.Contains("VodiVizavi: Unable to recover account"));
}

TEST_F(VodiVizaviTest, ASecondRecoveryWhileOneIsUnderWayIsDropped) {
  int restarts = 0;
  SceneManager::Register(VodiVizavi::RESTART_SCENE, [&restarts](Scene&) { ++restarts; });
  AccountLinkResult result;
  result.Code = AccountLinkResultCode::AlreadyLinked;
  result.LoginResult = LoginResult{"p-old", false, PlayerCombinedInfo{}};
  result.LoginResult->InfoResultPayload->AccountInfo = UserAccountInfo{"p-old", "custom-old", ""};
  // The copy differs only in its custom id, so the id stored at the end tells which of the two
  // recoveries took effect.
  AccountLinkResult other = result;
  other.LoginResult->InfoResultPayload->AccountInfo->CustomId = "custom-other";
  Svc::Get<VodiVizavi>().RecoverAccount(result);
  Svc::Get<VodiVizavi>().RecoverAccount(other);
  world.Drain();
  // Several frames pass so that a second restart, had one been queued, would be counted.
  world.Frames(3);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(Settings::Store().GetString(Cloud::PREF_USER_ID), "custom-old");
}

TEST_F(VodiVizaviTest, AnOldAccountWithoutLevelOrBestScoreReadsAsLevelOneAndZero) {
  // Empty data must read as level 1 and a best of 0, so the dialog has values to show. The default
  // Cancel then ends the sign-in.
  OldAccountHoldingTheIdentity({});
  EXPECT_EQ(SignIn(), SigninResult::DidNotSignIn);
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(dialogs.Shown[0].ReadOnlyData->Level, 1);
  EXPECT_EQ(dialogs.Shown[0].ReadOnlyData->HighScoreSeconds, 0);
}

TEST_F(VodiVizaviTest, TheSocialNameGoesToTheProfileAndABlankOneIsGenerated) {
  social.UserName = "Lunar Billy";
  EXPECT_EQ(SignIn(), SigninResult::SignedIn);
  EXPECT_EQ(backend.FindAccount("custom-new")->DisplayName, "Lunar Billy");

  // regex_match must fit the whole name: one of the listed bases, then " #" and three digits. Text
  // left over at either end fails.
  const std::regex generated(R"((unnamed doge|anonymous doge|some doge|doge w/ no name|doge who\?|ghost doge|)"
                             R"(secret doge|ninja doge|doge incognito|shy doge|cheeky doge|doge the nameless|a doge))"
                             R"( #\d\d\d)");
  social.UserName = "   ";
  // Called directly, because the sign-in above has already run with the earlier name.
  auto sync = Svc::Get<VodiVizavi>().SyncDisplayName();
  world.Drain();
  EXPECT_TRUE(sync.Result());
  EXPECT_TRUE(std::regex_match(backend.FindAccount("custom-new")->DisplayName, generated))
      << backend.FindAccount("custom-new")->DisplayName;
}

TEST_F(VodiVizaviTest, NoSocialOrDeviceIdReachesTheLogOrAnalytics) {
  testing::LogCapture log;
  OldAccountHoldingTheIdentity({{"Level", "3"}});
  // This choice leads through the claim, the read of the other account and the forced link, so
  // both ids are in use while the log is captured.
  dialogs.Choice = AccountLinkChoice::LinkToNewAccount;
  EXPECT_EQ(SignIn(), SigninResult::AccountLinked);
  // An empty log would let the loop below pass without checking a single message.
  ASSERT_FALSE(log.Entries().empty());
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.Message.find(social.UserId), std::string::npos) << entry.Message;
    EXPECT_EQ(entry.Message.find("custom-old"), std::string::npos) << entry.Message;
  }
  // The profile and the event properties are searched as dumped text, so an id is found under any
  // key.
  EXPECT_EQ(sink.Profile.dump().find(social.UserId), std::string::npos);
  for (const auto& event : sink.Events) EXPECT_EQ(event.Properties.dump().find(social.UserId), std::string::npos);
}

}  // namespace
}  // namespace hopscape
