#pragma once
// ChallengeItem: one row of the challenge list beside the pause menu: the challenge's text, a bar
// of its progress and a check once it is done. The bonus row is shown done without a challenge.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class AbstractChallengeModel;
class Image;
class LayoutGroup;
class SimpleProgressBar;
class Text;

class ChallengeItem final : public Component {
 public:
  Ref<Text> Title;
  Ref<SimpleProgressBar> ProgressBar;
  Ref<Image> CheckIcon;
  /// Rebuilt after the title changes, so a longer text gets its room.
  Ref<LayoutGroup> VerticalGroup;

  /// Shows `model` (its progress, its check, its description), or hides the row for none. The
  /// tracker belongs to today's set; a new set gives every row its tracker again.
  void SetChallenge(const AbstractChallengeModel* model);
  /// Forgets the tracker and shows the row done: bar full, check on.
  void SetCompleted();
  const AbstractChallengeModel* Challenge() const { return _challenge; }

 private:
  const AbstractChallengeModel* _challenge = nullptr;
};

}  // namespace hopscape
