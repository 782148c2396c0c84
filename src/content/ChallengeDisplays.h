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

/// Builds the four displays under the stage's `canvas`; the pause menu shows the list it returns.
DailyChallengePauseMenu& BuildChallengeDisplays(RectTransform& canvas);
/// The older footer display alone, active, under `canvas` (for a look at it beside the marquee).
DailyChallengesDisplay& BuildOlderChallengeFooter(RectTransform& canvas);

}  // namespace hopscape::content
