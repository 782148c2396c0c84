/*
 * Drives the game's state machine by direct calls, engine events and scene changes, and checks
 * which transitions it announces and in what order. The fixture's recorder subscribes before the
 * test body runs and notes both the announced pair and the manager's live state. Comparing the two
 * shows whether the state had moved by the time listeners were told. Two further listeners call
 * back into GoToState from inside an announcement, one of them throwing afterwards, to cover how
 * pending changes are queued and dropped.
 */
#include "round/GameFlowManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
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
  FlowRecorder() { Svc::Get<Events>().AddListener<GameFlowEvent>(Me()); }
  ~FlowRecorder() { Svc::Get<Events>().RemoveListener<GameFlowEvent>(Me()); }
  // Builds an equal handle from the method and this on each call, which is how RemoveListener
  // finds the one AddListener was given. The recorder must therefore stay at one address while
  // subscribed.
  Listener<GameFlowEvent> Me() { return Listener<GameFlowEvent>::Of<&FlowRecorder::On>(this); }
  void On(const GameFlowEvent& e) {
    Heard.emplace_back(e.PreviousState, e.CurrentState);
    // Reads the manager rather than e.CurrentState, so a manager that announced before switching,
    // or ran ahead to a later state, would show up here.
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
  // Two calls give three transitions, because reaching SpawnComplete makes the manager go on to
  // Playing by itself.
  EXPECT_EQ(recorder.Heard, (std::vector<Transition>{{S::LevelStart, S::SpawnStart},
                                                     {S::SpawnStart, S::SpawnComplete},
                                                     {S::SpawnComplete, S::Playing}}));
  EXPECT_EQ(recorder.StateWhenHeard, (std::vector<S>{S::SpawnStart, S::SpawnComplete, S::Playing}));
  EXPECT_EQ(flow.CurrentState, S::Playing);
}

TEST_F(GameFlowManagerTest, GoingToTheCurrentStateStillAnnouncesIt) {
  flow.GoToState(S::LevelStart);
  EXPECT_EQ(recorder.Heard, (std::vector<Transition>{{S::LevelStart, S::LevelStart}}));
}

TEST_F(GameFlowManagerTest, FrameworkNotificationsMoveTheState) {
  // An empty list means that the notification must not be announced as a change of state.
  const std::pair<EngineEventType, std::vector<Transition>> cases[] = {
      {EngineEventType::PlayerDeath, {{S::Playing, S::DeathStart}}},
      {EngineEventType::LevelStart, {{S::Playing, S::LevelStart}}},
      {EngineEventType::Pause, {}},
      {EngineEventType::Respawn, {}},
  };
  for (const auto& [type, expected] : cases) {
    // Written straight to the field, so this reset is not announced and no case depends on where
    // the last one ended.
    flow.CurrentState = S::Playing;
    recorder.Heard.clear();
    EngineEvents::Trigger(type);
    EXPECT_EQ(recorder.Heard, expected) << static_cast<int>(type);
  }
}

TEST_F(GameFlowManagerTest, ActivatingASceneResetsTheStateSilently) {
  flow.CurrentState = S::Playing;
  // The second scene of the pair decides the state: Main leads to LevelStart, Leaderboard to
  // DeathComplete.
  SceneEvents::ActiveSceneChanged().Dispatch({{1, "Menu"}, {2, "Main"}});
  EXPECT_EQ(flow.CurrentState, S::LevelStart);
  SceneEvents::ActiveSceneChanged().Dispatch({{2, "Main"}, {3, "Leaderboard"}});
  EXPECT_EQ(flow.CurrentState, S::DeathComplete);
  EXPECT_TRUE(recorder.Heard.empty());
}

TEST_F(GameFlowManagerTest, AfterARestartOnlyTheNewInstanceListens) {
  const auto engineListeners = EngineEvents::Channel().Count();
  const auto sceneListeners = SceneEvents::ActiveSceneChanged().Count();
  auto old = Svc::Share<GameFlowManager>();  // kept alive, so a new one cannot reuse its address
  Svc::ShutdownAllServices();
  // The manager held one listener on each channel, and shutdown takes both off even though old
  // still keeps the object alive.
  EXPECT_EQ(EngineEvents::Channel().Count(), engineListeners - 1);
  EXPECT_EQ(SceneEvents::ActiveSceneChanged().Count(), sceneListeners - 1);
  auto& fresh = Svc::Get<GameFlowManager>();
  EXPECT_NE(&fresh, old.get());
  EngineEvents::Trigger(EngineEventType::PlayerDeath);
  EXPECT_EQ(fresh.CurrentState, S::DeathStart);
  EXPECT_EQ(old->CurrentState, S::LevelStart) << "the old instance no longer hears the framework";
}

// A listener that asks for the next state while hearing one, as the round manager's death
// handling does. Subscribed after the recorder, so it is called first.
struct Chainer {
  GameFlowState When;
  std::vector<GameFlowState> Then;
  Chainer(GameFlowState when, std::vector<GameFlowState> then) : When(when), Then(std::move(then)) {
    Svc::Get<Events>().AddListener<GameFlowEvent>(Me());
  }
  ~Chainer() { Svc::Get<Events>().RemoveListener<GameFlowEvent>(Me()); }
  Listener<GameFlowEvent> Me() { return Listener<GameFlowEvent>::Of<&Chainer::On>(this); }
  void On(const GameFlowEvent& e) {
    // Without this check the change to DeathComplete, heard here again, would ask for itself over
    // and over.
    if (e.CurrentState != When) return;
    for (GameFlowState next : Then) Svc::Get<GameFlowManager>().GoToState(next);
  }
};

TEST_F(GameFlowManagerTest, AChangeAskedForDuringAnAnnouncementIsHeardAfterItByEveryone) {
  struct Case {
    const char* Name;
    GameFlowState Start, When;
    std::vector<GameFlowState> Then;
    std::vector<Transition> Heard;
  };
  const Case cases[] = {
      {"death handling reaches DeathComplete", S::Playing, S::DeathStart, {S::DeathComplete},
       {{S::Playing, S::DeathStart}, {S::DeathStart, S::DeathComplete}}},
      {"two changes keep their order", S::Playing, S::DeathStart, {S::DeathComplete, S::SpawnStart},
       {{S::Playing, S::DeathStart}, {S::DeathStart, S::DeathComplete}, {S::DeathComplete, S::SpawnStart}}},
      {"Playing comes before a change asked for at SpawnComplete", S::SpawnStart, S::SpawnComplete, {S::DeathStart},
       {{S::SpawnStart, S::SpawnComplete}, {S::SpawnComplete, S::Playing}, {S::Playing, S::DeathStart}}},
  };
  for (const Case& c : cases) {
    flow.CurrentState = c.Start;
    recorder.Heard.clear();
    recorder.StateWhenHeard.clear();
    {
      Chainer chainer(c.When, c.Then);
      // Returns with the queue drained. In the last case DeathStart is asked for during
      // SpawnComplete, yet its pair is {Playing, DeathStart}: the previous state is taken when the
      // change is carried out, not when it is requested.
      flow.GoToState(c.When);
    }
    // Had a nested change been carried out on the spot, the recorder, called after the chainer,
    // would hear DeathComplete before DeathStart.
    EXPECT_EQ(recorder.Heard, c.Heard) << c.Name;
    std::vector<GameFlowState> current;
    for (const Transition& t : c.Heard) current.push_back(t.second);
    EXPECT_EQ(recorder.StateWhenHeard, current) << c.Name << ": each listener sees the state it hears";
    EXPECT_EQ(flow.CurrentState, c.Heard.back().second) << c.Name;
  }
}

TEST_F(GameFlowManagerTest, AFailingListenerLeavesNothingQueued) {
  struct Thrower {
    Thrower() { Svc::Get<Events>().AddListener<GameFlowEvent>(Me()); }
    ~Thrower() { Svc::Get<Events>().RemoveListener<GameFlowEvent>(Me()); }
    Listener<GameFlowEvent> Me() { return Listener<GameFlowEvent>::Of<&Thrower::On>(this); }
    void On(const GameFlowEvent& e) {
      if (e.CurrentState != S::DeathStart) return;
      // Asked for before the throw, so a change is pending when the exception leaves the
      // announcement.
      Svc::Get<GameFlowManager>().GoToState(S::DeathComplete);
      throw std::runtime_error("listener failed");
    }
  };
  {
    Thrower thrower;
    EXPECT_THROW(flow.GoToState(S::DeathStart), std::runtime_error);
  }
  recorder.Heard.clear();
  flow.GoToState(S::SpawnStart);
  // The pair starts from DeathStart: that switch survived the exception, while the pending
  // DeathComplete was dropped.
  EXPECT_EQ(recorder.Heard, (std::vector<Transition>{{S::DeathStart, S::SpawnStart}}))
      << "the next change is announced at once, without the failed walk's leftovers";
}

}  // namespace
}  // namespace hopscape
