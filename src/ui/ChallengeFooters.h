#pragma once
// What the challenge footers share: who sees them (players above level 4, once their profile is
// in) and the challenge the round-start marquee shows.

#include <cstdint>

namespace hopscape {

class AbstractChallengeModel;
class DailyChallengeSet;

namespace ChallengeFooters {

/// Players up to this level see neither the marquee nor the completion pop-up.
inline constexpr std::int32_t MIN_LEVEL_SHOWN_ABOVE = 4;

/// True when the player's profile is loaded and its level is above 4.
bool PlayerSeesFooters();
/// The open challenge of lowest difficulty (the set's order among equals); none when every one
/// is complete or there is no set.
const AbstractChallengeModel* EasiestOpen(const DailyChallengeSet* today);

}  // namespace ChallengeFooters
}  // namespace hopscape
