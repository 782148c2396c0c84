// The meme flight's data: the shipped file gives four parts of two paths each, and a broken one
// is named, not flown.

#include "content/MemeScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonAsset.h"
#include "platform/engine/Resources.h"
#include "support/TestWorld.h"

namespace hopscape::testing {
namespace {

using MemeSceneTest = WorldTest;

// Both optionals are asserted before they are read, and the reader's fault text is printed if the
// shipped data is refused.
TEST_F(MemeSceneTest, TheShippedFlightHasFourPartsAboveTheStage) {
  const std::optional<JsonAsset> asset = Resources::LoadJson("Meme/Meme");
  ASSERT_TRUE(asset.has_value());
  std::string fault;
  const std::optional<content::MemeFlight> flight = content::ReadMemeFlight(asset->Value, fault);
  ASSERT_TRUE(flight.has_value()) << fault;
  // The bound is strict, so a point at exactly 30 fails. The message counts parts from one, as the
  // reader's own faults do.
  for (std::size_t part = 0; part < 4; ++part)
    for (const auto* path : {&flight->GoatPaths[part], &flight->CameraPaths[part]})
      for (const Vector3& point : *path) EXPECT_GT(point.y, 30) << "part " << part + 1 << " flies out of the stage's sight";
  EXPECT_FALSE(flight->Decor.empty());
}

TEST_F(MemeSceneTest, BrokenFlightsAreNamed) {
  // A part the reader accepts, reused as the good neighbour of the broken ones. nlohmann makes an
  // object of a braced list only when each element is a pair led by a string, so 'goat' and
  // 'camera' become keys while points such as {0, 60} stay arrays.
  const nlohmann::json part = {{"goat", {{0, 60}, {5, 62}}}, {"camera", {{0, 60}, {2, 61}}}};
  struct Case {
    const char* Name;
    nlohmann::json Json;
    const char* Fault;
  };
  // Fault is a fragment of the expected text, not all of it. Parts are counted from one, so the
  // bad third entry is 'part 3', but pictures are counted from zero, so the first is 'decor 0'.
  const Case cases[] = {
      {"three parts", {{"parts", {part, part, part}}}, "'parts' should list four parts"},
      {"a one-point path",
       {{"parts", {part, part, {{"goat", {{0, 60}}}, {"camera", {{0, 60}, {1, 1}}}}, part}}},
       "part 3 should hold 'goat' and 'camera' paths"},
      {"a path of words", {{"parts", {part, {{"goat", "up"}, {"camera", {{0, 60}, {1, 1}}}}, part, part}}}, "part 2 should hold"},
      {"no colour speed", {{"colorSpeed", 0}, {"parts", {part, part, part, part}}}, "'colorSpeed' should be a number above 0"},
      {"a picture without a place", {{"parts", {part, part, part, part}}, {"decor", {{{"sprite", "Sprites/Meme/Star"}}}}},
       "decor 0 should hold a sprite path, x and y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string fault;
    EXPECT_FALSE(content::ReadMemeFlight(c.Json, fault).has_value());
    EXPECT_NE(fault.find(c.Fault), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace hopscape::testing
