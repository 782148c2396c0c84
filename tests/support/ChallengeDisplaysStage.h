/*
 * Supplies predictable challenge data and a fixture that puts the displays in front of a logged-in
 * player. The constructor only prepares title data, settings and screen size; a test then calls
 * Build(), which logs the account in through the fake backend and fills the display pointers.
 * After that, tests drive the displays by publishing game-flow and death events on the shared bus.
 */
#pragma once
// ChallengeDisplaysStage: the four challenge displays as the stage builds them, on a canvas in an
// empty "Main", over today's set drawn from test title data: Easy needs 1 round, Medium 2, Hard 3
// (each counts rounds ended by a death). The player's level is given to Build().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Cloud.h"
#include "backend/User.h"
#include "content/ChallengeDisplays.h"
#include "core/GameFlowState.h"
#include "core/PlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/DailyChallenges.h"
#include "support/BackendStage.h"
#include "ui/DailyChallengeMarquee.h"
#include "ui/DailyChallengePauseMenu.h"
#include "ui/DailyChallengePopup.h"
#include "ui/DailyChallengesDisplay.h"
#include "ui/MarqueeItem.h"

namespace hopscape::testing {

// Makes seven definitions per difficulty, 21 in all. Within one difficulty they differ only in Id,
// so whichever one is drawn has the same requirement: difficulty 2 gives "Medium0" to "Medium6",
// each asking for 2 rounds.
inline nlohmann::json DisplayChallengeDefinitions() {
  nlohmann::json list = nlohmann::json::array();
  const char* names[] = {"Easy", "Medium", "Hard"};
  for (int difficulty = 1; difficulty <= 3; ++difficulty)
    for (int i = 0; i < 7; ++i)
      list.push_back({{"Id", std::string(names[difficulty - 1]) + std::to_string(i)},
                      {"Description", std::string(names[difficulty - 1]) + ": end " + std::to_string(difficulty) + " rounds"},
                      {"Difficulty", difficulty},
                      {"Model", "CompleteXRounds"},
                      {"Requirement", difficulty}});
  return list;
}

class ChallengeDisplaysStage : public BackendStage {
 protected:
  ChallengeDisplaysStage() {
    SceneManager::Register("Main", [](Scene&) {});
    // Overrides the shipped definitions that the base constructor has already put under this key.
    backend.TitleData["DailyChallenges"] = DisplayChallengeDefinitions().dump();
    // Must match the account id that Build() adds.
    Settings::Store().SetString(Cloud::PREF_USER_ID, "device-1");
    Screen::SetSize(1920, 1080);
  }

  /// Loads the services, enters "Main" and builds the displays on a canvas.
  void Build(const char* level = "5") {
    backend.AddAccount("device-1", "p-1").ReadOnlyData = {{"Level", level}, {"XP", "1500"}};
    world.Scenes().LoadScene("Main");
    world.Step();
    auto challenges = Svc::Get<DailyChallenges>().Load();
    auto user = Svc::Get<User>().Load();
    // Both loads are started before the drain, and their results are read only after it. A failed
    // assertion below leaves Build() but not the calling test, with the display pointers still
    // null.
    world.Drain();
    ASSERT_EQ(challenges.Result(), SvcStatus::LoadSuccess);
    ASSERT_EQ(user.Result(), SvcStatus::LoadSuccess);
    GameObject& canvasObject = CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    list = &content::BuildChallengeDisplays(*RectTransform::Of(canvasObject));
    older = &content::BuildOlderChallengeFooter(*RectTransform::Of(canvasObject));
    // The builders return only the list and the footer, so these two are searched for; front()
    // needs them to exist already.
    marquee = Object::FindObjectsOfType<DailyChallengeMarquee>().front();
    popup = Object::FindObjectsOfType<DailyChallengePopup>().front();
    world.Frames(2);
  }
  static void Flow(GameFlowState state) { Svc::Get<Events>().Dispatch(GameFlowEvent{.CurrentState = state}); }
  // Publishes the deaths back to back without stepping a frame; a count of 0 publishes none.
  static void Rounds(int count) {
    for (int i = 0; i < count; ++i) Svc::Get<Events>().Dispatch(PlayerDeathEvent{});
  }
  static RectTransform& Rect(Component& c) { return *RectTransform::Of(c.GetGameObject()); }

  // Null until Build() has run.
  DailyChallengePauseMenu* list = nullptr;
  DailyChallengesDisplay* older = nullptr;
  DailyChallengeMarquee* marquee = nullptr;
  DailyChallengePopup* popup = nullptr;
};

}  // namespace hopscape::testing
