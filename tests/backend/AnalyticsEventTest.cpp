/*
 * Checks what an event hands to the log and to the installed sinks: its name, its typed properties
 * in order, and the globals placed in front of them. A FakeAnalyticsSink records what arrives.
 * Globals and sinks are shared by the whole process, so the fixture clears the globals before and
 * after each test and removes the sinks at the end.
 */
#include "backend/AnalyticsEvent.h"

#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class AnalyticsEventTest : public testing::WorldTest {
 protected:
  AnalyticsEventTest() : sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    AnalyticsEvent::ClearGlobals();
  }
  ~AnalyticsEventTest() override {
    AnalyticsSinks::RemoveAll();
    AnalyticsEvent::ClearGlobals();
  }
  // Handed over as a unique_ptr, so AnalyticsSinks owns it; don't use this reference after
  // RemoveAll.
  FakeAnalyticsSink& sink;
};

TEST_F(AnalyticsEventTest, SendLogsOneLineAndDeliversTypedPropertiesInOrder) {
  testing::LogCapture log;
  const bool sent = AnalyticsEvent("GameUI_ChooseAccount")
                        .AddString("scene", "Menu")
                        .AddInt("level", -3)
                        .AddInt("wave", 4000000000u)
                        .AddFloat("time", 1.5f)
                        .AddBool("restored_old_account", true)
                        .AddString("scene", "Main")  // replaces in place, keeps its slot
                        .Send();
  EXPECT_TRUE(sent);
  EXPECT_TRUE(log.Contains(
      "AnalyticsEvent: (GameUI_ChooseAccount), scene: Main, level: -3, wave: 4000000000, time: 1.5, "
      "restored_old_account: True"));
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  ASSERT_EQ(sink.Events.size(), 1u);
  EXPECT_EQ(sink.Events[0].Name, "GameUI_ChooseAccount");
  EXPECT_EQ(sink.Events[0].Properties.dump(),
            R"({"scene":"Main","level":-3,"wave":4000000000,"time":1.5,"restored_old_account":true})");
}

TEST_F(AnalyticsEventTest, GlobalsComeFirstInEveryLaterEvent) {
  // Globals are taken in when an event is built, not when it is sent: this one is sent after
  // round_id is set and still goes out without it.
  AnalyticsEvent early("Before");
  AnalyticsEvent::SetGlobalString("round_id", "r-1");
  // Setting the same key again replaces the value, so later events carry a single round_id, r-2.
  AnalyticsEvent::SetGlobalString("round_id", "r-2");
  early.Send();
  AnalyticsEvent("Game_PlayerDeath").AddBool("won", false).Send();

  ASSERT_EQ(sink.Events.size(), 2u);
  EXPECT_FALSE(sink.Events[0].Properties.contains("round_id"));
  EXPECT_EQ(sink.Events[1].Properties.dump(), R"({"round_id":"r-2","won":false})");
  AnalyticsEvent later("Later");
  later.AddBool("x", true);
  ASSERT_EQ(later.Values().size(), 2u);
  EXPECT_EQ(later.Values()[0].Key, "round_id");
  EXPECT_EQ(later.LogLine(), "AnalyticsEvent: (Later), round_id: r-2, x: True");
}

TEST_F(AnalyticsEventTest, ProfileValuesAndIdentityReachEverySink) {
  auto& second = static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()));
  AnalyticsEvent::AddProfileValue("backendPlayerId", "B42");
  AnalyticsEvent::Identify("g-7", "Goatface");
  for (FakeAnalyticsSink* s : {&sink, &second}) {
    EXPECT_EQ(s->Profile.dump(),
              R"({"backendPlayerId":"B42","$name":"Goatface","leaderboardId":"g-7","leaderboardName":"Goatface"})");
    EXPECT_EQ(s->Aliases, std::vector<std::string>{"Goatface"});
  }
}

}  // namespace
}  // namespace hopscape
