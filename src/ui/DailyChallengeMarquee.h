#pragma once
// DailyChallengeMarquee: at each round start, a footer slides up with the easiest challenge still
// open; a text too long for its window scrolls past, then the footer slides away. Only players
// above level 4 see it.

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "ui/FooterSlide.h"

namespace hopscape {

class GameObject;
class MarqueeItem;
class RectTransform;
struct DailyChallengesLoadedEvent;
struct GameFlowEvent;

class DailyChallengeMarquee final : public Component {
 public:
  /// Seconds the footer stays when its text fits its window.
  static constexpr float STILL_SECONDS = 4;
  /// Seconds before the strip scrolls, and the footer stays after it stopped.
  static constexpr float SCROLL_DELAY_SECONDS = 1;

  Color CheckCompleteColor{0.55f, 1.0f, 0.47f, 1};
  Color CheckIncompleteColor{1, 1, 1, 0.55f};
  Ref<GameObject> Panel;
  /// The strip's window and the strip that scrolls in it.
  Ref<GameObject> Mask;
  Ref<GameObject> Content;
  Ref<hopscape::MarqueeItem> MarqueeItem;
  int ScrollSpeedPixelsPerSecond = 400;

  /// Shows the footer when it has started, the player is above level 4 and a challenge is open.
  void MarqueeShow();
  /// Puts the easiest open challenge on the strip; false when every one is done.
  bool LoadContent();
  /// Slides the footer up; `arrived` when it is there.
  void Show(std::function<void()> arrived);
  /// Slides the footer down after `delay` seconds, then resets the strip and hides the panel.
  void Hide(float delay);
  /// Scrolls the strip when it is wider than its window (true), else only hides later (false).
  bool MarqueePlay(std::function<void()> done);
  void EndMarquee();
  bool Started() const { return _started; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLoaded(const DailyChallengesLoadedEvent&);
  void OnGameFlow(const GameFlowEvent& event);
  Task<void> StartWhenLoaded();
  RectTransform* ContentRect() const;

  FooterSlide _footer;
  Vector2 _marqueeStartPosition;
  Tween _marqueePlayTween;
  bool _started = false;
  bool _starting = false;
  Subscription _loaded;
  Subscription _gameFlow;
};

}  // namespace hopscape
