#pragma once
// DailyChallengePauseMenu: today's challenges in a list that slides in beside the pause menu,
// each row with its progress, and a bonus row that shows done once all three are complete or
// the server granted the day's bonus.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace hopscape {

class ChallengeItem;
class GameObject;
struct DailyChallengeBonusReceivedEvent;
struct DailyChallengeProgressEvent;
struct DailyChallengesLoadedEvent;
struct PauseEvent;

class DailyChallengePauseMenu final : public Component {
 public:
  /// Seconds of the slide in and out (real time: the game's time stands while paused).
  static constexpr float SLIDE_SECONDS = 0.25f;
  /// Anchored x the list slides out to.
  static constexpr float HIDDEN_X = 512;

  /// The list panel that slides.
  Ref<GameObject> UI;
  /// One row per challenge, in the order of today's set.
  std::vector<Ref<ChallengeItem>> ChallengeItems;
  Ref<ChallengeItem> ChallengeItemBonus;

  void Show();
  void Hide();
  bool Started() const { return _started; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  void OnLoaded(const DailyChallengesLoadedEvent&);
  void OnPause(const PauseEvent& event);
  void OnProgress(const DailyChallengeProgressEvent& event);
  void OnBonusReceived(const DailyChallengeBonusReceivedEvent&);
  bool AllRowsComplete() const;

  bool _started = false;
  Subscription _loaded;
  Subscription _pause;
  Subscription _progress;
  Subscription _bonus;
};

}  // namespace hopscape
