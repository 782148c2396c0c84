#pragma once
// Checks of the title-data values "DailyChallenges" and "ShopCategories" before the server serves
// them: the game trusts them blindly, so a typo in a model name or a missing variant would give
// players a challenge that can never complete.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hopscape::server {

/// The draw takes the weekday's position (0 to 6) of each difficulty's shuffled list, with no
/// wrap-around.
inline constexpr int MIN_DEFINITIONS_PER_DIFFICULTY = 7;

/// Longest wait, in round seconds, that a definition may ask for: rounds last one to five
/// minutes, so a longer one would practically never be reached.
inline constexpr int MAX_CHALLENGE_SECONDS = 600;

/// The names of the game's 22 challenge models, exactly as a definition's "Model" spells them,
/// in the game's order.
std::vector<std::string_view> ChallengeModelNames();

/// The problems of a "DailyChallenges" value (an array of challenge definitions), each naming the
/// definition by its position from 0 (and its Id when it has one) and what is wrong; empty when
/// the game can draw and complete every definition.
std::vector<std::string> CheckDailyChallenges(const nlohmann::json& value);

/// The problems of a "ShopCategories" value (an array of shop categories), each naming the
/// category by its position from 0 (and its Id when it has one); empty when it is valid.
std::vector<std::string> CheckShopCategories(const nlohmann::json& value);

}  // namespace hopscape::server
