#pragma once
// MainStageTest: the real stage scene "Main", loaded from the game's content into a test world,
// with an in-memory settings store, a recording analytics sink and no network. Helpers step the
// frames until something shows up and answer the dialogs the way a player taps them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "content/GameContent.h"
#include "core/Svc.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/FakeReachability.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SettingsStore.h"
#include "round/CollisionManager.h"
#include "round/GameFlowManager.h"
#include "round/RoundManager.h"
#include "support/TestWorld.h"
#include "ui/GameOverDialog.h"
#include "ui/HighScoreDialog.h"
#include "ui/OfflineWarningDialog.h"
#include "ui/TutorialDialog.h"

namespace hopscape::testing {

class MainStageTest : public WorldTest {
 protected:
  MainStageTest()
      : previousReachability(Reachability::Install(std::make_unique<FakeReachability>(false))),
        sink(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    AnalyticsEvent::ClearGlobals();
    content::RegisterGameContent();
    Svc::Get<GameFlowManager>();
  }
  ~MainStageTest() override {
    AnalyticsSinks::RemoveAll();
    Reachability::Install(std::move(previousReachability));
  }

  /// Loads "Main" and lets it wake up. The creeps come out as in the game but cannot hurt the goat:
  /// a round lasts until the test ends it. The first load also starts a new foreground period, so
  /// the offline warning (remembered for the whole process) shows as on a fresh start.
  void LoadStage() {
    world.Scenes().LoadScene("Main");
    world.Frames(2);
    if (CollisionManager* collisions = CollisionManager::Instance()) collisions->DamageEnabled = false;
    if (_loaded) return;
    _loaded = true;
    world.Engine().ApplicationPause(true);
    world.Engine().ApplicationPause(false);
  }

  template <class T>
  static T* Find() {
    const std::vector<T*> found = Object::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }

  /// Steps 1/60 s frames until `done` or `seconds` of real time; whether it came true.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      world.Step();
    }
    return done();
  }

  /// Waits for the dialog of type T and closes it with `close`.
  template <class T>
  bool Answer(void (T::*close)(), double seconds = 10) {
    if (!StepUntil([] { return Find<T>() != nullptr; }, seconds)) return false;
    (Find<T>()->*close)();
    world.Frames(2);
    return true;
  }

  bool Playing() const {
    const RoundManager* rounds = RoundManager::Instance();
    return rounds != nullptr && rounds->IsCurrentlyPlaying();
  }
  /// Steps until a round is in play, closing the tutorial and the offline warning on the way.
  bool PlayRound() {
    return StepUntil([this] {
      if (auto* tutorial = Find<TutorialDialog>()) tutorial->Button_Okay();
      if (auto* warning = Find<OfflineWarningDialog>()) warning->Exit();
      return Playing();
    });
  }
  /// Kills the goat now.
  static void Die() { LevelManager::Instance()->FirstPlayer()->Kill(); }
  /// Steps through the round-end screens, closing a high-score screen, until the game-over screen
  /// can be left; whether it was.
  bool LeaveRoundEnd() {
    const bool over = StepUntil([] {
      if (auto* best = Find<HighScoreDialog>()) best->CloseHighScorePanel();
      return Find<GameOverDialog>() != nullptr;
    });
    if (!over) return false;
    Find<GameOverDialog>()->Button_TryAgain();
    world.Frames(2);
    return true;
  }

  /// The names of the recorded analytics events.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : sink.Events) names.push_back(e.Name);
    return names;
  }
  const FakeAnalyticsSink::Event* LastEvent(const std::string& name) const {
    for (auto it = sink.Events.rbegin(); it != sink.Events.rend(); ++it)
      if (it->Name == name) return &*it;
    return nullptr;
  }

  std::unique_ptr<IReachability> previousReachability;
  FakeAnalyticsSink& sink;

 private:
  bool _loaded = false;
};

}  // namespace hopscape::testing
