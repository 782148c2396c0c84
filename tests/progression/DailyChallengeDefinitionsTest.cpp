/*
 * Tests how challenge definitions are parsed from JSON and how a parsed set is judged fit for the
 * daily draw. FromJson keeps what it can read, sorts it into Easy, Medium and Hard lists and
 * gathers complaints in Problems. DrawProblems is a separate step that reports difficulties with
 * too few definitions and models the given predicate does not know. The last test runs both checks
 * on the shipped title data.
 */
#include "progression/DailyChallengeDefinitions.h"

#include <gtest/gtest.h>

#include <set>

#include "progression/DailyChallengeModels.h"
#include "support/BackendStage.h"
#include "support/ChallengeTitleData.h"

namespace hopscape {
namespace {

using nlohmann::json;

// Serves as the predicate for DrawProblems. The comparison is exact, so a name that differs only
// in case is unknown.
bool IsModel(const std::string& name) {
  for (const auto& model : DailyChallengeModels::AllModels())
    if (model.Name == name) return true;
  return false;
}

// Difficulty 1 goes to Easy and 2 to Medium, each keeping input order, so "a" comes before "c"
// although "b" stands between them.
TEST(DailyChallengeDefinitions, ReadsEveryKeyAndSortsByDifficultyInOrder) {
  const json list = json::parse(R"([
    {"Id": "a", "Description": "A", "Difficulty": 2, "Model": "JumpXTimes", "Requirement": 5, "Variant1": 1},
    {"Id": "b", "Difficulty": 1, "Model": "KillXEnemiesOfType", "Requirement": 3, "Variant1": "Pea",
     "Variant2": 4, "UniqueCosmetic": "PlayerSkin"},
    {"Id": "c", "Difficulty": 2, "Model": "JumpXTimes"},
    {"Id": "d", "Difficulty": 4, "Model": "JumpXTimes"}
  ])");
  const auto definitions = DailyChallengeDefinitions::FromJson(list);
  EXPECT_TRUE(definitions.Problems().empty());
  ASSERT_EQ(definitions.Easy.size(), 1u);
  ASSERT_EQ(definitions.Medium.size(), 2u);
  EXPECT_TRUE(definitions.Hard.empty());
  EXPECT_EQ(definitions.Medium[0].Id, "a");
  EXPECT_EQ(definitions.Medium[1].Id, "c");
  const DailyChallengeDefinition& b = definitions.Easy[0];
  EXPECT_EQ(b.Description, "");
  EXPECT_EQ(b.Requirement, 3);
  EXPECT_EQ(b.Variant1, json("Pea"));
  EXPECT_EQ(b.Variant2, json(4));
  EXPECT_EQ(b.UniqueCosmetic, "PlayerSkin");
  // Record "c" leaves out Requirement and Variant1: the number reads as 0, the variant as no
  // value, and neither is a problem.
  EXPECT_EQ(definitions.Medium[1].Requirement, 0);
  EXPECT_FALSE(definitions.Medium[1].Variant1);
  ASSERT_NE(definitions.GetDefinition("d"), nullptr) << "another difficulty is findable, never drawn";
  EXPECT_EQ(definitions.GetDefinition("nope"), nullptr);
}

// Of the array elements, only the one that is no object is dropped. A record with a mistyped key,
// an odd variant, no Id or a repeated Id still lands in its list, hence the counts of 1 and 2.
TEST(DailyChallengeDefinitions, BadRecordsAreNamedAndTheRestIsRead) {
  struct Case {
    const char* name;
    const char* value;
    const char* problem;  // a fragment of the one problem
    std::size_t read;     // definitions of difficulty 1 read
  };
  const Case cases[] = {
      {"not an array", R"({"Id": "x"})", "must be an array of challenge definitions, not object", 0},
      {"a record that is no object", R"([1, {"Id": "x", "Difficulty": 1}])", "definition 0: must be an object", 1},
      {"a mistyped key", R"([{"Id": "x", "Difficulty": 1, "Requirement": "3"}])",
       "definition 0 (\"x\"): \"Requirement\" must be a whole number, not string", 1},
      {"a variant that is an object", R"([{"Id": "x", "Difficulty": 1, "Variant1": {}}])",
       "\"Variant1\" must be a number or a string", 1},
      {"no Id", R"([{"Difficulty": 1}])", "definition 0: has no Id", 1},
      {"a repeated Id", R"([{"Id": "x", "Difficulty": 1, "Requirement": 1}, {"Id": "x", "Difficulty": 1, "Requirement": 2}])",
       "definition 1 (\"x\"): the Id is used before", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto definitions = DailyChallengeDefinitions::FromJson(json::parse(c.value));
    ASSERT_EQ(definitions.Problems().size(), 1u);
    EXPECT_NE(definitions.Problems()[0].find(c.problem), std::string::npos) << definitions.Problems()[0];
    EXPECT_EQ(definitions.Easy.size(), c.read);
  }
  // The two records fall into different lists, so the lookup by Id has to choose across
  // difficulties.
  const auto twice = DailyChallengeDefinitions::FromJson(json::parse(
      R"([{"Id": "x", "Difficulty": 1, "Requirement": 1}, {"Id": "x", "Difficulty": 2, "Requirement": 2}])"));
  EXPECT_EQ(twice.GetDefinition("x")->Requirement, 2) << "the later one wins";
}

TEST(DailyChallengeDefinitions, TheDrawNeedsSevenPerDifficultyAndKnownModels) {
  EXPECT_TRUE(DailyChallengeDefinitions::FromJson(testing::ChallengeDefinitions(7)).DrawProblems(IsModel).empty());
  // The generated list runs Easy, Medium, Hard, so cutting its last element leaves 7, 7 and 6.
  json shortHard = testing::ChallengeDefinitions(7);
  shortHard.erase(shortHard.end() - 1);
  EXPECT_EQ(DailyChallengeDefinitions::FromJson(shortHard).DrawProblems(IsModel),
            std::vector<std::string>{
                "only 6 Hard (difficulty 3) challenge definitions; the daily draw needs at least 7"});
  json unknown = testing::ChallengeDefinitions(7);
  unknown[3]["Model"] = "jumpxtimes";
  EXPECT_EQ(DailyChallengeDefinitions::FromJson(unknown).DrawProblems(IsModel),
            std::vector<std::string>{"Failed to load challenge model jumpxtimes (definition \"e3\")"});
}

TEST(DailyChallengeDefinitions, TheShippedTitleDataCanBeDrawnFromAndUsesEveryModel) {
  const auto definitions =
      DailyChallengeDefinitions::FromJson(json::parse(testing::BackendStage::ShippedTitleData("DailyChallenges")));
  EXPECT_TRUE(definitions.Problems().empty());
  EXPECT_TRUE(definitions.DrawProblems(IsModel).empty());
  // Collects models over all three lists to check the reverse direction: a model that no shipped
  // definition uses fails here.
  std::set<std::string> used;
  for (const auto* list : {&definitions.Easy, &definitions.Medium, &definitions.Hard})
    for (const auto& definition : *list) used.insert(definition.Model);
  for (const auto& model : DailyChallengeModels::AllModels()) EXPECT_TRUE(used.contains(std::string(model.Name))) << model.Name;
}

}  // namespace
}  // namespace hopscape
