/*
 * Checks the event bus: who hears a dispatched event, in what order, and what happens when
 * listeners come, go, throw or publish during a dispatch. Listeners are small structs that write
 * to a shared trace or a counter, and the tests compare it with the expected walk, newest listener
 * first. Registrations outlive both the service and a single test, so each test or the fixture has
 * to take its own off again. The last part runs the same on and off check over several stage
 * components.
 */
#include "core/Events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameFlowState.h"
#include "platform/engine/GameObject.h"
#include "round/LevelReset.h"
#include "round/StreakManager.h"
#include "spawning/SpawnScript.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

// The base makes this an aggregate with two parts, which is why tests write Ping{{}, 1}: the empty
// braces are for the base.
struct Ping : ITinloomEvent {
  int Value = 0;
};
struct Empty : ITinloomEvent {};

// A subscriber as game objects are: a name, a trace and a few handlers.
struct Ear {
  std::string Name;
  std::vector<std::string>* Trace;
  // Built anew on each call, yet equal for the same ear, so a later call can be used to remove
  // what an earlier one added.
  Listener<Ping> OnPing() { return Listener<Ping>::Of<&Ear::Hear>(this); }
  void Hear(Ping p) {
    p.Value += 100;  // a listener's copy is its own
    Trace->push_back(Name + std::to_string(p.Value));
  }
};

class EventsTest : public testing::WorldTest {
 protected:
  void TearDown() override {
    // Lists outlive the service; leave none behind.
    for (auto* e : {&a, &b, &c}) {
      // Ends when the list is empty or this ear has no registration left. The second condition
      // matters, as the count also includes other listeners and may not reach zero here.
      while (Bus().ListenerCount<Ping>() > 0 && RemoveAll(*e)) {
      }
    }
  }
  static Events& Bus() { return Svc::Get<Events>(); }
  // Takes off a single registration per call, as equal listeners are removed one at a time, and
  // tells from the count whether there was one.
  static bool RemoveAll(Ear& e) {
    const auto before = Bus().ListenerCount<Ping>();
    Bus().RemoveListener<Ping>(e.OnPing());
    return Bus().ListenerCount<Ping>() < before;
  }
  std::vector<std::string> trace;
  Ear a{"A", &trace}, b{"B", &trace}, c{"C", &trace};
};

// Each ear adds 100 to the value it gets. With a shared event, B would have written 201 instead of
// 101.
TEST_F(EventsTest, NewestListenerHearsFirstAndEachGetsItsOwnCopy) {
  for (auto* e : {&a, &b, &c}) Bus().AddListener<Ping>(e->OnPing());
  Bus().Dispatch(Ping{{}, 1});
  EXPECT_EQ(trace, (std::vector<std::string>{"C101", "B101", "A101"}));
}

struct SelfRemover {
  std::vector<std::string>* Trace;
  void Hear(const Ping&) {
    Trace->push_back("self");
    Svc::Get<Events>().RemoveListener<Ping>(Listener<Ping>::Of<&SelfRemover::Hear>(this));
  }
};

struct Adder {
  Ear* Late;
  void Hear(const Ping&) { Svc::Get<Events>().AddListener<Ping>(Late->OnPing()); }
};

// The adder, the newest, hears first and adds C, which the running walk leaves out; then "self" is
// written and removed, and A still hears. In the second walk C is the newest and hears first. The
// adder then adds C once more, so C is in the list twice, and TearDown takes off both.
TEST_F(EventsTest, ListenersMayRemoveThemselvesOrAddOthersDuringADispatch) {
  SelfRemover remover{&trace};
  Adder adder{&c};
  Bus().AddListener<Ping>(a.OnPing());
  Bus().AddListener<Ping>(Listener<Ping>::Of<&SelfRemover::Hear>(&remover));
  Bus().AddListener<Ping>(Listener<Ping>::Of<&Adder::Hear>(&adder));
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace, (std::vector<std::string>{"self", "A100"})) << "C was added during the walk";
  trace.clear();
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace, (std::vector<std::string>{"C100", "A100"}));
  // The adder is a local that TearDown does not know, and its listener would be left pointing at a
  // dead object.
  Bus().RemoveListener<Ping>(Listener<Ping>::Of<&Adder::Hear>(&adder));
}

TEST_F(EventsTest, EqualListenersAreCountedAndRemovedOneAtATime) {
  Bus().RemoveListener<Ping>(a.OnPing());  // never added: nothing happens
  Bus().AddListener<Ping>(a.OnPing());
  Bus().AddListener<Ping>(a.OnPing());
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace.size(), 2u);
  Bus().RemoveListener<Ping>(a.OnPing());
  trace.clear();
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace.size(), 1u);
  // Same owner, other handler, or same handler, other owner: not equal.
  EXPECT_FALSE(a.OnPing() == b.OnPing());
}

TEST_F(EventsTest, AReceiptRemovesExactlyItsListener) {
  Bus().AddListener<Ping>(a.OnPing());
  auto receipt = Bus().AddListenerWithReceipt<Ping>(b.OnPing());
  Bus().AddListener<Ping>(c.OnPing());
  // B sits between the other two, so the trace shows that neither an older nor a newer listener
  // was taken instead.
  receipt->Unlisten();
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace, (std::vector<std::string>{"C100", "A100"}));
}

TEST_F(EventsTest, ListenersSurviveAServiceShutdown) {
  Bus().AddListener<Ping>(a.OnPing());
  Svc::ShutdownAllServices();
  // Bus() asks for the service anew after the shutdown, and the registration made before it is
  // still heard.
  Bus().Dispatch(Ping{});
  EXPECT_EQ(trace, (std::vector<std::string>{"A100"}));
}

struct Thrower {
  void Hear(const Ping&) { throw std::runtime_error("listener broke"); }
};

struct Republisher {
  int Depth = 0;
  // Depth counts calls and does not go down again. Starting from 0, the values 0, 1, 2 and 3 are
  // heard, and 3 is not published further, which gives four calls.
  void Hear(const Ping& p) {
    ++Depth;
    if (p.Value < 3) Svc::Get<Events>().Dispatch(Ping{{}, p.Value + 1});
  }
};

TEST_F(EventsTest, AnErrorStopsTheWalkAndReachesThePublisher) {
  Thrower thrower;
  Bus().AddListener<Ping>(a.OnPing());
  Bus().AddListener<Ping>(Listener<Ping>::Of<&Thrower::Hear>(&thrower));
  // The thrower was added last and so is called first; A is not reached, which is why the trace is
  // empty.
  EXPECT_THROW(Bus().Dispatch(Ping{}), std::runtime_error);
  EXPECT_TRUE(trace.empty());
  Bus().RemoveListener<Ping>(Listener<Ping>::Of<&Thrower::Hear>(&thrower));
  Bus().Dispatch(Ping{});  // the lock was released
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(EventsTest, AListenerMayPublishAgainFromInsideItsCall) {
  Republisher r;
  Bus().AddListener<Ping>(Listener<Ping>::Of<&Republisher::Hear>(&r));
  Bus().Dispatch(Ping{{}, 0});
  EXPECT_EQ(r.Depth, 4);
  Bus().RemoveListener<Ping>(Listener<Ping>::Of<&Republisher::Hear>(&r));
}

TEST_F(EventsTest, RecordsWithoutFieldsAreDispatchedDefaultConstructed) {
  int heard = 0;
  // Fn pairs a bare pointer with a function that casts it back, so the pointer must be an int*
  // here. The listener is kept in a variable so that the same one can be removed below.
  auto l = Listener<Empty>::Fn(&heard, [](void* o, const Empty&) { ++*static_cast<int*>(o); });
  Bus().AddListener<Empty>(l);
  Bus().Dispatch<Empty>();
  Bus().RemoveListener<Empty>(l);
  EXPECT_EQ(heard, 1);
}

// The local trace, a and b hide the fixture's members of the same names. The newer b hears events
// 1 and 2, while a hears only 1, before its Reset. Assigning an empty Subscription ends b's as
// well, so event 3 reaches nobody.
TEST_F(EventsTest, ASubscriptionHearsUntilItIsResetAndNewerOnesHearFirst) {
  std::vector<std::string> trace;
  Ear a{"a", &trace};
  Ear b{"b", &trace};
  auto& events = Svc::Get<Events>();
  Subscription first = events.Subscribe(a.OnPing());
  Subscription second = events.Subscribe(b.OnPing());
  events.Dispatch(Ping{{}, 1});
  first.Reset();
  events.Dispatch(Ping{{}, 2});
  second = Subscription();
  events.Dispatch(Ping{{}, 3});
  EXPECT_EQ(trace, (std::vector<std::string>{"b101", "a101", "b102"}));
  EXPECT_EQ(events.ListenerCount<Ping>(), 0u);
}

// The stage's components that hear the flow while they are enabled: switched off they stop
// hearing, and switched on again they hear once, however often that happens.
struct FlowEar {
  const char* Name;
  // Adds the component under test and returns it as its base, so one test body serves each type.
  Component& (*Add)(GameObject& object);
};

// GoogleTest finds this by name to print the parameter; otherwise it would fall back to dumping
// its bytes.
void PrintTo(const FlowEar& ear, std::ostream* os) { *os << ear.Name; }

class EnabledFlowEarTest : public testing::WorldTest, public ::testing::WithParamInterface<FlowEar> {};

TEST_P(EnabledFlowEarTest, HearsTheFlowOnceWhileEnabledAndNotAtAllWhileDisabled) {
  auto& events = Svc::Get<Events>();
  // Other listeners may already be present, so the checks are made relative to this count.
  const std::size_t before = events.ListenerCount<GameFlowEvent>();
  auto& object = GameObject::Create(GetParam().Name);
  Component& ear = GetParam().Add(object);
  world.Step();
  EXPECT_EQ(events.ListenerCount<GameFlowEvent>(), before + 1);
  // Twice round, so that a registration left behind or made double on the way would show as a
  // shifted count.
  for (int i = 0; i < 2; ++i) {
    ear.SetEnabled(false);
    EXPECT_EQ(events.ListenerCount<GameFlowEvent>(), before);
    ear.SetEnabled(true);
    EXPECT_EQ(events.ListenerCount<GameFlowEvent>(), before + 1);
  }
  object.SetActive(false);
  EXPECT_EQ(events.ListenerCount<GameFlowEvent>(), before);
  // Switched on again so that destroying the object has a live registration to remove.
  object.SetActive(true);
  Object::DestroyImmediate(&object);
  EXPECT_EQ(events.ListenerCount<GameFlowEvent>(), before);
}

template <class C>
Component& AddOf(GameObject& object) {
  return object.AddComponent<C>();
}

// The names become part of the test names, where GoogleTest requires them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Stage, EnabledFlowEarTest,
                         ::testing::Values(FlowEar{"LevelReset", &AddOf<LevelReset>},
                                           FlowEar{"StreakManager", &AddOf<StreakManager>},
                                           FlowEar{"SpawnScript", &AddOf<SpawnScript>}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace hopscape
