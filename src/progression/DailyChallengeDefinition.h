#pragma once
// DailyChallengeDefinition: one challenge as the title data gives it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape {

struct DailyChallengeDefinition {
  /// Unique key: stored as the day's pick, reported in analytics.
  std::string Id;
  /// What the player reads.
  std::string Description;
  /// 1 Easy, 2 Medium, 3 Hard; any other value is never drawn.
  std::int32_t Difficulty = 0;
  /// Name of the tracker class that counts progress.
  std::string Model;
  /// Steps needed for completion.
  std::int32_t Requirement = 0;
  /// The model's parameters (a JSON number or string), when given.
  std::optional<nlohmann::json> Variant1;
  std::optional<nlohmann::json> Variant2;
  /// A cosmetic kind's name: progress then counts once per distinct equipped item of that kind.
  std::optional<std::string> UniqueCosmetic;

  /// Reads one record. A missing key leaves its field empty; a key of the wrong type does too,
  /// and adds a line naming the record (`index` in the list) and the key to `problems`.
  static DailyChallengeDefinition FromJson(const nlohmann::json& record, std::size_t index,
                                           std::vector<std::string>& problems);
};

}  // namespace hopscape
