#include "platform/physics/detail/LayeredGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "support/AllocationCounter.h"

namespace hopscape::physics_detail {
namespace {

// Boxes that wander about, grow, shrink, jump far, change layer and kind, leave and come back:
// every query must visit each listed box it overlaps exactly once, and nothing that has left.
// Small cells, so that a box's moves keep crossing cell edges (some boxes span many cells, a few
// are too large to be listed cell by cell).
TEST(SpatialGridTest, QueriesFindEveryOverlappingEntryOnceWhateverTheMovesBefore) {
  std::mt19937 random(7);
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const auto someBox = [&](float size) {
    const Vector2 at{uniform(-20, 20), uniform(-20, 20)};
    const Vector2 half{uniform(0.05f, size), uniform(0.05f, size)};
    return Aabb{at - half, at + half};
  };
  struct Listed {
    Aabb Box;
    int Layer;
    bool Trigger;
  };
  LayeredGrid grid(1.0f, 6);  // few buckets: cells share them
  std::map<std::uint32_t, Listed> listed;
  for (int round = 0; round < 4000; ++round) {
    const auto id = static_cast<std::uint32_t>(random() % 60);
    const auto it = listed.find(id);
    switch (random() % 6) {
      case 0:  // in, or out
        if (it == listed.end()) {
          const Listed entry{someBox(random() % 10 == 0 ? 12.0f : 1.5f), static_cast<int>(random() % 3), random() % 2 == 0};
          grid.Insert(id, entry.Layer, entry.Trigger, entry.Box);
          listed[id] = entry;
        } else {
          grid.Remove(id);
          listed.erase(it);
        }
        break;
      case 1:  // a new layer or kind
        if (it != listed.end()) {
          it->second.Layer = static_cast<int>(random() % 3);
          it->second.Trigger = random() % 2 == 0;
          grid.Relist(id, it->second.Layer, it->second.Trigger, it->second.Box);
        }
        break;
      case 2:  // a jump anywhere, any size
        if (it != listed.end()) grid.Update(id, it->second.Box = someBox(random() % 10 == 0 ? 12.0f : 1.5f));
        break;
      default:  // a step of a frame or so
        if (it != listed.end()) {
          const Vector2 step{uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f)};
          grid.Update(id, it->second.Box = it->second.Box.Translated(step));
        }
        break;
    }
    const Aabb query = someBox(3);
    const LayerMask layers{static_cast<std::uint32_t>(1 + random() % 7)};
    const ColliderKinds kinds{random() % 3 != 0, random() % 3 != 1};
    std::map<std::uint32_t, int> visits;
    grid.Query(query, layers, kinds, [&](std::uint32_t visited) { ++visits[visited]; });
    for (const auto& [visited, times] : visits) {
      ASSERT_EQ(times, 1) << "entry " << visited << " visited twice, round " << round;
      const auto entry = listed.find(visited);
      ASSERT_NE(entry, listed.end()) << "entry " << visited << " is not listed, round " << round;
      EXPECT_TRUE(layers.Contains(entry->second.Layer)) << "round " << round;
      EXPECT_TRUE(entry->second.Trigger ? kinds.Triggers : kinds.Solids) << "round " << round;
    }
    for (const auto& [entryId, entry] : listed) {
      const bool wanted = layers.Contains(entry.Layer) && (entry.Trigger ? kinds.Triggers : kinds.Solids);
      if (wanted && entry.Box.Overlaps(query)) {
        ASSERT_EQ(visits.count(entryId), 1u) << "entry " << entryId << " missed, round " << round;
      }
    }
  }
}

// A crowd of a steady size running on into cells nobody met before (a long stage, a long round):
// the cells they leave make room for the ones they enter, so after the first steps nothing is
// allocated, and queries still find each of them.
TEST(SpatialGridTest, ACrowdOfSteadySizeMovingIntoNewCellsAllocatesNothing) {
  constexpr std::uint32_t CROWD = 40;
  SpatialGrid grid(2.0f, 12);
  const auto boxOf = [](std::uint32_t id, float x) {
    const Vector2 at{x + 0.3f * static_cast<float>(id), 0.5f * static_cast<float>(id % 8)};
    return Aabb{at - Vector2{0.75f, 0.5f}, at + Vector2{0.75f, 0.5f}};
  };
  for (std::uint32_t id = 0; id < CROWD; ++id) grid.Insert(id, boxOf(id, 0));
  float x = 0;
  for (int step = 0; step < 40; ++step, x += 0.25f)
    for (std::uint32_t id = 0; id < CROWD; ++id) grid.Update(id, boxOf(id, x));
  {
    testing::AllocationCounter allocations;
    for (int step = 0; step < 4000; ++step, x += 0.25f)
      for (std::uint32_t id = 0; id < CROWD; ++id) grid.Update(id, boxOf(id, x));
    EXPECT_EQ(allocations.Allocations(), 0u) << "moving the crowd 1000 units on";
  }
  for (std::uint32_t id = 0; id < CROWD; ++id) {
    int found = 0;
    grid.Query(boxOf(id, x - 0.25f), [&](std::uint32_t hit) { found += hit == id ? 1 : 0; });
    EXPECT_EQ(found, 1) << "entry " << id;
  }
}

}  // namespace
}  // namespace hopscape::physics_detail
