/*
 * Runs the menu and its neighbouring scenes against a staged backend and checks where handlers,
 * keys and score boards lead. A test loads a scene or starts the game, lets it settle, acts
 * through the controller, a button or the shared input, and then reads the active scene or the
 * shown texts. Boards and failures have to be set on the backend before the menu loads. For the
 * order of events, a recording analytics sink carries out pending scene loads whenever an event
 * arrives, so a handler that acts before it reports gives itself away.
 */
#include "content/MenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "content/GameContent.h"
#include "content/GameStart.h"
#include "core/Svc.h"
#include "platform/analytics/IAnalyticsSink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/BackendStage.h"
#include "ui/DynamicText.h"
#include "ui/HighScoreCard.h"
#include "ui/HighscoresDisplayController.h"
#include "ui/ISettingsPanel.h"
#include "ui/MenuController.h"

namespace hopscape {
namespace {

class MenuSceneTest : public testing::BackendStage {
 protected:
  // The stored user id and the backend's account are both 'device-1', so the player the menu
  // starts with has an account there. Content is registered here because the tests load scenes by
  // name.
  MenuSceneTest() {
    Screen::SetSize(1920, 1080);
    content::RegisterGameContent();
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    backend.AddAccount("device-1", "me");
  }
  // Frames run on both sides of the drain: the first three let a requested load start its work,
  // and the last two let whatever the drain finished reach the screen.
  void Settle() {
    world.Frames(3);
    world.Drain();
    world.Frames(2);
  }
  // Guards against there being no active scene, so that a comparison fails instead of a null
  // pointer being followed.
  std::string Active() { return world.Scenes().GetActiveScene() ? world.Scenes().GetActiveScene()->Name() : ""; }
  template <class T>
  T& Find() {
    // The reference is to the found object itself, so it outlives the temporary list. It must not
    // be kept across a scene load that destroys the object.
    return *Object::FindObjectsOfType<T>().at(0);
  }
};

TEST_F(MenuSceneTest, StartUpEndsOnTheMenu) {
  ASSERT_TRUE(content::StartGame(""));
  Settle();
  EXPECT_EQ(Active(), "Menu");
  EXPECT_NE(GameObject::Find("AudioManager"), nullptr) << "the persistent scene came first";
}

// Notes, at each analytics event, whether the handler had already acted: a load asked for before
// the event would be carried out by running the pending scene operations here.
class OrderSink final : public IAnalyticsSink {
 public:
  explicit OrderSink(World& world) : _world(world) {}
  // A good PlayNow gives "MenuUI_PlayNowClick in Menu". Had the load been requested first, it
  // would run here and the entry would end "in Main".
  void Track(std::string_view name, const nlohmann::ordered_json&) override {
    _world.Scenes().RunPendingOperations();
    Heard.push_back(std::string(name) + " in " + _world.Scenes().GetActiveScene()->Name());
  }
  std::vector<std::string> Heard;

 private:
  World& _world;
};

// Stores, at each Pause, how many events the sink had heard by then: 1 after one click means the
// event came first, 0 would mean the panel opened first. Sink is not owned and must be set before
// Pause can be called.
class FakePanel final : public Component, public ISettingsPanel {
 public:
  void Pause() override { EventsBefore.push_back(Sink->Heard.size()); }
  const OrderSink* Sink = nullptr;
  std::vector<std::size_t> EventsBefore;
};

TEST_F(MenuSceneTest, EachHandlerSendsItsEventBeforeItActs) {
  struct Case {
    void (MenuController::*Handler)();
    const char* Event;
    const char* Scene;
  };
  const Case cases[] = {
      {&MenuController::PlayNow, "MenuUI_PlayNowClick", "Main"},
      {&MenuController::ViewLeaderboard, "MenuUI_ViewLoaderboardClick", "Leaderboard"},
      {&MenuController::ViewShop, "MenuUI_HopShopClick", "Shop"},
  };
  auto& sink = static_cast<OrderSink&>(AnalyticsSinks::Install(std::make_unique<OrderSink>(world.Engine())));
  for (const Case& c : cases) {
    world.Scenes().LoadScene("Menu");
    Settle();
    // Drops what loading the menu itself may have reported, so the comparison below sees the
    // handler's event alone.
    sink.Heard.clear();
    (Find<MenuController>().*c.Handler)();
    Settle();
    EXPECT_EQ(sink.Heard, (std::vector<std::string>{std::string(c.Event) + " in Menu"}));
    EXPECT_EQ(Active(), c.Scene);
  }
  // A settings panel in the persistent scene gets its button on the menu.
  GameObject& pause = GameObject::Create("PauseMenu");
  // Without this mark the panel would go away with the old scene when the menu is loaded again
  // below.
  world.Scenes().MarkSurvivesSceneChanges(pause);
  auto& panel = pause.AddComponent<FakePanel>();
  panel.Sink = &sink;
  world.Scenes().LoadScene("Menu");
  Settle();
  ASSERT_EQ(Find<MenuController>().SettingsPanel.Get(), &panel);
  sink.Heard.clear();
  GameObject::Find("SettingsButton")->GetComponent<Button>()->Click();
  EXPECT_EQ(sink.Heard, (std::vector<std::string>{"MenuUI_SettingsClick in Menu"}));
  EXPECT_EQ(panel.EventsBefore, (std::vector<std::size_t>{1}));
  // The back key takes the other way to the same panel, so a second Pause is recorded.
  Input::Current().Back().Press();
  world.Frames(1);
  EXPECT_EQ(panel.EventsBefore.size(), 2u) << "Escape on the menu opens the settings panel";
}

// The score is in milliseconds and is cut, not rounded: 61999 shows as 61 seconds, not 62. Only
// the Spring board gets an entry, which leaves the daily card with question marks.
TEST_F(MenuSceneTest, TheCardsShowTheBestOfEachBoardAndAnEmptyDailyBoardEmptiesItsCard) {
  backend.Boards["Spring"].push_back({0, 61999, "p1", "", {}});
  world.Scenes().LoadScene("Menu");
  Settle();
  auto& display = Find<HighscoresDisplayController>();
  ASSERT_TRUE(display.ScorePanel->ActiveSelf());
  EXPECT_EQ(display.SeasonHighScoreCard->Name->GetText(), "Unnamed Doge");
  EXPECT_EQ(display.SeasonHighScoreCard->Score->GetText(), "61 seconds");
  EXPECT_EQ(display.DailyHighScoreCard->Name->GetText(), "??");
  EXPECT_EQ(display.DailyHighScoreCard->Score->GetText(), "??");
  EXPECT_EQ(display.SeasonText->GetComponent<Text>()->GetText(), "Spring champion");
}

// The failure is queued for the next GetLeaderboard call only. Daisy's score is on the board from
// the start, so seeing her name after Reload proves that the board was fetched again.
TEST_F(MenuSceneTest, AFailedBoardShowsTheErrorPanelAndReloadTriesAgain) {
  backend.Boards["Daily"].push_back({0, 9000, "p1", "Daisy", {}});
  backend.FailNext("GetLeaderboard", {500, 1000, "InternalError", "down"});
  world.Scenes().LoadScene("Menu");
  Settle();
  auto& display = Find<HighscoresDisplayController>();
  EXPECT_TRUE(display.ErrorPanel->ActiveSelf());
  EXPECT_FALSE(display.ScorePanel->ActiveSelf());
  display.Reload();
  // Gives the reload 1.2 seconds of game time, 72 frames, before settling.
  world.Play(1.2, 1.0 / 60);
  Settle();
  EXPECT_TRUE(display.ScorePanel->ActiveSelf());
  EXPECT_EQ(display.DailyHighScoreCard->Name->GetText(), "Daisy");
}

}  // namespace
}  // namespace hopscape

namespace hopscape {
namespace {

TEST_F(MenuSceneTest, EnterPlaysAndEscapeGoesBackFromEachScreen) {
  world.Scenes().LoadScene("Menu");
  Settle();
  Input::Current().Submit().Press();
  world.Frames(1);
  // Released after one frame so that the key is not still held when the next scene comes up.
  Input::Current().Submit().Release();
  Settle();
  EXPECT_EQ(Active(), "Main");
  // Stats goes back to Leaderboard, the one screen here that does not return straight to the menu.
  const std::pair<const char*, const char*> backs[] = {{"Leaderboard", "Menu"}, {"Stats", "Leaderboard"}, {"Shop", "Menu"}};
  for (const auto& [from, to] : backs) {
    world.Scenes().LoadScene(from);
    Settle();
    Input::Current().Back().Press();
    world.Frames(1);
    Input::Current().Back().Release();
    Settle();
    EXPECT_EQ(Active(), to) << "Escape on " << from;
  }
}

}  // namespace
}  // namespace hopscape
