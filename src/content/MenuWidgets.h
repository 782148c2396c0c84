#pragma once
// Widgets the menu screens share: the high-score card, the counter badge, the goat avatar.

#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace hopscape {
class Badge;
class DareAvatar;
class HighScoreCard;
class RectTransform;
class Text;
}  // namespace hopscape

namespace hopscape::content {

/// A goat on a tinted square, `size` large, at `position` from `anchor` of `parent`.
DareAvatar& AddAvatar(RectTransform& parent, Vector2 anchor, Vector2 position, float size);
/// A card of one board's best: heading, goat, name and score.
HighScoreCard& AddHighScoreCard(RectTransform& parent, std::string name, std::string_view heading, Vector2 anchor,
                                Vector2 position, Text** headingText = nullptr);
/// A red counter bubble on the upper right corner of `button` (hidden until counted).
Badge& AddBadge(RectTransform& button);

}  // namespace hopscape::content
