/*
 * Turns a JSON object of XP amounts into a filled table, or throws before a table exists. The
 * known keys are read first, then a second pass refuses extra ones.
 */
#include "title/ChallengeRewardTable.h"

#include <stdexcept>
#include <string>

namespace hopscape::server {

ChallengeRewardTable ChallengeRewardTable::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) throw std::invalid_argument("expected an object of XP amounts");
  static constexpr const char* KEYS[] = {"1", "2", "3", "Bonus"};
  std::int32_t amounts[4];
  for (int i = 0; i < 4; ++i) {
    const auto found = value.find(KEYS[i]);
    if (found == value.end()) throw std::invalid_argument(std::string("missing \"") + KEYS[i] + "\"");
    // An amount written as 100.0 is refused too, because the parser keeps it as a floating-point
    // number.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0 || found->get<std::int64_t>() > 1'000'000) {
      throw std::invalid_argument(std::string("\"") + KEYS[i] + "\" must be a whole number from 0 to 1000000");
    }
    amounts[i] = found->get<std::int32_t>();
  }
  for (const auto& [key, amount] : value.items()) {
    if (key != "1" && key != "2" && key != "3" && key != "Bonus") {
      throw std::invalid_argument("unknown key \"" + key + "\" (expected \"1\", \"2\", \"3\" and \"Bonus\")");
    }
  }
  ChallengeRewardTable table;
  // The order of KEYS decides the slots: "2" fills amounts[1], which ForDifficulty(2) reads back.
  table._byDifficulty = {amounts[0], amounts[1], amounts[2]};
  table._bonus = amounts[3];
  return table;
}

}  // namespace hopscape::server
