#pragma once
// TitleDataChecks: a registry of checks per title-data key. A check reads the parsed value,
// throws std::invalid_argument with the problem, and may fill the typed tables of the server.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hopscape::server {

struct TitleData;

class TitleDataChecks {
 public:
  using Check = std::function<void(const nlohmann::json& value, TitleData& into)>;

  /// Registers (or replaces) the check of `key`; a required key must be present in the folder.
  void Add(const std::string& key, Check check, bool required = true);
  /// The checks of the five keys the game reads: typed tables for "LevelProgression",
  /// "CurrentSeason" and "DailyChallengeRewards", and the content checks of "DailyChallenges" and
  /// "ShopCategories" (every problem found, in one message).
  static TitleDataChecks Default();

  /// Runs the check of `key` (none registered: the value is served unchecked).
  void Run(const std::string& key, const nlohmann::json& value, TitleData& into) const;
  std::vector<std::string> RequiredKeys() const;

 private:
  struct Entry {
    Check Run;
    bool Required = true;
  };
  std::map<std::string, Entry> _checks;
};

}  // namespace hopscape::server
