/*
 * Picks a hint from the length of the last round each time the object is enabled, then lets the
 * player step through the others. Enabling and both browsing methods go through Show, which keeps
 * the index and updates the text and its font size. Only the round length can lead to the last
 * entry, since browsing wraps around before it.
 */
#include "ui/RandomHint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "round/TimeTracker.h"

namespace hopscape {

// The order matters: a longer round maps to a higher index, and the final position is treated
// apart for browsing and font size. A new hint belongs before the last entry.
const std::array<std::string_view, 32> RandomHint::HINTS = {
    "Hint: Tap to jump.",
    "Hint: Jump again in mid air - the double-doge-hop.",
    "Hint: Squash the creeps from above.",
    "Hint: Jump a bit higher by holding the jump button. Longer taps = higher hops.",
    "Hint: Double jumps are useful when going up the ramp.",
    "Hint: Don't forget your double jump to escape hairy situations!",
    "Hint: You get an extra jump after squashing a creep!",
    "Hint: The doge has been spotted atop the lunar landers.",
    "Hint: Bounce off the gondolas to reverse direction.",
    "Hint: Creeps in portals can't harm you yet, but can be squashed!",
    "Hint: The portal pattern is always the same; plan accordingly.",
    "Hint: Get a 3x combo to earn some cool shades and an extra life!",
    "Hint: Watch out for falling creeps! Use the gondolas to avoid death from above.",
    "Hint: Any 3x combo will earn you shades, which protect you from creeps!",
    "Hint: You can see which direction a creep is facing while it's in the portal.",
    "Hint: Control the creep population or you will run out of room!",
    "Hint: Try to 3x stomp the big fellas right when they spawn - easy shades!",
    "Hint: Flying creeps will never hit you on the ground, but watch out on jumps!",
    "Hint: Creeps in hats have twice the health - happy stomping!",
    "Hint: Creeps are powered by coins... maybe they can power up our doge too!",
    "Hint: Coins drop each time you dispatch a creep while on a combo streak!",
    "Hint: Five coins = a powerup: extra lives, stomping power, or a helping hoof!",
    "Hint: First stomp off the hats, then dispatch the creeps!",
    "Hint: Wearing a cape means extra damage - double for red, triple for gold!",
    "Hint: Collect coins early and often... you need those powerups flowing!",
    "Hint: Coins only stick around for 5 seconds; snap 'em up quick!",
    "Hint: Getting stuck? Try stacking creeps for combos so you can earn more coins!",
    "Hint: Hats causing you trouble? The cape powerups grant extra stompin' damage!",
    "Hint: Creeps keep getting stronger, so try to stay ahead of them with early coins!",
    "Hint: Powerups only last a short while, so collect coins as fast as you can!",
    "Hint: The creeps brought chaos... but doge eats chaos for breakfast.",
    "such score!",
};

namespace {
// With 32 entries this is 31, so browsing covers indexes 0 to 30.
constexpr int LAST = static_cast<int>(RandomHint::HINTS.size()) - 1;
}

int RandomHint::IndexForRound(float seconds) {
  // Written as a negated comparison so that NaN, which compares false with everything, also gives
  // 0 and never reaches the cast to int.
  if (!(seconds > 0)) return 0;
  const float share = std::min(seconds / FULL_ROUND_SECONDS, 1.0f);
  // A round of 95 seconds has a share of 0.5, and 0.5 x 31 = 15.5 gives index 15. The share
  // reaches 1, and with it index 31, only from 190 seconds on; 189 seconds gives about 30.8 and so
  // index 30.
  return static_cast<int>(std::floor(share * static_cast<float>(LAST)));
}

void RandomHint::OnEnable() {
  const TimeTracker* timer = TimeTracker::Instance();
  Show(IndexForRound(timer ? timer->LastRoundTimeElapsed() : 0));
}

void RandomHint::NextHint() {
  int next = _index + 1;
  // From 30 the next index would be 31, so it wraps to 0; from the last entry itself, 32 wraps to
  // 0 as well.
  if (next >= LAST) next = 0;
  Show(next);
}

void RandomHint::PreviousHint() {
  int previous = _index - 1;
  // From 0 this goes to 30; from the last entry at 31 the plain step down also lands on 30.
  if (previous < 0) previous = LAST - 1;
  Show(previous);
}

void RandomHint::Show(int index) {
  // Kept even when there is no Text to write to, so browsing still moves on.
  _index = index;
  Text* text = GetComponent<Text>();
  if (!text) {
    Log::Warning("RandomHint " + Name() + ": no Text on its object");
    return;
  }
  text->SetText(std::string(HINTS[static_cast<std::size_t>(index)]));
  text->SetFontSize(index == LAST ? LargeFontSize : SmallFontSize);
}

}  // namespace hopscape
