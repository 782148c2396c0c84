#pragma once
// DailyChallengePopup: a footer that slides up for a moment whenever a challenge is completed,
// naming it. Only players above level 4 see it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "ui/FooterSlide.h"

namespace hopscape {

class AbstractChallengeModel;
class GameObject;
class Text;
struct DailyChallengeCompletedEvent;

class DailyChallengePopup final : public Component {
 public:
  Ref<GameObject> Panel;
  Ref<Text> MessageText;
  /// Seconds the pop-up stays up once it arrived.
  float LingerTime = 2;

  /// Slides the pop-up up naming `challenge`, then away after LingerTime.
  void Show(const AbstractChallengeModel& challenge);
  /// Slides it down after `delay` seconds and hides the panel.
  void Hide(float delay);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCompleted(const DailyChallengeCompletedEvent& event);

  FooterSlide _footer;
  Subscription _completed;
};

}  // namespace hopscape
