/*
 * Checks the JSON arrays of daily challenge definitions and shop categories and returns the
 * problems found as lines of text, an empty list meaning there were none. Each array element gets
 * an ElementProblems, which puts the element's label before a message and appends it to the list
 * shared by the whole run. The helpers report and carry on instead of stopping at the first
 * problem, so one run covers all elements. A table of models decides which variants a definition
 * must have and what values they may take. Checks that need the whole array, repeated Ids and the
 * number of definitions per difficulty, follow once the elements have been walked.
 */
#include "title/ChallengeDefinitionsCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>

namespace hopscape::server {

namespace {

using nlohmann::json;

// What a model reads from a variant.
enum class Param {
  // The default for a variant: the model takes no value there, and CheckVariant reports one that
  // is set anyway.
  Unread,
  Gems,        // coins to collect in one round
  Seconds,     // round seconds
  StreakSize,  // stomps in one combo
  JumpKind,    // 1 counts air jumps only, 0 every jump
  CreepKind,   // a creep kind name, "None" for any creep or a mixed combo
  PowerUp,     // a power-up id as the power-up events carry it
  Cape,        // the power-up id of a cape
};

// One row of the table that drives CheckVariant. The defaults let a row such as
// {"CompleteXRounds"} state by its name alone that neither variant is read.
struct ChallengeModel {
  std::string_view Name;
  Param Variant1 = Param::Unread;
  Param Variant2 = Param::Unread;
};

// The size must grow with the rows: too many rows do not compile, but too few leave rows with an
// empty Name, which FindModel would then match for an empty Model.
constexpr std::array<ChallengeModel, 22> CHALLENGE_MODELS = {{
    {"AbortXEnemies"},
    {"CollectXGemsInARound", Param::Gems},
    {"CollectXGemsToday"},
    {"CompleteXRounds"},
    {"DeployXPowerUpYTimes", Param::PowerUp},
    {"DontJumpForXSeconds", Param::Seconds},
    {"GetXStreakOfEnemyTypeYTimes", Param::StreakSize, Param::CreepKind},
    {"GetXStreakYTimes", Param::StreakSize},
    {"JumpXTimes", Param::JumpKind},
    {"KillXEnemiesOfType", Param::CreepKind},
    {"KnockXHatsOfEnemyType", Param::CreepKind},
    {"LoseShadesXTimes"},
    {"RaiseAverageScoreXTimes"},
    {"ReachXSecondsWithNoStomps", Param::Seconds},
    {"ReachXSecondsWithTrail", Param::Seconds},
    {"ReachXSecondsYTimes", Param::Seconds},
    {"RockShadesBeforeXTime", Param::Seconds},
    {"RockShadesXTimes"},
    {"TouchGondolaXTimes"},
    {"WearAnyShadesAndXCape", Param::Cape},
    {"StayOnGondolasXSeconds", Param::Seconds},
    {"ReachGondolasInXRounds"},
}};

using Names = std::span<const std::string_view>;

// These names are compared exactly, so "pea" is rejected, and messages list them in this order.
constexpr std::array<std::string_view, 4> CREEP_KINDS = {"Pea", "Hotdog", "Potato", "None"};
constexpr std::array<std::string_view, 5> POWER_UPS = {"Armor1x", "Armor2x", "Damage2x", "Damage3x", "ScreenWipe"};
// The red cape doubles the stomp damage, the gold one triples it.
constexpr std::array<std::string_view, 2> CAPES = {"Damage2x", "Damage3x"};
constexpr std::array<std::string_view, 6> COSMETIC_KINDS = {"PlayerSkin", "PlayerTrail", "EnemySkin",
                                                            "Background", "GemSkin",     "Music"};
constexpr std::array<std::string_view, 8> ITEM_CLASSES = {"Crate",   "CratePack", "Background", "EnemySkin",
                                                          "GemSkin", "Music",     "PlayerSkin", "PlayerTrail"};

// A new definition field must be added here too, or ReportUnknownKeys flags every definition that
// carries it.
constexpr std::array<std::string_view, 8> DEFINITION_KEYS = {
    "Id", "Description", "Difficulty", "Model", "Requirement", "Variant1", "Variant2", "UniqueCosmetic"};
constexpr std::array<std::string_view, 4> CATEGORY_KEYS = {"Id", "DisplayName", "ItemClass", "Priority"};

// Kept in 64 bits so that they compare with the result of WholeNumber without narrowing it first.
constexpr std::int64_t INT32_MAXIMUM = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT32_MINIMUM = std::numeric_limits<std::int32_t>::min();

bool Contains(Names names, std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

std::string Joined(Names names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// JSON text of a value; bytes that are no UTF-8 (possible in a value built in memory, never in
// a parsed file) are replaced rather than thrown over.
std::string Dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A value as it stands in the file, cut short so that a stray object does not flood the message.
std::string Shown(const json& value) {
  // Counted in bytes of the JSON text, quotes included: a string of 50 plain letters dumps to 52
  // bytes and is shown as its first 40 followed by "...".
  constexpr std::size_t MAX_SHOWN = 40;
  std::string text = Dumped(value);
  if (text.size() > MAX_SHOWN) text = text.substr(0, MAX_SHOWN) + "...";
  return text;
}

// A whole JSON number; floats (even 5.0) are not, since the game reads these fields as integers.
std::optional<std::int64_t> WholeNumber(const json& value) {
  // Unsigned values must be tested first, because is_number_integer is true for them as well and
  // the signed read would wrap: 18446744073709551615 would come out as -1. Here it is capped at
  // the int64 maximum instead, so a range check still finds it too large.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    return number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  // Strings, booleans and null end up here along with floats.
  return std::nullopt;
}

// Collects the problems of one element of an array, each prefixed with the element's name.
class ElementProblems {
 public:
  ElementProblems(std::vector<std::string>& problems, std::string label)
      : _problems(problems), _label(std::move(label)) {}

  void Add(const std::string& problem) { _problems.push_back(_label + ": " + problem); }

 private:
  // A reference to the caller's list, which must outlive this object; the label is the object's
  // own.
  std::vector<std::string>& _problems;
  std::string _label;
};

// Index 3 with the Id "a" gives: definition 3 ("a"). The zero-based index is always present, so an
// element whose Id is missing, empty or of the wrong type can still be found in the file.
std::string ElementLabel(std::string_view kind, std::size_t index, const json& element) {
  std::string label = std::string(kind) + " " + std::to_string(index);
  if (element.is_object()) {
    const auto id = element.find("Id");
    if (id != element.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
      label += " (" + Dumped(*id) + ")";
  }
  return label;
}

// The value under a required key, or none after reporting that it is missing.
const json* Required(const json& object, std::string_view key, ElementProblems& problems) {
  // Only absence counts as missing. A key holding null is found, and the type check of the caller
  // has to reject it. The returned pointer refers into the object and lasts only as long as the
  // object is unchanged.
  const auto found = object.find(key);
  if (found == object.end()) {
    problems.Add(std::string(key) + " is missing");
    return nullptr;
  }
  return &*found;
}

// The callers here want only the report and ignore the returned copy.
std::optional<std::string> NonEmptyString(const json& object, std::string_view key, ElementProblems& problems) {
  const json* value = Required(object, key, problems);
  if (value == nullptr) return std::nullopt;
  // The type test has to come first, since get_ref throws on a value that is not a string. A
  // string of blanks passes.
  if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
    problems.Add(std::string(key) + " must be a non-empty string, not " + Shown(*value));
    return std::nullopt;
  }
  return value->get<std::string>();
}

// Both bounds are inclusive, and one value yields at most one problem. With the bounds 1 and
// 2147483647, 0 is told it must be at least 1 and 2147483648 that it must be at most 2147483647.
std::optional<std::int64_t> WholeInRange(const json& value, std::string_view key, std::int64_t min, std::int64_t max,
                                         ElementProblems& problems) {
  const std::optional<std::int64_t> number = WholeNumber(value);
  if (!number) {
    problems.Add(std::string(key) + " must be a whole number, not " + Shown(value));
    return std::nullopt;
  }
  if (*number < min) {
    problems.Add(std::string(key) + " " + Shown(value) + " must be at least " + std::to_string(min));
    return std::nullopt;
  }
  if (*number > max) {
    // Prints the value as written rather than the number, which WholeNumber may have capped.
    problems.Add(std::string(key) + " " + Shown(value) + " must be at most " + std::to_string(max));
    return std::nullopt;
  }
  return number;
}

// The text in `what` carries its own article because it is placed inside both sentences, as in:
// Variant2 "Pear" is not a creep kind (Pea, Hotdog, Potato, None).
void NameAmong(const json& value, std::string_view key, std::string_view what, Names names, ElementProblems& problems) {
  if (!value.is_string()) {
    problems.Add(std::string(key) + " must be the name of " + std::string(what) + " (" + Joined(names) + "), not " +
                 Shown(value));
  } else if (!Contains(names, value.get_ref<const std::string&>())) {
    problems.Add(std::string(key) + " " + Shown(value) + " is not " + std::string(what) + " (" + Joined(names) + ")");
  }
}

// For an optional key such as UniqueCosmetic this is the only check that notices a misspelling, as
// its absence is no problem in itself.
void ReportUnknownKeys(const json& object, Names known, ElementProblems& problems) {
  for (const auto& [key, value] : object.items())
    if (!Contains(known, key)) problems.Add("unknown key " + Dumped(json(key)));
}

// Completes the sentence in CheckVariant about a missing variant. Without a default label, a
// compiler that warns about unhandled enumerators can point out a new Param that has no text yet.
std::string_view ParamMeaning(Param param) {
  switch (param) {
    case Param::Gems:
      return "the coins to collect in one round";
    case Param::Seconds:
      return "the round seconds";
    case Param::StreakSize:
      return "the combo size";
    case Param::JumpKind:
      return "which jumps count (0 every jump, 1 air jumps only)";
    case Param::CreepKind:
      return "the creep kind (None for any creep or a mixed combo)";
    case Param::PowerUp:
      return "the power-up id";
    case Param::Cape:
      return "the power-up id of the cape";
    case Param::Unread:
      break;
  }
  return "";
}

// The parameter also fixes the JSON type: the first four kinds take whole numbers, the other three
// take names. The string "5" is therefore refused for Seconds.
void CheckParam(Param param, const json& value, std::string_view key, ElementProblems& problems) {
  switch (param) {
    case Param::Gems:
      WholeInRange(value, key, 1, INT32_MAXIMUM, problems);
      return;
    case Param::Seconds:
      WholeInRange(value, key, 1, MAX_CHALLENGE_SECONDS, problems);
      return;
    case Param::StreakSize: {
      // Combo events start at the second stomp, so a combo of 1 would never be counted.
      const std::optional<std::int64_t> number = WholeNumber(value);
      // Only 1 gets the message with the reason. Everything else, including 0, negative numbers
      // and values that are no whole number, goes through the ordinary range check with a minimum
      // of 2.
      if (number && *number == 1)
        problems.Add(std::string(key) + " 1 must be at least 2: a combo starts at the second stomp");
      else
        WholeInRange(value, key, 2, INT32_MAXIMUM, problems);
      return;
    }
    case Param::JumpKind: {
      const std::optional<std::int64_t> number = WholeNumber(value);
      // The empty case must be tested before the number is read. 2, 1.0 and true all get this same
      // message.
      if (!number || (*number != 0 && *number != 1))
        problems.Add(std::string(key) + " " + Shown(value) + " must be 0 (every jump) or 1 (air jumps only)");
      return;
    }
    case Param::CreepKind:
      NameAmong(value, key, "a creep kind", CREEP_KINDS, problems);
      return;
    case Param::PowerUp:
      NameAmong(value, key, "a power-up", POWER_UPS, problems);
      return;
    case Param::Cape:
      NameAmong(value, key, "a cape power-up", CAPES, problems);
      return;
    // CheckVariant returns before calling with this value; the case keeps the switch complete.
    case Param::Unread:
      return;
  }
}

// Presence must match the model in both directions. CollectXGemsInARound reads Variant1 but not
// Variant2, so leaving out the first and setting the second are two separate problems. The test is
// on the key, so an unread variant set to null still counts as set.
void CheckVariant(const json& definition, std::string_view key, Param param, std::string_view model,
                  ElementProblems& problems) {
  const auto found = definition.find(key);
  const bool present = found != definition.end();
  if (param == Param::Unread) {
    if (present) problems.Add(std::string(key) + " is set but " + std::string(model) + " does not read it");
    return;
  }
  if (!present) {
    problems.Add(std::string(key) + " is missing: " + std::string(model) + " reads it as " +
                 std::string(ParamMeaning(param)));
    return;
  }
  CheckParam(param, *found, key, problems);
}

// The result points into the constant table and so stays valid for the whole run; null means no
// model has exactly this name.
const ChallengeModel* FindModel(std::string_view name) {
  const auto found = std::find_if(CHALLENGE_MODELS.begin(), CHALLENGE_MODELS.end(),
                                  [name](const ChallengeModel& model) { return model.Name == name; });
  return found == CHALLENGE_MODELS.end() ? nullptr : &*found;
}

// The model whose name differs from the given one only in letter case: the game's lookup is
// case-sensitive, and that is the likeliest slip.
const ChallengeModel* FindModelIgnoringCase(std::string_view name) {
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char can hold for bytes outside ASCII.
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const auto found = std::find_if(CHALLENGE_MODELS.begin(), CHALLENGE_MODELS.end(), [&](const ChallengeModel& model) {
    // With both ends given, std::equal returns false for names of different length instead of
    // reading past the shorter one.
    return std::equal(model.Name.begin(), model.Name.end(), name.begin(), name.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
  });
  return found == CHALLENGE_MODELS.end() ? nullptr : &*found;
}

// Null means the problem has been reported already. A near match such as "completexrounds" only
// adds the hint "CompleteXRounds" to the message; it is not returned, so the variants of that
// definition stay unchecked until the name is corrected.
const ChallengeModel* CheckModel(const json& definition, ElementProblems& problems) {
  const json* value = Required(definition, "Model", problems);
  if (value == nullptr) return nullptr;
  if (!value->is_string()) {
    problems.Add("Model must be the name of a challenge model, not " + Shown(*value));
    return nullptr;
  }
  const std::string& name = value->get_ref<const std::string&>();
  if (const ChallengeModel* model = FindModel(name)) return model;
  std::string problem = "Model " + Shown(*value) + " is not a challenge model";
  if (const ChallengeModel* near = FindModelIgnoringCase(name))
    problem += " (names are case-sensitive: \"" + std::string(near->Name) + "\")";
  problems.Add(problem);
  return nullptr;
}

// The definition's difficulty when it is one the draw uses.
std::optional<int> CheckDefinition(const json& definition, ElementProblems& problems) {
  NonEmptyString(definition, "Id", problems);
  NonEmptyString(definition, "Description", problems);
  // Stays empty unless the value is 1, 2 or 3, which lets the caller use it as an array index
  // without a further check.
  std::optional<int> difficulty;
  if (const json* value = Required(definition, "Difficulty", problems)) {
    const std::optional<std::int64_t> number = WholeNumber(*value);
    if (!number)
      problems.Add("Difficulty must be a whole number, not " + Shown(*value));
    else if (*number < 1 || *number > 3)
      problems.Add("Difficulty " + Shown(*value) + " is not 1, 2 or 3");
    else
      difficulty = static_cast<int>(*number);
  }
  const ChallengeModel* model = CheckModel(definition, problems);
  if (const json* value = Required(definition, "Requirement", problems))
    WholeInRange(*value, "Requirement", 1, INT32_MAXIMUM, problems);
  // Without a known model there is no telling which variants are wanted, and messages about them
  // would only be noise.
  if (model != nullptr) {
    CheckVariant(definition, "Variant1", model->Variant1, model->Name, problems);
    CheckVariant(definition, "Variant2", model->Variant2, model->Name, problems);
  }
  // Optional, so a missing key is fine, but a key present with null is reported because null is
  // not a name.
  if (const auto unique = definition.find("UniqueCosmetic"); unique != definition.end())
    NameAmong(*unique, "UniqueCosmetic", "a cosmetic kind", COSMETIC_KINDS, problems);
  ReportUnknownKeys(definition, DEFINITION_KEYS, problems);
  return difficulty;
}

// Reports every Id already used by an earlier element.
void CheckUniqueIds(const json& elements, std::string_view kind, std::vector<std::string>& problems) {
  // Maps each Id to the index of the first element that uses it.
  std::map<std::string, std::size_t> firstUse;
  for (std::size_t index = 0; index < elements.size(); ++index) {
    const json& element = elements[index];
    if (!element.is_object()) continue;
    const auto id = element.find("Id");
    // Missing or malformed Ids were reported when the element itself was checked, so they are
    // passed over here.
    if (id == element.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
    // emplace leaves an existing entry alone, so repeats all refer to the first use: for the Ids
    // a, b, a, a, elements 2 and 3 are both reported against element 0.
    const auto [first, inserted] = firstUse.emplace(id->get<std::string>(), index);
    if (!inserted)
      problems.push_back(ElementLabel(kind, index, element) + ": Id " + Dumped(*id) + " is also the Id of " +
                         std::string(kind) + " " + std::to_string(first->second));
  }
}

// All four keys are required. Priority may be any 32-bit integer, zero and negative ones included.
void CheckCategory(const json& category, ElementProblems& problems) {
  NonEmptyString(category, "Id", problems);
  NonEmptyString(category, "DisplayName", problems);
  if (const json* value = Required(category, "ItemClass", problems))
    NameAmong(*value, "ItemClass", "an item class", ITEM_CLASSES, problems);
  if (const json* value = Required(category, "Priority", problems))
    WholeInRange(*value, "Priority", INT32_MINIMUM, INT32_MAXIMUM, problems);
  ReportUnknownKeys(category, CATEGORY_KEYS, problems);
}

}  // namespace

// The views point at the string literals of the table, so they remain valid after the returned
// vector is gone.
std::vector<std::string_view> ChallengeModelNames() {
  std::vector<std::string_view> names;
  for (const ChallengeModel& model : CHALLENGE_MODELS) names.push_back(model.Name);
  return names;
}

// A value that is not an array gives a single problem and ends the check. Otherwise the problems
// come in a fixed order: those of the elements, then repeated Ids, then difficulties with too few
// definitions.
std::vector<std::string> CheckDailyChallenges(const json& value) {
  std::vector<std::string> problems;
  if (!value.is_array()) {
    problems.push_back("DailyChallenges must be an array of challenge definitions, not " +
                       std::string(value.type_name()));
    return problems;
  }
  // Slot 0 counts difficulty 1, slot 2 counts difficulty 3; the braces start all of them at zero.
  std::array<int, 3> perDifficulty{};
  for (std::size_t index = 0; index < value.size(); ++index) {
    const json& definition = value[index];
    // Made before the type test so that an element that is no object is reported with its position
    // too.
    ElementProblems element(problems, ElementLabel("definition", index, definition));
    if (!definition.is_object()) {
      element.Add("must be an object, not " + std::string(definition.type_name()));
      continue;
    }
    // A definition counts toward its difficulty even if other fields are wrong. A bad Variant1,
    // say, does not also bring up a message that definitions are lacking.
    if (const std::optional<int> difficulty = CheckDefinition(definition, element))
      ++perDifficulty[static_cast<std::size_t>(*difficulty - 1)];
  }
  CheckUniqueIds(value, "definition", problems);
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    const int count = perDifficulty[static_cast<std::size_t>(difficulty - 1)];
    if (count < MIN_DEFINITIONS_PER_DIFFICULTY)
      problems.push_back("difficulty " + std::to_string(difficulty) + " has " + std::to_string(count) +
                         " definitions; the daily draw needs at least " +
                         std::to_string(MIN_DEFINITIONS_PER_DIFFICULTY));
  }
  return problems;
}

// Works like CheckDailyChallenges but asks for no minimum number, so an empty array has no
// problems.
std::vector<std::string> CheckShopCategories(const json& value) {
  std::vector<std::string> problems;
  if (!value.is_array()) {
    problems.push_back("ShopCategories must be an array of shop categories, not " + std::string(value.type_name()));
    return problems;
  }
  for (std::size_t index = 0; index < value.size(); ++index) {
    const json& category = value[index];
    ElementProblems element(problems, ElementLabel("category", index, category));
    if (!category.is_object()) {
      element.Add("must be an object, not " + std::string(category.type_name()));
      continue;
    }
    CheckCategory(category, element);
  }
  // Runs over the whole array after the loop, because a repeated Id shows only when elements are
  // compared with each other.
  CheckUniqueIds(value, "category", problems);
  return problems;
}

}  // namespace hopscape::server
