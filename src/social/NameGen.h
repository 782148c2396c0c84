#pragma once
// NameGen: playful default names for players without one ("ninja doge #042").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hopscape {

class Rndm;

class NameGen {
 public:
  /// The base names, in this order.
  static constexpr std::array<std::string_view, 13> A = {
      "unnamed doge", "anonymous doge", "some doge",  "doge w/ no name", "doge who?", "ghost doge", "secret doge",
      "ninja doge",   "doge incognito", "shy doge",   "cheeky doge",     "doge the nameless", "a doge"};

  /// A base name, " #" and a number from 1 to 999 in three digits, drawn from a generator of its
  /// own, so naming a player never moves the game's seeded sequences.
  static std::string GenerateName();
  /// The same, drawn from `random`.
  static std::string GenerateName(Rndm& random);
};

}  // namespace hopscape
