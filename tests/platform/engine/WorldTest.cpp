#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hopscape {
namespace {

std::vector<std::string>* g_log = nullptr;

struct Tally : WorldSystem {
  explicit Tally(World&) { g_log->push_back("tally made"); }
  ~Tally() override { g_log->push_back("tally gone"); }
  int Count = 0;
};

/// Asks for the tally while it goes, as a system that reports at shutdown would.
struct Reporter : WorldSystem {
  explicit Reporter(World& world) : Owner(world) { g_log->push_back("reporter made"); }
  ~Reporter() override { g_log->push_back("reporter gone, tally at " + std::to_string(Owner.GetSystem<Tally>().Count)); }
  World& Owner;
};

TEST(WorldTest, EachWorldBuildsOneOfEachSystemOnFirstRequestAndTearsThemDownNewestFirst) {
  std::vector<std::string> log;
  g_log = &log;
  {
    World outer;
    Tally& tally = outer.GetSystem<Tally>();
    tally.Count = 3;
    EXPECT_EQ(&outer.GetSystem<Tally>(), &tally);
    {
      World inner;
      EXPECT_NE(&inner.GetSystem<Tally>(), &tally) << "another world, another tally";
      EXPECT_EQ(inner.GetSystem<Tally>().Count, 0);
    }
    EXPECT_EQ(&outer.GetSystem<Tally>(), &tally) << "the outer world's is still there";
    outer.GetSystem<Reporter>();
  }
  // The reporter goes first, while the tally is still there to read.
  EXPECT_EQ(log, (std::vector<std::string>{"tally made", "tally made", "tally gone", "reporter made", "reporter gone, tally at 3",
                                           "tally gone"}));
  g_log = nullptr;
}

}  // namespace
}  // namespace hopscape
