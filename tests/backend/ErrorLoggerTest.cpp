/*
 * Checks how ErrorLogger turns log messages into analytics events: which levels it reports, how it
 * cuts long texts, how it limits a burst and how it avoids feeding on itself. Most tests write
 * through Log::Error and read the recording sink, since the component listens to the log while it
 * lives. World steps move the clock that the limit depends on.
 */
#include "backend/ErrorLogger.h"

#include <gtest/gtest.h>

#include "backend/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class ErrorLoggerTest : public testing::WorldTest {
 protected:
  ErrorLoggerTest()
      : sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))),
        logger(GameObject::Create("ErrorLogger").AddComponent<ErrorLogger>()) {}
  ~ErrorLoggerTest() override { AnalyticsSinks::RemoveAll(); }
  FakeAnalyticsSink& sink;
  ErrorLogger& logger;
};

TEST_F(ErrorLoggerTest, BurstIsCappedAndOneMoreIsAcceptedPerCooldown) {
  EXPECT_EQ(logger.CooldownTime(), 6);
  // Twelve errors with no time passing: boom 0 to boom 9 are sent and the last two are dropped.
  for (int i = 0; i < 12; ++i) Log::Error("boom " + std::to_string(i));
  ASSERT_EQ(sink.Events.size(), 10u);
  // The rate counts the event that carries it, so the tenth one says 10.
  EXPECT_EQ(sink.Events[9].Properties["error_rate"], 10);
  EXPECT_EQ(sink.Events[9].Properties["log"], "boom 9");

  world.Step(5.9);
  Log::Error("still too soon");
  EXPECT_EQ(sink.Events.size(), 10u);
  // Makes 6 seconds in all, one full cooldown. The count drops from 10 to 9, which leaves room for
  // exactly one more error.
  world.Step(0.1);
  EXPECT_EQ(logger.CurrentErrorsPerMinute(), 9);
  Log::Error("accepted");
  ASSERT_EQ(sink.Events.size(), 11u);
  EXPECT_EQ(sink.Events.back().Properties["log"], "accepted");
  EXPECT_EQ(sink.Events.back().Properties["error_rate"], 10);
}

TEST_F(ErrorLoggerTest, ReportsOnlyErrorsAndExceptionsWithCutTexts) {
  struct Case {
    LogLevel level;
    std::string message;
    std::string stack;
    const char* event;  // null: not reported
    std::string log;
    std::string stackText;
  };
  const std::string longText(300, 'x');
  std::string e;
  // The cut counts characters, not bytes: 255 of these take 510 bytes, and a cut at 255 bytes
  // would split one in half.
  for (int i = 0; i < 300; ++i) e += "\xC3\xA9";  // 300 two-byte characters
  const Case cases[] = {
      {LogLevel::Information, "fine", "", nullptr, "", ""},
      {LogLevel::Warning, "hmm", "", nullptr, "", ""},
      {LogLevel::Error, longText, longText, "Error", longText.substr(0, 255), longText.substr(0, 255)},
      {LogLevel::Error, "", "", "Error", "No log", "No stack"},
      {LogLevel::Exception, e, "at Frame()", "Exception", e.substr(0, 510), "at Frame()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 10));
    sink.Events.clear();
    // Called directly so that each case can choose its stack text.
    logger.OnLogMessageReceived(c.message, c.stack, c.level);
    if (!c.event) {
      EXPECT_TRUE(sink.Events.empty());
      continue;
    }
    ASSERT_EQ(sink.Events.size(), 1u);
    EXPECT_EQ(sink.Events[0].Name, c.event);
    const auto& p = sink.Events[0].Properties;
    // The two texts and error_rate.
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p["log"], c.log);
    EXPECT_EQ(p["stack"], c.stackText);
  }
}

// A sink that fails loudly on every event it gets.
class FailingSink : public IAnalyticsSink {
 public:
  void Track(std::string_view, const nlohmann::ordered_json&) override {
    ++calls;
    // Logs from inside the delivery of an event, which would set off another event, and so on
    // without end, if the logger took it.
    Log::Error("sink broke");
  }
  int calls = 0;
};

TEST_F(ErrorLoggerTest, ItsOwnFailuresAreNotReportedInALoop) {
  auto& failing = static_cast<FailingSink&>(AnalyticsSinks::Install(std::make_unique<FailingSink>()));
  Log::Error("first");
  world.Step();
  EXPECT_EQ(failing.calls, 1);
  ASSERT_EQ(sink.Events.size(), 1u);
  // The sink's own error is not counted either, so it uses up none of the allowance.
  EXPECT_EQ(logger.CurrentErrorsPerMinute(), 1);
}

TEST_F(ErrorLoggerTest, StopsListeningWhenDestroyed) {
  // Takes effect at once, so the next line logs with the component already gone and no step is
  // needed.
  Object::DestroyImmediate(&logger.GetGameObject());
  Log::Error("after");
  EXPECT_TRUE(sink.Events.empty());
}

}  // namespace
}  // namespace hopscape
