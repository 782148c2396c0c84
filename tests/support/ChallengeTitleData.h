#pragma once
// Challenge definitions for tests: `perDifficulty` definitions of each difficulty, Ids "e0",
// "m0", "h0" ... in title-data order, all counting rounds.

#include <string>

#include <nlohmann/json.hpp>

namespace hopscape::testing {

inline nlohmann::json ChallengeDefinitions(int perDifficulty, const char* model = "CompleteXRounds") {
  nlohmann::json list = nlohmann::json::array();
  const char* prefixes[] = {"e", "m", "h"};
  for (int difficulty = 1; difficulty <= 3; ++difficulty)
    for (int i = 0; i < perDifficulty; ++i)
      list.push_back({{"Id", prefixes[difficulty - 1] + std::to_string(i)},
                      {"Description", "Play rounds"},
                      {"Difficulty", difficulty},
                      {"Model", model},
                      {"Requirement", 2}});
  return list;
}

}  // namespace hopscape::testing
