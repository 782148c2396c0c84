/*
 * Turns one JSON record into a challenge definition without giving up on a badly typed field.
 * Small readers for text, numbers and variants share one pattern: a missing or null key leaves the
 * default, a fitting value is stored, and anything else adds a line to the caller's problem list.
 * The caller therefore gets a definition back even when problems were added.
 */
#include "progression/DailyChallengeDefinition.h"

#include <limits>

namespace hopscape {

namespace {
// The id is added only when known: index 4 with id "abc" reads as definition 4 ("abc").
std::string Where(std::size_t index, const std::string& id) {
  std::string where = "definition " + std::to_string(index);
  if (!id.empty()) where += " (\"" + id + "\")";
  return where;
}
}  // namespace

DailyChallengeDefinition DailyChallengeDefinition::FromJson(const nlohmann::json& record, std::size_t index,
                                                            std::vector<std::string>& problems) {
  DailyChallengeDefinition definition;
  const auto idIt = record.find("Id");
  // Read ahead of the other fields so that their problem lines can name the record. A wrong type
  // is passed over here and reported once, by the text reader below.
  if (idIt != record.end() && idIt->is_string()) definition.Id = idIt->get<std::string>();
  // Call this only for a key that was found, because at() throws for a missing one.
  auto wrong = [&](const char* key, const char* expected) {
    problems.push_back(Where(index, definition.Id) + ": \"" + key + "\" must be " + expected + ", not " +
                       record.at(key).type_name());
  };
  auto text = [&](const char* key, std::string& field) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return;
    if (it->is_string())
      field = it->get<std::string>();
    else
      wrong(key, "a string");
  };
  auto number = [&](const char* key, std::int32_t& field) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return;
    // 3.0 is refused because JSON holds it as a floating-point value, and 3000000000 because it
    // does not fit 32 bits; the field then keeps its default.
    if (it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
      field = static_cast<std::int32_t>(it->get<std::int64_t>());
    else
      wrong(key, "a whole number");
  };
  auto variant = [&](const char* key, std::optional<nlohmann::json>& field) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return;
    // Kept as raw JSON, since the meaning depends on the model; the tracker converts it when
    // asked.
    if (it->is_number() || it->is_string())
      field = *it;
    else
      wrong(key, "a number or a string");
  };
  text("Id", definition.Id);
  text("Description", definition.Description);
  number("Difficulty", definition.Difficulty);
  text("Model", definition.Model);
  number("Requirement", definition.Requirement);
  variant("Variant1", definition.Variant1);
  variant("Variant2", definition.Variant2);
  std::string cosmetic;
  text("UniqueCosmetic", cosmetic);
  // The tracker applies its once-per-item rule whenever this optional is set, so an empty name
  // must leave it unset.
  if (!cosmetic.empty()) definition.UniqueCosmetic = cosmetic;
  return definition;
}

}  // namespace hopscape
