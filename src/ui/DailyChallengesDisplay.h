#pragma once
// DailyChallengesDisplay: the older challenge footer: at each round start it slides up, scrolls
// its text once when it is wider than its window, and slides away.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tween/Tween.h"
#include "ui/FooterSlide.h"

namespace hopscape {

class GameObject;
class RectTransform;
struct GameFlowEvent;

class DailyChallengesDisplay final : public Component {
 public:
  /// Seconds the scroll takes, and waits before it starts and after it ends.
  static constexpr float SCROLL_SECONDS = 3;
  static constexpr float PAUSE_SECONDS = 1;

  Ref<GameObject> MarqueeMask;
  Ref<GameObject> MarqueeContent;

  /// Slides up; `arrived` when there.
  void Show(std::function<void()> arrived);
  /// Slides down after `delay` seconds and puts the strip back.
  void Hide(float delay);
  /// Scrolls the strip to its end when it is wider than its window, then hides.
  void MarqueePlay(std::function<void()> done);
  void EndMarquee();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameFlow(const GameFlowEvent& event);
  RectTransform* ContentRect() const;

  FooterSlide _footer;
  Vector2 _marqueeStartPosition;
  Vector2 _marqueeEndPosition;
  Tween _marqueePlayTween;
  Subscription _gameFlow;
};

}  // namespace hopscape
