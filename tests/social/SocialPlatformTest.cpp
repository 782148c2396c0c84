/*
 * Tests the platform adapters beneath the sign-in: which one the factory picks, when a profile
 * counts as linked, how auth codes are handed out, and what LinkAccount answers when another
 * account holds the identity. Adapters are built directly, the Play Games one over a fake client,
 * while the accounts live in the stage's fake backend. Linking works on the logged-in user, so
 * those tests load the User service first.
 */
#include <gtest/gtest.h>

#include "backend/User.h"
#include "platform/social/FakePlayGamesClient.h"
#include "social/CustomSocialPlatform.h"
#include "social/PlayGamesSocialPlatform.h"
#include "social/SocialPlatformFactory.h"
#include "social/SocialStage.h"

namespace hopscape {
namespace {

class SocialPlatformTest : public testing::SocialStage {
 protected:
  // The adapter owns the fake client. The raw pointer passed back is for reading what the adapter
  // did and is valid only while the adapter lives.
  std::shared_ptr<PlayGamesSocialPlatform> PlayGames(FakePlayGamesClient** client) {
    auto owned = std::make_unique<FakePlayGamesClient>();
    *client = owned.get();
    return std::make_shared<PlayGamesSocialPlatform>(std::move(owned));
  }
  void LoadUser() {
    Svc::Get<User>().Load();
    world.Drain();
  }
};

TEST_F(SocialPlatformTest, TheFactoryPicksTheGamesServiceOnlyOnAndroidWithItsClient) {
  EXPECT_EQ(SocialPlatformFactory::GetPlatform("Linux")->PlatformType(), 11);
  EXPECT_EQ(SocialPlatformFactory::GetPlatform("Android")->PlatformType(), 11);  // no client in this build
  // The hook is static and outlasts the test, so it is set back to null at the end; otherwise a
  // later test would still get the games service on Android.
  SocialPlatformFactory::PlayGamesClient = [] { return std::make_unique<FakePlayGamesClient>(); };
  EXPECT_EQ(SocialPlatformFactory::GetPlatform("Android")->PlatformType(), 4);
  EXPECT_EQ(SocialPlatformFactory::GetPlatform("Windows")->PlatformType(), 11);
  SocialPlatformFactory::PlayGamesClient = nullptr;
}

TEST_F(SocialPlatformTest, AProfileIsLinkedOnlyWithALinkOfTheAdaptersPlatform) {
  FakePlayGamesClient* client = nullptr;
  auto google = PlayGames(&client);
  auto custom = std::make_shared<CustomSocialPlatform>();
  LoadUser();
  EXPECT_FALSE(google->HasLinkedSocialAccount());
  EXPECT_FALSE(custom->HasLinkedSocialAccount());
  // The link is added on the backend after the profile was loaded, so the adapters can see it only
  // after ForceReload. A "device" link counts for the custom adapter alone.
  backend.FindAccount("custom-new")->Links["device"] = "d-1";
  Svc::Get<User>().ForceReload();
  world.Drain();
  EXPECT_FALSE(google->HasLinkedSocialAccount());
  EXPECT_TRUE(custom->HasLinkedSocialAccount());
}

TEST_F(SocialPlatformTest, TheGamesServiceIsConfiguredAndEachCallTakesAFreshCode) {
  FakePlayGamesClient* client = nullptr;
  auto google = PlayGames(&client);
  ASSERT_EQ(client->Configured.size(), 1u);
  EXPECT_EQ(client->Configured[0].OAuthScope, "profile");
  EXPECT_TRUE(client->Configured[0].RequestServerAuthCode);
  EXPECT_FALSE(client->Configured[0].ForceRefreshToken);
  EXPECT_TRUE(client->DebugLog);

  auto auth = google->HardAuth();
  world.Drain();
  ASSERT_TRUE(auth.Result());
  // The sign-in has already brought a code, so this call completes without a drain. That code is
  // spent by it, and the second call has to ask the client, which makes the one request counted
  // below.
  auto first = google->GetAuthCode();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), "code-1");
  auto second = google->GetAuthCode();
  world.Drain();
  EXPECT_EQ(second.Result(), "code-2");
  EXPECT_EQ(client->CodeRequests, 1);
}

TEST_F(SocialPlatformTest, AGoogleIdentityOfAnotherAccountIsAlreadyLinkedAndAForcedLinkMovesIt) {
  auto& old = backend.AddAccount("custom-old", "p-old");
  old.ReadOnlyData = {{"Level", "5"}, {"LastHighScoreMS", "42000"}};
  old.Links["social:Google"] = "g-1234";
  FakePlayGamesClient* client = nullptr;
  auto google = PlayGames(&client);
  LoadUser();
  auto auth = google->HardAuth();
  world.Drain();
  ASSERT_TRUE(auth.Result());

  // Without force the claim is only reported, together with the holder's login and data: 42000 ms
  // reads as 42 seconds. With force the identity moves to the logged-in account, custom-new.
  auto claimed = google->LinkAccount(false);
  world.Drain();
  ASSERT_EQ(claimed.Result().Code, AccountLinkResultCode::AlreadyLinked);
  EXPECT_EQ(claimed.Result().LoginResult->PlayerId, "p-old");
  EXPECT_EQ(claimed.Result().LoginResult->InfoResultPayload->AccountInfo->CustomId, "custom-old");
  EXPECT_EQ(claimed.Result().ReadOnlyData->Level, 5);
  EXPECT_EQ(claimed.Result().ReadOnlyData->HighScoreSeconds, 42);

  auto forced = google->LinkAccount(true);
  world.Drain();
  EXPECT_EQ(forced.Result().Code, AccountLinkResultCode::LinkSucceeded);
  EXPECT_EQ(backend.FindLinked("social:Google", "g-1234")->CustomId, "custom-new");
}

TEST_F(SocialPlatformTest, OnlyTheAlreadyClaimedCodesLookForTheOtherAccount) {
  for (int code : {1012, 1118, 1184, 1238, 1001, 1500}) {
    backend.Calls.clear();
    auto custom = std::make_shared<CustomSocialPlatform>();
    social.SignedIn = true;
    LoadUser();
    OldAccountHoldingTheIdentity({});
    // The refusal is scripted, so the error code alone decides the outcome: another account holds
    // the identity in every pass, yet 1001 and 1500 must end as LinkFailed.
    backend.FailNext("LinkDevice", {409, code, "Refused", ""});
    auto link = custom->LinkAccount(false);
    world.Drain();
    const bool claimed = AbstractSocialPlatform::IsAlreadyClaimed({409, code, "", ""});
    EXPECT_EQ(link.Result().Code, claimed ? AccountLinkResultCode::AlreadyLinked : AccountLinkResultCode::LinkFailed)
        << code;
    // Pins IsAlreadyClaimed itself to the codes, since the expectation above is computed from it
    // and would follow a wrong answer.
    EXPECT_EQ(claimed, code != 1001 && code != 1500);
  }
}

}  // namespace
}  // namespace hopscape
