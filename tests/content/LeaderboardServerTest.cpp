// End to end: the leaderboard screen against the real hopscape-server with 250 players who have
// each ended a signed round, scrolled through to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "backend/Cloud.h"
#include "backend/RoundSignature.h"
#include "content/GameContent.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reachability.h"
#include "platform/engine/SettingsStore.h"
#include "platform/render/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/LocalBackendServer.h"
#include "support/TestWorld.h"
#include "ui/EndlessScroll.h"
#include "ui/FixedRowList.h"
#include "ui/LeaderboardController.h"
#include "ui/ScoreLine.h"

namespace hopscape {
namespace {

using testing::LocalBackendServer;

// Two full pages of 100 and a short one of 50, so the scroll passes both page borders and ends on
// a partial page.
constexpr int PLAYERS = 250;

class LeaderboardServerTest : public testing::WorldTest {
 protected:
  // Both Install calls hand back what was there before, kept for the destructor to restore.
  // Installing a null backend removes the current one, so no client from an earlier test stays in
  // use.
  LeaderboardServerTest()
      : previousReachability(Reachability::Install(std::make_unique<FakeReachability>(true))),
        previousBackend(Backend::Install(nullptr)) {
    Screen::SetSize(1920, 1080);
    Settings::Install(std::make_unique<MemorySettingsStore>());
    AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>());
    content::RegisterGameContent();
  }
  ~LeaderboardServerTest() override {
    AnalyticsSinks::RemoveAll();
    Backend::Install(std::move(previousBackend));
    Reachability::Install(std::move(previousReachability));
  }

  // Runs one call of `client` to its answer on the main thread.
  template <class T, class Call>
  std::optional<T> Answer(HttpBackendClient& client, Call call) {
    // The callbacks write to this local by reference, so they must have run before the function
    // returns. It stays empty on an error, which is also recorded as a test failure.
    std::optional<T> result;
    call([&](const T& r) { result = r; },
         [](const BackendError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
    // Waiting comes first, so that the answer has arrived and is queued when Drain runs its
    // callback on this thread.
    client.WaitUntilIdle();
    world.Drain();
    return result;
  }
  // A player who logs in, takes a name and ends one signed round of `scoreMS`.
  bool Score(int index, std::int32_t scoreMS) {
    HttpBackendOptions options;
    options.BaseUrl = server.Url();
    // A client per call, so each player logs in with a session of their own.
    HttpBackendClient client(std::move(options));
    // The large base keeps the last group at twelve digits for every index: player 7 ends in
    // 100000000007.
    const std::string id = "0f0e0d0c-0b0a-4909-8807-" + std::to_string(100000000000LL + index);
    if (!Answer<LoginResult>(client, [&](auto ok, auto fail) { client.LoginWithCustomId({id, true, std::nullopt}, ok, fail); }))
      return false;
    // The result is not needed here; Answer already reports a failed rename.
    Answer<UpdateDisplayNameResult>(client, [&](auto ok, auto fail) {
      client.UpdateDisplayName({"Goat " + std::to_string(index)}, ok, fail);
    });
    const auto start = Answer<ExecuteScriptResult>(
        client, [&](auto ok, auto fail) { client.ExecuteScript({"StartRound", nullptr, true, "Live"}, ok, fail); });
    if (!start) return false;
    const std::string roundId = start->FunctionResult.value("RoundId", "");
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Rounds down to midnight UTC: 1700000000 % 86400 is 80000, which gives 1699920000.
    const auto day = static_cast<std::int32_t>(now - now % 86400);
    // The signature is computed from the same round id, score and day as the fields beside it, so
    // a change to one of these has to be made in both places.
    const nlohmann::json end = {
        {"RoundId", roundId},        {"ClientScoreMS", scoreMS},    {"ClientTimeZone", 0},
        {"Device", index % 2},       {"DailyChallenges", nlohmann::json::array()}, {"DailyChallengeEpoch", day},
        {"Signature", RoundSignature::Generate({LocalBackendServer::SALT, roundId, 0, scoreMS, false, day, {}})}};
    const auto ended = Answer<ExecuteScriptResult>(
        client, [&](auto ok, auto fail) { client.ExecuteScript({"EndRound", end, true, "Live"}, ok, fail); });
    // A script can fail inside a call that was itself answered, so its error is checked apart from
    // the empty result of a failed call.
    if (ended && ended->Error) ADD_FAILURE() << ended->Error->Error;
    return ended && !ended->Error;
  }
  // Frames (and real time for the answers to cross threads) until `done`, at most 20 s.
  template <class F>
  bool Until(F done) {
    // A steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition met by the very last frame still counts.
    return done();
  }

  // The 250 players all come from this one address here, not from 250 devices.
  LocalBackendServer server{{"RoundWallClockCheck=off", "AddressRequestsPerSecond=100000", "AddressBurst=100000"}};
  // Declared after the server, so these members are destroyed before it is.
  std::unique_ptr<IReachability> previousReachability;
  std::unique_ptr<IBackendClient> previousBackend;
};

TEST_F(LeaderboardServerTest, TheScreenScrollsThroughEveryScoredPlayerInOrderAndSaysThatsAll) {
  ASSERT_GT(server.Port(), 0);
  // Scores drop by 700 ms from 300000 to 125700, so no two players tie and player i must hold rank
  // i + 1.
  for (int i = 0; i < PLAYERS; ++i) ASSERT_TRUE(Score(i, 300000 - i * 700)) << "player " << i;

  // Both settings have to be stored before the scene loads, as they tell it which server to ask
  // and who is looking.
  Settings::Store().SetString(HttpBackendClient::URL_KEY, server.Url());
  Settings::Store().SetString(Cloud::PREF_USER_ID, "0f0e0d0c-0b0a-4909-8807-0000000viewer");
  world.Scenes().LoadScene("Leaderboard");
  world.Frames(2);
  auto* controller = Object::FindObjectsOfType<LeaderboardController>().at(0);
  ASSERT_TRUE(Until([&] { return controller->ScoreCount() == 100; }));
  EndlessScroll& list = *controller->EndlessScroll;
  ASSERT_TRUE(Until([&] {
    // Repeated on each poll, because a new page lengthens the list and the old position is then no
    // longer its end.
    list.ScrollRect->SetVerticalNormalizedPosition(0);
    return list.LoadingText->GetText() == "That's all!";
  }));
  EXPECT_EQ(controller->ScoreCount(), PLAYERS);
  const FixedRowList& rows = *controller->Rows;
  ASSERT_EQ(rows.RowCount(), static_cast<std::size_t>(PLAYERS));
  for (int i = 0; i < PLAYERS; ++i) {
    const ScoreLine& line = *rows.Row(static_cast<std::size_t>(i))->GetComponent<ScoreLine>();
    ASSERT_EQ(line.RankText->GetText(), std::to_string(i + 1));
    ASSERT_EQ(line.UsernameText->GetText(), "Goat " + std::to_string(i));
    // Integer division drops the rest, as the screen does: player 1 has 299300 ms and shows 299.
    ASSERT_EQ(line.ScoreText->GetText(), std::to_string((300000 - i * 700) / 1000));
    ASSERT_FALSE(line.TimestampText->GetText().empty()) << "the server dates every season score";
  }
  // The viewer's id is not among the scored players' ids, so there is no rank to show.
  EXPECT_EQ(controller->PersonalScore->GetText(), LeaderboardController::NOT_RANKED);
}

}  // namespace
}  // namespace hopscape
