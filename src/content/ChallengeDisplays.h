#pragma once
// The daily challenges on the stage's screen: the round-start marquee and the completion pop-up
// at the bottom edge, the list that slides in beside the pause menu, and the older scrolling
// footer (built switched off: the marquee took its place).

namespace hopscape {
class DailyChallengePauseMenu;
class DailyChallengesDisplay;
class RectTransform;
}  // namespace hopscape

namespace hopscape::content {

/// Builds the footers under the stage's `canvas` and the list beside the pause menu on a canvas of
/// its own; the list comes and goes with the pause menu.
DailyChallengePauseMenu& BuildChallengeDisplays(RectTransform& canvas);
/// The older footer display alone, active, under `canvas` (for a look at it beside the marquee).
DailyChallengesDisplay& BuildOlderChallengeFooter(RectTransform& canvas);

}  // namespace hopscape::content
