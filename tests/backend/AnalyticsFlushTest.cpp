/*
 * Checks that a live AnalyticsFlush component turns the engine's pause and quit signals into
 * flushes of the installed sinks, counted by a small sink.
 */
#include "backend/AnalyticsFlush.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class CountingSink : public IAnalyticsSink {
 public:
  void Track(std::string_view, const nlohmann::ordered_json&) override {}
  void FlushPending() override { ++Flushes; }
  int Flushes = 0;
};

TEST(AnalyticsFlushTest, FlushesTheSinksWhenTheAppGoesAwayOrQuits) {
  testing::TestWorld world;
  auto& sink = static_cast<CountingSink&>(AnalyticsSinks::Install(std::make_unique<CountingSink>()));
  GameObject::Create("AnalyticsFlush").AddComponent<AnalyticsFlush>();
  world.Engine().ApplicationPause(false);
  EXPECT_EQ(sink.Flushes, 0) << "coming back sends nothing";
  world.Engine().ApplicationPause(true);
  EXPECT_EQ(sink.Flushes, 1);
  world.Engine().ApplicationQuit();
  // The count adds up: one flush from the pause, one more from quitting.
  EXPECT_EQ(sink.Flushes, 2);
  // Sinks outlive the world, so this one would stay installed for later tests.
  AnalyticsSinks::RemoveAll();
}

}  // namespace
}  // namespace hopscape
