#pragma once
// DailyChallengeDefinitions: the title data's challenge definitions, by difficulty for the daily
// draw and by Id for the stored picks.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/DailyChallengeDefinition.h"

namespace hopscape {

class DailyChallengeDefinitions {
 public:
  /// Definitions a difficulty needs for the draw: one per weekday.
  static constexpr std::size_t MIN_PER_DIFFICULTY = 7;

  /// Reads the title-data value "DailyChallenges" (an array of records) and logs "DailyChallenges
  /// loading N challenge definitions". What is wrong with the records (a record that is not an
  /// object, a key of the wrong type, a missing or repeated Id) is kept in Problems(); a value
  /// that is not an array reads as no definitions, with a problem saying so.
  static DailyChallengeDefinitions FromJson(const nlohmann::json& value);

  /// Definitions of difficulty 1, 2 and 3, each in title-data order.
  std::vector<DailyChallengeDefinition> Easy;
  std::vector<DailyChallengeDefinition> Medium;
  std::vector<DailyChallengeDefinition> Hard;

  /// The definition with `id` (the later one when two share it), whatever its difficulty; null
  /// when none.
  const DailyChallengeDefinition* GetDefinition(const std::string& id) const;
  /// The list of difficulty 1 to 3; null for another.
  const std::vector<DailyChallengeDefinition>* ForDifficulty(int difficulty) const;

  /// What reading found wrong; the definitions read are usable all the same.
  const std::vector<std::string>& Problems() const { return _problems; }
  /// What stops the daily draw: a difficulty with fewer than seven definitions, a model that
  /// `isModel` does not know. Empty when the draw can run.
  template <class IsModel>
  std::vector<std::string> DrawProblems(IsModel isModel) const;

 private:
  std::map<std::string, DailyChallengeDefinition, std::less<>> _byId;
  std::vector<std::string> _problems;
  // Model and Id of every record read, in order, for the model check.
  std::vector<std::pair<std::string, std::string>> _models;
};

/// "Easy", "Medium", "Hard" for 1 to 3, else the number.
std::string DifficultyName(int difficulty);

template <class IsModel>
std::vector<std::string> DailyChallengeDefinitions::DrawProblems(IsModel isModel) const {
  std::vector<std::string> problems;
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    const auto& list = *ForDifficulty(difficulty);
    if (list.size() < MIN_PER_DIFFICULTY)
      problems.push_back("only " + std::to_string(list.size()) + " " + DifficultyName(difficulty) + " (difficulty " +
                         std::to_string(difficulty) + ") challenge definitions; the daily draw needs at least " +
                         std::to_string(MIN_PER_DIFFICULTY));
  }
  for (const auto& [model, id] : _models)
    if (!isModel(model)) problems.push_back("Failed to load challenge model " + model + " (definition \"" + id + "\")");
  return problems;
}

}  // namespace hopscape
