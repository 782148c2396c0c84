// The game-over screen of a saved round on the real stage: the level and the XP bar filling from
// the XP before the round to the XP after it, with a line and a sound for a level reached.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/Cloud.h"
#include "backend/CloudRoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/FakeBackendClient.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ChallengeTitleData.h"
#include "support/MainStage.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/SimpleProgressBar.h"
#include "ui/XpProgressBar.h"

namespace hopscape {
namespace {

// Levels 1..4 at 0, 100, 200, 300 XP; the server takes a round from 150 XP (level 2) to `CurrentXp`.
// The stage of MainStageTest, online with an in-memory backend.
class GameOverXpTest : public testing::MainStageTest {
 protected:
  GameOverXpTest()
      : backend(*new FakeBackendClient()),
        previousBackend(Backend::Install(std::unique_ptr<IBackendClient>(&backend))),
        offline(Reachability::Install(std::make_unique<FakeReachability>(true))) {
    backend.TitleData = {
        {"LevelProgression",
         R"({"1": {"Level": 1, "XP": 0}, "2": {"Level": 2, "XP": 100}, "3": {"Level": 3, "XP": 200}, "4": {"Level": 4, "XP": 300}})"},
        {"CurrentSeason", "Spring"},
        {"ShopCategories", "[]"},
        {"DailyChallenges", testing::ChallengeDefinitions(7).dump()},
        {"DailyChallengeRewards", R"({"1": 20, "2": 40, "3": 80, "Bonus": 100})"}};
    Settings::Store().SetString(CloudRoundManager::SALT_KEY, "nineteen-char-salt!");
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "p-1").ReadOnlyData = {{"Level", "2"}, {"XP", "150"}};
    backend.Scripts["StartRound"] = [](const auto&, const nlohmann::json&) {
      return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"StartRound", {{"RoundId", "round-1"}}, std::nullopt});
    };
    backend.Scripts["EndRound"] = [this](const auto&, const nlohmann::json&) {
      if (!EndAnswers)
        return BackendOutcome<ExecuteScriptResult>(
            BackendError{.HttpStatus = 503, .Code = 1123, .Name = "ServiceUnavailable", .Message = "down"});
      const nlohmann::json results = {{"XpAwardScore", CurrentXp - 150}, {"XpAwardDaily", 0}, {"XpAwardHighScore", 0},
                                      {"XpAwardDailyChallenges", nlohmann::json::array()}, {"XpAwardTotal", CurrentXp - 150},
                                      {"PreviousLevel", 2}, {"CurrentLevel", CurrentXp >= 200 ? 3 : 2}, {"PreviousXp", 150},
                                      {"CurrentXp", CurrentXp}, {"Rewards", nlohmann::json::array()}};
      return BackendOutcome<ExecuteScriptResult>(ExecuteScriptResult{"EndRound", results, std::nullopt});
    };
    LoadStage();
  }
  ~GameOverXpTest() override {
    Reachability::Install(std::move(offline));
    Backend::Install(std::move(previousBackend));
  }

  /// Plays a round, lets the goat die, and steps until the game-over screen has its upload's row.
  GameOverDialog* PlayToGameOver() {
    EXPECT_TRUE(PlayRound());
    world.Play(3, 1.0 / 60);
    Die();
    EXPECT_TRUE(StepUntil([] {
      if (auto* best = Find<HighScoreDialog>()) best->CloseHighScorePanel();
      GameOverDialog* over = Find<GameOverDialog>();
      return over != nullptr && !over->SavingRow->ActiveSelf();
    }));
    return Find<GameOverDialog>();
  }
  static float Fill(const GameOverDialog& over) { return over.XpBar->ProgressBar->Fill->FillAmount(); }

  FakeBackendClient& backend;
  std::unique_ptr<IBackendClient> previousBackend;
  std::unique_ptr<IReachability> offline;
  int CurrentXp = 250;
  bool EndAnswers = true;
};

TEST_F(GameOverXpTest, ASavedRoundFillsTheBarFromTheOldXpToTheNewAndAnnouncesTheLevel) {
  GameOverDialog* over = PlayToGameOver();
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(over->RewardRow->ActiveSelf());
  ASSERT_TRUE(over->XpRow->ActiveSelf());
  EXPECT_EQ(over->LevelText->GetText(), "Level 2");
  EXPECT_EQ(over->XpAwardText->GetText(), "+100 XP");
  EXPECT_FALSE(over->LevelUpLine->GetGameObject().ActiveSelf());
  EXPECT_NEAR(Fill(*over), 0.5f, 0.05f);  // 150 of level 2's 100..200
  EXPECT_TRUE(over->XpBar->IncreaseSound->IsPlaying());

  std::vector<float> fills;
  ASSERT_TRUE(StepUntil([&] {
    fills.push_back(Fill(*over));
    return over->XpBar->XpToAdd() == 0;
  }));
  EXPECT_EQ(over->XpBar->CurrentXp(), 250);
  EXPECT_FLOAT_EQ(Fill(*over), 0.5f);  // half of level 3
  EXPECT_EQ(over->LevelText->GetText(), "Level 3");
  EXPECT_TRUE(over->LevelUpLine->GetGameObject().ActiveSelf());
  EXPECT_EQ(over->LevelUpLine->GetText(), "Level up! You reached level 3.");
  EXPECT_TRUE(over->LevelUpAudio->IsPlaying());
  // Up to the threshold, then again from empty: the fill drops exactly once.
  int drops = 0;
  for (std::size_t k = 1; k < fills.size(); ++k) drops += fills[k] < fills[k - 1] ? 1 : 0;
  EXPECT_EQ(drops, 1);
}

TEST_F(GameOverXpTest, AFailedUploadShowsNoXp) {
  EndAnswers = false;
  GameOverDialog* over = PlayToGameOver();
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->ErrorRow->ActiveSelf());
  EXPECT_FALSE(over->XpRow->ActiveSelf());
  EndAnswers = true;
  over->RetrySaveRound();
  ASSERT_TRUE(StepUntil([&] { return over->RewardRow->ActiveSelf(); }));
  EXPECT_TRUE(over->XpRow->ActiveSelf());
}

}  // namespace
}  // namespace hopscape
