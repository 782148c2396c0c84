/*
 * Checks how the round's state moves and what is announced on the way. Changes come in three ways:
 * direct GoToState calls, engine events and scene changes, of which the last moves the state
 * without an announcement. FlowRecorder listens on the same event bus as the rest of the game and
 * keeps each transition with the state the manager had at that moment. The last test restarts the
 * services to see that the listeners move to the new manager.
 */
#include "round/GameFlowManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

using Transition = std::pair<GameFlowState, GameFlowState>;

// Records every announcement together with the manager's state at that moment.
struct FlowRecorder {
  std::vector<Transition> Heard;
  std::vector<GameFlowState> StateWhenHeard;
  // The listener holds this object's address, so the destructor has to remove it before the
  // recorder goes away.
  FlowRecorder() { Svc::Get<Events>().AddListener<GameFlowEvent>(Me()); }
  ~FlowRecorder() { Svc::Get<Events>().RemoveListener<GameFlowEvent>(Me()); }
  Listener<GameFlowEvent> Me() { return Listener<GameFlowEvent>::Of<&FlowRecorder::On>(this); }
  void On(const GameFlowEvent& e) {
    Heard.emplace_back(e.PreviousState, e.CurrentState);
    // The state is read from the manager and not from the event, which shows that it is already
    // set when listeners are called.
    StateWhenHeard.push_back(Svc::Get<GameFlowManager>().CurrentState);
  }
};

class GameFlowManagerTest : public testing::WorldTest {
 protected:
  GameFlowManager& flow = Svc::Get<GameFlowManager>();
  FlowRecorder recorder;
};

using S = GameFlowState;

TEST_F(GameFlowManagerTest, SpawnCompletePassesOnToPlayingWithTwoAnnouncements) {
  flow.GoToState(S::SpawnStart);
  flow.GoToState(S::SpawnComplete);
  EXPECT_EQ(recorder.Heard, (std::vector<Transition>{{S::LevelStart, S::SpawnStart},
                                                     {S::SpawnStart, S::SpawnComplete},
                                                     {S::SpawnComplete, S::Playing}}));
  // The manager still reads SpawnComplete at the second announcement, so listeners hear that state
  // before it passes on to Playing.
  EXPECT_EQ(recorder.StateWhenHeard, (std::vector<S>{S::SpawnStart, S::SpawnComplete, S::Playing}));
  EXPECT_EQ(flow.CurrentState, S::Playing);
}

TEST_F(GameFlowManagerTest, GoingToTheCurrentStateStillAnnouncesIt) {
  flow.GoToState(S::LevelStart);
  EXPECT_EQ(recorder.Heard, (std::vector<Transition>{{S::LevelStart, S::LevelStart}}));
}

TEST_F(GameFlowManagerTest, FrameworkNotificationsMoveTheState) {
  const std::pair<EngineEventType, std::vector<Transition>> cases[] = {
      {EngineEventType::PlayerDeath, {{S::Playing, S::DeathStart}}},
      {EngineEventType::LevelStart, {{S::Playing, S::LevelStart}}},
      {EngineEventType::Pause, {}},
      {EngineEventType::Respawn, {}},
  };
  for (const auto& [type, expected] : cases) {
    // Writing the field directly skips the announcement, so each case starts from Playing with
    // nothing recorded.
    flow.CurrentState = S::Playing;
    recorder.Heard.clear();
    EngineEvents::Trigger(type);
    EXPECT_EQ(recorder.Heard, expected) << static_cast<int>(type);
  }
}

TEST_F(GameFlowManagerTest, ActivatingASceneResetsTheStateSilently) {
  flow.CurrentState = S::Playing;
  // The pair holds the scene left and the scene entered. Entering Main gives LevelStart, entering
  // Leaderboard gives DeathComplete.
  SceneEvents::ActiveSceneChanged().Dispatch({{1, "Menu"}, {2, "Main"}});
  EXPECT_EQ(flow.CurrentState, S::LevelStart);
  SceneEvents::ActiveSceneChanged().Dispatch({{2, "Main"}, {3, "Leaderboard"}});
  EXPECT_EQ(flow.CurrentState, S::DeathComplete);
  EXPECT_TRUE(recorder.Heard.empty());
}

TEST_F(GameFlowManagerTest, AfterARestartOnlyTheNewInstanceListens) {
  // Other listeners may sit on these channels, so the test compares differences and not absolute
  // counts.
  const auto engineListeners = EngineEvents::Channel().Count();
  const auto sceneListeners = SceneEvents::ActiveSceneChanged().Count();
  auto old = Svc::Share<GameFlowManager>();  // kept alive, so a new one cannot reuse its address
  Svc::ShutdownAllServices();
  EXPECT_EQ(EngineEvents::Channel().Count(), engineListeners - 1);
  EXPECT_EQ(SceneEvents::ActiveSceneChanged().Count(), sceneListeners - 1);
  auto& fresh = Svc::Get<GameFlowManager>();
  EXPECT_NE(&fresh, old.get());
  EngineEvents::Trigger(EngineEventType::PlayerDeath);
  EXPECT_EQ(fresh.CurrentState, S::DeathStart);
  EXPECT_EQ(old->CurrentState, S::LevelStart) << "the old instance no longer hears the framework";
}

}  // namespace
}  // namespace hopscape
