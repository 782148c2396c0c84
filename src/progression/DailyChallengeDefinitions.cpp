/*
 * Reads the title data's challenge array into two views: a list per difficulty, which the daily
 * draw indexes, and a map by Id, which finds a single definition. Each object in the array is
 * parsed, entered in the map and the model list, and then moved into the list of its difficulty.
 * Faults in the data are gathered as text and reading goes on, so one bad record does not cost the
 * others.
 */
#include "progression/DailyChallengeDefinitions.h"

#include "platform/engine/Log.h"

namespace hopscape {

std::string DifficultyName(int difficulty) {
  switch (difficulty) {
    case 1: return "Easy";
    case 2: return "Medium";
    case 3: return "Hard";
    default: return std::to_string(difficulty);
  }
}

DailyChallengeDefinitions DailyChallengeDefinitions::FromJson(const nlohmann::json& value) {
  DailyChallengeDefinitions definitions;
  if (!value.is_array()) {
    definitions._problems.push_back(std::string("the value must be an array of challenge definitions, not ") +
                                    value.type_name());
    Log::Info("DailyChallenges loading 0 challenge definitions");
    return definitions;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_object()) {
      definitions._problems.push_back("definition " + std::to_string(i) + ": must be an object, not " +
                                      value[i].type_name());
      // The skipped element still uses up its index, so the numbers in later problem lines match
      // positions in the array.
      continue;
    }
    DailyChallengeDefinition definition = DailyChallengeDefinition::FromJson(value[i], i, definitions._problems);
    // Checked before the insertion below; afterwards every Id would look repeated.
    if (definition.Id.empty())
      definitions._problems.push_back("definition " + std::to_string(i) + ": has no Id");
    else if (definitions._byId.contains(definition.Id))
      definitions._problems.push_back("definition " + std::to_string(i) + " (\"" + definition.Id +
                                      "\"): the Id is used before; this one is the one found by Id");
    // The map and the model list take copies first, because the switch below moves the definition
    // away. With a repeated Id only the map entry is replaced: the earlier record stays in its
    // difficulty list and can still be drawn.
    definitions._byId.insert_or_assign(definition.Id, definition);
    definitions._models.emplace_back(definition.Model, definition.Id);
    switch (definition.Difficulty) {
      case 1: definitions.Easy.push_back(std::move(definition)); break;
      case 2: definitions.Medium.push_back(std::move(definition)); break;
      case 3: definitions.Hard.push_back(std::move(definition)); break;
      default: break;  // findable by Id, never drawn
    }
  }
  Log::Info("DailyChallenges loading " + std::to_string(value.size()) + " challenge definitions");
  return definitions;
}

const DailyChallengeDefinition* DailyChallengeDefinitions::GetDefinition(const std::string& id) const {
  const auto it = _byId.find(id);
  // The pointer leads into this object's map, so it must not outlive the object.
  return it == _byId.end() ? nullptr : &it->second;
}

const std::vector<DailyChallengeDefinition>* DailyChallengeDefinitions::ForDifficulty(int difficulty) const {
  switch (difficulty) {
    case 1: return &Easy;
    case 2: return &Medium;
    case 3: return &Hard;
    // Callers that dereference the result directly must keep to 1, 2 and 3, as the draw's loops
    // do.
    default: return nullptr;
  }
}

}  // namespace hopscape
