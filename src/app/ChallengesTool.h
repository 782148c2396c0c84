#pragma once
// The designer's look at the daily draw: `hopscape challenges --date YYYY-MM-DD [--days N]
// [--title-data FILE]` prints, for each date from the given one on, one JSON object per line with
// the day value (in this machine's time zone, as the game computes it), the week's seed, the
// weekday, the generator's state after each shuffle and the three Ids drawn.

#include <iosfwd>

namespace hopscape {

/// True when argv names the tool ("hopscape challenges ...").
bool IsChallengesToolCall(int argc, char** argv);
/// Runs the tool on argv (argv[1] being "challenges"); returns the exit status (0; 1 for title
/// data the draw cannot use; CLI11's status for a bad command line).
int RunChallengesTool(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace hopscape
