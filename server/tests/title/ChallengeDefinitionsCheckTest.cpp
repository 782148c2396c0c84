/*
 * Checks the validators of the daily challenge definitions and the shop categories against the
 * exact problem texts they answer, where an empty list means valid. Both halves work alike: a
 * function builds valid JSON, a parameterized test merges one case's patch into a fixed element,
 * and the whole list of problems is compared, so an extra, missing or reordered problem fails too.
 * Separate tests cover input of the wrong shape, the number of definitions per difficulty and the
 * list of model names.
 */
#include "title/ChallengeDefinitionsCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace hopscape::server {
namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// Eight valid definitions per difficulty, so that a case that takes one away from its difficulty
// still leaves the draw enough. The cases below break definition 3.
json ValidDefinitions() {
  // The index modulo 3 spreads 24 definitions evenly: 0, 3, 6 and so on get difficulty 1, then 1,
  // 4, 7 get 2, and 2, 5, 8 get 3.
  json definitions = json::array();
  for (int index = 0; index < 24; ++index) {
    definitions.push_back({{"Id", "rounds_" + std::to_string(index)},
                           {"Description", "Play a few rounds"},
                           {"Difficulty", 1 + index % 3},
                           {"Model", "CompleteXRounds"},
                           {"Requirement", 3}});
  }
  // Replaces an entry that already had difficulty 1, so the count stays at eight. Its model reads
  // Variant1, which gives the cases a parameter to remove or spoil.
  definitions[3] = {{"Id", "kill_peas_1"}, {"Description", "Stomp 15 peas"},
                    {"Difficulty", 1},     {"Model", "KillXEnemiesOfType"},
                    {"Requirement", 15},   {"Variant1", "Pea"}};
  return definitions;
}

// One row of the table: a single change to valid input and every problem it must cause, in the
// order the check reports them.
struct BrokenDefinition {
  // Also the suffix of the test's name, so it must be unique in the table and hold only characters
  // that gtest accepts there.
  const char* Name;
  json Patch;  // merged into definition 3; a null removes the key
  Problems Expected;
};

// gtest finds this by argument lookup and prints the case's name on a failure; without it the
// parameter would be shown as raw bytes.
void PrintTo(const BrokenDefinition& broken, std::ostream* out) { *out << broken.Name; }

class ChallengeDefinitionsCheckBroken : public testing::TestWithParam<BrokenDefinition> {};

// The broken cases lean on this: were the base input not valid, its own problems would show up in
// each of their lists.
TEST(ChallengeDefinitionsCheck, AcceptsValidDefinitions) {
  EXPECT_EQ(CheckDailyChallenges(ValidDefinitions()), Problems{});
}

TEST_P(ChallengeDefinitionsCheckBroken, ReportsTheProblemByDefinition) {
  json definitions = ValidDefinitions();
  // Keys the patch does not name keep their values. A patch of only Model therefore leaves
  // Variant1 at "Pea".
  definitions[3].merge_patch(GetParam().Patch);
  EXPECT_EQ(CheckDailyChallenges(definitions), GetParam().Expected);
}

// Fits only cases that leave the Id alone. Without a usable Id the prefix is just "definition 3:
// ", and with another Id it quotes that one, so those cases spell it out.
const std::string D3 = "definition 3 (\"kill_peas_1\"): ";

// A case that changes Model must also account for the "Pea" left in Variant1: CompleteXRounds
// reports it as unread, while an unknown model reports nothing about it. The cases with other
// models set Variant1 themselves. A patch that spoils Difficulty takes definition 3 out of
// difficulty 1, leaving seven, so no complaint about the count joins the expected one. In the text
// that is not UTF-8, the byte FF comes back as the replacement character, EF BF BD. The last case
// fixes the order of several problems: Id, Difficulty, Model.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeDefinitionsCheckBroken,
    testing::Values(
        BrokenDefinition{
            "UnknownModel", {{"Model", "KillXPeas"}}, {D3 + "Model \"KillXPeas\" is not a challenge model"}},
        BrokenDefinition{"ModelInWrongCase",
                         {{"Model", "killXEnemiesOfType"}},
                         {D3 + "Model \"killXEnemiesOfType\" is not a challenge model (names are case-sensitive: "
                               "\"KillXEnemiesOfType\")"}},
        BrokenDefinition{"MissingModel", {{"Model", nullptr}}, {D3 + "Model is missing"}},
        BrokenDefinition{
            "ModelNotAString", {{"Model", 9}}, {D3 + "Model must be the name of a challenge model, not 9"}},
        BrokenDefinition{"MissingId", {{"Id", nullptr}}, {"definition 3: Id is missing"}},
        BrokenDefinition{"EmptyId", {{"Id", ""}}, {"definition 3: Id must be a non-empty string, not \"\""}},
        BrokenDefinition{"IdOfAnother",
                         {{"Id", "rounds_0"}},
                         {"definition 3 (\"rounds_0\"): Id \"rounds_0\" is also the Id of definition 0"}},
        BrokenDefinition{"MissingDescription", {{"Description", nullptr}}, {D3 + "Description is missing"}},
        BrokenDefinition{"DescriptionNotAString",
                         {{"Description", json::array()}},
                         {D3 + "Description must be a non-empty string, not []"}},
        BrokenDefinition{"DifficultyOutOfRange", {{"Difficulty", 4}}, {D3 + "Difficulty 4 is not 1, 2 or 3"}},
        BrokenDefinition{
            "DifficultyAsText", {{"Difficulty", "1"}}, {D3 + "Difficulty must be a whole number, not \"1\""}},
        BrokenDefinition{
            "DifficultyAsFloat", {{"Difficulty", 1.5}}, {D3 + "Difficulty must be a whole number, not 1.5"}},
        BrokenDefinition{"MissingRequirement", {{"Requirement", nullptr}}, {D3 + "Requirement is missing"}},
        BrokenDefinition{"ZeroRequirement", {{"Requirement", 0}}, {D3 + "Requirement 0 must be at least 1"}},
        BrokenDefinition{"RequirementPastInt32",
                         {{"Requirement", 3000000000}},
                         {D3 + "Requirement 3000000000 must be at most 2147483647"}},
        BrokenDefinition{"MissingCreepKind",
                         {{"Variant1", nullptr}},
                         {D3 + "Variant1 is missing: KillXEnemiesOfType reads it as the creep kind (None for any "
                               "creep or a mixed combo)"}},
        BrokenDefinition{"UnknownCreepKind",
                         {{"Variant1", "Peas"}},
                         {D3 + "Variant1 \"Peas\" is not a creep kind (Pea, Hotdog, Potato, None)"}},
        BrokenDefinition{"CreepKindAsNumber",
                         {{"Variant1", 0}},
                         {D3 + "Variant1 must be the name of a creep kind (Pea, Hotdog, Potato, None), not 0"}},
        BrokenDefinition{"UnreadVariant2",
                         {{"Variant2", "Hotdog"}},
                         {D3 + "Variant2 is set but KillXEnemiesOfType does not read it"}},
        BrokenDefinition{"VariantOnAModelWithoutParameters",
                         {{"Model", "CompleteXRounds"}},
                         {D3 + "Variant1 is set but CompleteXRounds does not read it"}},
        BrokenDefinition{"ComboOfOne",
                         {{"Model", "GetXStreakYTimes"}, {"Variant1", 1}},
                         {D3 + "Variant1 1 must be at least 2: a combo starts at the second stomp"}},
        BrokenDefinition{"ComboWithoutCreepKind",
                         {{"Model", "GetXStreakOfEnemyTypeYTimes"}, {"Variant1", 3}},
                         {D3 + "Variant2 is missing: GetXStreakOfEnemyTypeYTimes reads it as the creep kind (None "
                               "for any creep or a mixed combo)"}},
        BrokenDefinition{
            "UnknownPowerUp",
            {{"Model", "DeployXPowerUpYTimes"}, {"Variant1", "Bison"}},
            {D3 + "Variant1 \"Bison\" is not a power-up (Armor1x, Armor2x, Damage2x, Damage3x, ScreenWipe)"}},
        BrokenDefinition{"ShadesAsCape",
                         {{"Model", "WearAnyShadesAndXCape"}, {"Variant1", "Armor1x"}},
                         {D3 + "Variant1 \"Armor1x\" is not a cape power-up (Damage2x, Damage3x)"}},
        BrokenDefinition{"SecondsPastAnyRound",
                         {{"Model", "ReachXSecondsYTimes"}, {"Variant1", 900}},
                         {D3 + "Variant1 900 must be at most 600"}},
        BrokenDefinition{"SecondsAsText",
                         {{"Model", "ReachXSecondsYTimes"}, {"Variant1", "60"}},
                         {D3 + "Variant1 must be a whole number, not \"60\""}},
        BrokenDefinition{
            "NoGems", {{"Model", "CollectXGemsInARound"}, {"Variant1", 0}}, {D3 + "Variant1 0 must be at least 1"}},
        BrokenDefinition{"JumpKindOutOfRange",
                         {{"Model", "JumpXTimes"}, {"Variant1", 2}},
                         {D3 + "Variant1 2 must be 0 (every jump) or 1 (air jumps only)"}},
        BrokenDefinition{"UnknownCosmeticKind",
                         {{"UniqueCosmetic", "Hat"}},
                         {D3 + "UniqueCosmetic \"Hat\" is not a cosmetic kind (PlayerSkin, PlayerTrail, EnemySkin, "
                               "Background, GemSkin, Music)"}},
        BrokenDefinition{
            "TextThatIsNoUtf8", {{"Model", "Kill\xff"}}, {D3 + "Model \"Kill\xEF\xBF\xBD\" is not a challenge model"}},
        BrokenDefinition{"MisspelledKey", {{"Varient2", "Pea"}}, {D3 + "unknown key \"Varient2\""}},
        BrokenDefinition{"EveryProblemOfOneDefinition",
                         {{"Id", nullptr}, {"Difficulty", 0}, {"Model", "Nap"}},
                         {"definition 3: Id is missing", "definition 3: Difficulty 0 is not 1, 2 or 3",
                          "definition 3: Model \"Nap\" is not a challenge model"}}),
    [](const testing::TestParamInfo<BrokenDefinition>& info) { return std::string(info.param.Name); });

// "None" belongs here because it is a value of its own, unlike a missing Variant1, which is a
// problem.
TEST(ChallengeDefinitionsCheck, AcceptsEachCreepKindAndAnyCreep) {
  for (const char* kind : {"Pea", "Hotdog", "Potato", "None"}) {
    json definitions = ValidDefinitions();
    definitions[3]["Variant1"] = kind;
    EXPECT_EQ(CheckDailyChallenges(definitions), Problems{}) << kind;
  }
}

TEST(ChallengeDefinitionsCheck, RejectsAValueThatIsNoArray) {
  // One problem is all that is expected: the counts per difficulty are not reported for a value
  // that is no array.
  EXPECT_EQ(CheckDailyChallenges(json::object()),
            Problems{"DailyChallenges must be an array of challenge definitions, not object"});
  // The text "[]" becomes a JSON string here; it is not parsed into an array.
  EXPECT_EQ(CheckDailyChallenges("[]"),
            Problems{"DailyChallenges must be an array of challenge definitions, not string"});
}

TEST(ChallengeDefinitionsCheck, NamesAnElementThatIsNoObject) {
  json definitions = ValidDefinitions();
  // The valid entries have indexes 0 to 23, so this one is 24. They still fill each difficulty,
  // which leaves its shape as the only problem.
  definitions.push_back("kill_peas_2");
  EXPECT_EQ(CheckDailyChallenges(definitions), Problems{"definition 24: must be an object, not string"});
}

TEST(ChallengeDefinitionsCheck, NeedsSevenDefinitionsOfEachDifficulty) {
  json definitions = ValidDefinitions();
  // Difficulty 2 gives one of its eight to difficulty 3: seven are enough, six are not.
  definitions[1]["Difficulty"] = 3;
  // The counts are now 8, 7 and 9.
  EXPECT_EQ(CheckDailyChallenges(definitions), Problems{});
  // Definition 4 also had difficulty 2 (1 + 4 % 3), so the counts become 9, 6 and 9.
  definitions[4]["Difficulty"] = 1;
  EXPECT_EQ(CheckDailyChallenges(definitions),
            Problems{"difficulty 2 has 6 definitions; the daily draw needs at least 7"});
  // An empty array is short in each difficulty and gets one problem for each, in rising order. The
  // parentheses around the expected list keep the macro from splitting it at its commas.
  EXPECT_EQ(CheckDailyChallenges(json::array()),
            (Problems{"difficulty 1 has 0 definitions; the daily draw needs at least 7",
                      "difficulty 2 has 0 definitions; the daily draw needs at least 7",
                      "difficulty 3 has 0 definitions; the daily draw needs at least 7"}));
}

TEST(ChallengeDefinitionsCheck, KnowsTheTwentyTwoModelsOnce) {
  std::vector<std::string_view> names = ChallengeModelNames();
  ASSERT_EQ(names.size(), 22u);
  // adjacent_find sees only equal neighbours, so the names must be sorted first. Finding none
  // among 22 names means 22 different ones.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// Three valid categories; the cases below break category 1.
json ValidCategories() {
  return json::array({{{"Id", "costumes"}, {"DisplayName", "Costumes"}, {"ItemClass", "PlayerSkin"}, {"Priority", 0}},
                      {{"Id", "worlds"}, {"DisplayName", "Worlds"}, {"ItemClass", "Background"}, {"Priority", 1}},
                      {{"Id", "crates"}, {"DisplayName", "Crates"}, {"ItemClass", "Crate"}, {"Priority", 2}}});
}

// The same kind of row as BrokenDefinition, with a type of its own because the prefix, the keys
// and the function under test differ.
struct BrokenCategory {
  const char* Name;
  json Patch;  // merged into category 1
  Problems Expected;
};

void PrintTo(const BrokenCategory& broken, std::ostream* out) { *out << broken.Name; }

// Empty on purpose: it only ties the parameter type to a suite name, which TEST_P and the
// instantiation must share.
class ShopCategoriesCheckBroken : public testing::TestWithParam<BrokenCategory> {};

TEST(ShopCategoriesCheck, AcceptsValidCategories) {
  EXPECT_EQ(CheckShopCategories(ValidCategories()), Problems{});
  // Unlike the challenge definitions, categories have no least number, so an empty array is valid.
  EXPECT_EQ(CheckShopCategories(json::array()), Problems{});
}

TEST_P(ShopCategoriesCheckBroken, ReportsTheProblemByCategory) {
  json categories = ValidCategories();
  // Category 1 has a neighbour on either side; the case of the repeated Id relies on category 0
  // being "costumes".
  categories[1].merge_patch(GetParam().Patch);
  EXPECT_EQ(CheckShopCategories(categories), GetParam().Expected);
}

// As with D3, only for cases that keep the Id "worlds".
const std::string C1 = "category 1 (\"worlds\"): ";

// "Displayname" is added next to the intact "DisplayName", since keys differ by case, so the
// unknown key is the only problem. A null in a patch removes the key and gives the "is missing"
// texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopCategoriesCheckBroken,
    testing::Values(
        BrokenCategory{"UnknownItemClass",
                       {{"ItemClass", "World"}},
                       {C1 + "ItemClass \"World\" is not an item class (Crate, CratePack, Background, EnemySkin, "
                             "GemSkin, Music, PlayerSkin, PlayerTrail)"}},
        BrokenCategory{"MissingItemClass", {{"ItemClass", nullptr}}, {C1 + "ItemClass is missing"}},
        BrokenCategory{"MissingId", {{"Id", nullptr}}, {"category 1: Id is missing"}},
        BrokenCategory{"IdOfAnother",
                       {{"Id", "costumes"}},
                       {"category 1 (\"costumes\"): Id \"costumes\" is also the Id of category 0"}},
        BrokenCategory{
            "EmptyDisplayName", {{"DisplayName", ""}}, {C1 + "DisplayName must be a non-empty string, not \"\""}},
        BrokenCategory{"PriorityAsFloat", {{"Priority", 1.5}}, {C1 + "Priority must be a whole number, not 1.5"}},
        BrokenCategory{"MissingPriority", {{"Priority", nullptr}}, {C1 + "Priority is missing"}},
        BrokenCategory{"MisspelledKey", {{"Displayname", "Worlds"}}, {C1 + "unknown key \"Displayname\""}}),
    [](const testing::TestParamInfo<BrokenCategory>& info) { return std::string(info.param.Name); });

TEST(ShopCategoriesCheck, RejectsWhatIsNoArrayOfObjects) {
  EXPECT_EQ(CheckShopCategories(json::object()),
            Problems{"ShopCategories must be an array of shop categories, not object"});
  // The array itself is accepted and its element 7 is refused by index, with the JSON type it has
  // instead of an object.
  EXPECT_EQ(CheckShopCategories(json::array({7})), Problems{"category 0: must be an object, not number"});
}

}  // namespace
}  // namespace hopscape::server
