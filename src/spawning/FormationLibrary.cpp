/*
 * Holds the fixed table of formations and picks from it at random around a mean difficulty. The
 * table is built on first use, then copied into one list per difficulty, also on first use. A
 * random pick draws a difficulty from a bell curve, rounds it to a whole number and chooses within
 * that list.
 */
#include "spawning/FormationLibrary.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Random.h"
#include "spawning/RandomMode.h"

namespace hopscape {

namespace {
using L = SpawnLocation;
constexpr bool HATS = true;

// Every difficulty from 1 to MAX_DIFFICULTY needs at least one entry, as GetRandomFormation picks
// from the list of the drawn one. Locations are listed in opening order. An invalid entry makes
// the Formation constructor throw on first use of the table.
std::vector<Formation> BuildFormations() {
  return {
      Formation(1, "Middle Pea", HATS, {L::E1LowCenter}),
      Formation(1, "Left Pea", HATS, {L::E1FarLeft}),
      Formation(1, "Right Pea", HATS, {L::E1FarRight}),
      Formation(1, "Middle hotdog", HATS, {L::E2MidCenter}),
      Formation(1, "Edge hotdogs", HATS, {L::E2MidLeft, L::E2MidRight}),
      Formation(2, "Edge Peas", HATS, {L::E1FarLeft, L::E1FarRight}),
      Formation(2, "Two Top Pea", HATS, {L::E1TopLeft, L::E1TopRight}),
      Formation(3, "Triangle Peas", HATS, {L::E1TopLeft, L::E1TopRight, L::E1LowCenter}),
      Formation(3, "Three Peas", HATS, {L::E1FarLeft, L::E1LowCenter, L::E1FarRight}),
      Formation(3, "Edge Dogs + Peas", HATS, {L::E1FarLeft, L::E1FarRight, L::E2MidLeft, L::E2MidRight}),
      Formation(3, "Middle Potato", HATS, {L::E3LowCenter}),
      Formation(3, "Triangle Mixed", HATS, {L::E1TopLeft, L::E2MidCenter, L::E1TopRight}),
      Formation(4, "Dogs + Top Peas", HATS, {L::E2MidLeft, L::E2MidRight, L::E2MidCenter, L::E1TopLeft, L::E1TopRight}),
      Formation(4, "Left Potato", HATS, {L::E3LowLeft, L::E2MidCenter}),
      Formation(4, "Right Potato", HATS, {L::E3LowRight, L::E2MidCenter}),
      Formation(5, "All Peas", HATS, {L::E1TopLeft, L::E1TopRight, L::E1LowCenter, L::E1FarLeft, L::E1FarRight}),
      Formation(5, "Double Potatoes", HATS, {L::E3LowLeft, L::E3LowRight, L::E2MidCenter}),
      Formation(6, "Top 2 Potatoes", HATS, {L::E3TopLeft, L::E3TopRight}),
  };
}

using ByDifficulty = std::array<std::vector<Formation>, RandomMode::MAX_DIFFICULTY>;

// Slot 0 holds difficulty 1, slot 5 difficulty 6. Formations keep their table order within a list.
const ByDifficulty& FormationsByDifficulty() {
  static const ByDifficulty byDifficulty = [] {
    ByDifficulty lists;
    for (const Formation& formation : FormationLibrary::Formations())
      lists[static_cast<std::size_t>(formation.Difficulty() - 1)].push_back(formation);
    return lists;
  }();
  return byDifficulty;
}
}  // namespace

const std::vector<Formation>& FormationLibrary::Formations() {
  static const std::vector<Formation> formations = BuildFormations();
  return formations;
}

// Outside the valid range the result is a shared empty list, so the reference stays valid for the
// whole run.
const std::vector<Formation>& FormationLibrary::FormationsOfDifficulty(int difficulty) {
  static const std::vector<Formation> none;
  if (difficulty < 1 || difficulty > RandomMode::MAX_DIFFICULTY) return none;
  return FormationsByDifficulty()[static_cast<std::size_t>(difficulty - 1)];
}

int FormationLibrary::RoundDifficulty(float draw) {
  // Converting NaN or a float beyond int's range to int is undefined, so such draws are refused
  // first.
  if (!std::isfinite(draw) || std::fabs(draw) > 1e6f)
    throw std::invalid_argument("RoundDifficulty: " + std::to_string(draw) + " is no difficulty");
  const float below = std::floor(draw);
  const float fraction = draw - below;
  if (fraction > 0.5f) return static_cast<int>(below) + 1;
  if (fraction < 0.5f) return static_cast<int>(below);
  // Exactly halfway: 2.5 has the even 2 below and keeps it, 3.5 has the odd 3 and moves up to 4.
  const int whole = static_cast<int>(below);
  return whole % 2 == 0 ? whole : whole + 1;
}

Formation FormationLibrary::GetRandomFormation(float meanDifficulty) {
  if (!std::isfinite(meanDifficulty))
    throw std::invalid_argument("GetRandomFormation: the mean difficulty is not a finite number");
  const float draw = RandomMode::BellCurveRandom(1, static_cast<float>(RandomMode::MAX_DIFFICULTY), meanDifficulty,
                                                 DIFFICULTY_RADIUS);
  const std::vector<Formation>& candidates = FormationsOfDifficulty(RoundDifficulty(draw));
  // Returned by value, so the caller's copy is independent of the shared lists.
  return candidates[static_cast<std::size_t>(EngineRandom::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace hopscape
