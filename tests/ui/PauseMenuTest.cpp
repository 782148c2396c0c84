/*
 * Drives the pause menu through opening, sliding and closing, and checks what that does to the
 * game clock, the round timer, the buttons and the PauseEvent listeners. A typical test builds the
 * menu, enters a scene, calls Pause or Unpause and lets time run with Wait; the slide takes more
 * than 0.2 s and is over by 0.3 s. Each PauseEvent lands in `announced`, which tells one opening
 * or closing from two. The menu has to be marked as surviving scene changes before a scene is
 * entered, or the load would take it away.
 */
#include "ui/PauseMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/CoreScenes.h"
#include "content/PauseMenuTemplate.h"
#include "core/Events.h"
#include "core/IPauseMenu.h"
#include "core/PauseEvent.h"
#include "core/SupportAddresses.h"
#include "platform/engine/Clock.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/MuteSwitchDetector.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "round/GameFlowManager.h"
#include "round/TimeTracker.h"
#include "support/DialogStage.h"
#include "support/LogCapture.h"
#include "ui/MenuController.h"
#include "ui/MainUIController.h"
#include "ui/SupportDialog.h"

namespace hopscape {
namespace {

class PauseMenuTest : public testing::DialogStage {
 protected:
  PauseMenuTest() {
    // An in-memory store per test, so the support address that one test writes is absent at the
    // start of the others.
    Settings::Install(std::make_unique<MemorySettingsStore>());
    SceneManager::Register("Main", [](Scene&) { GameObject::Create("Stage"); });
    SceneManager::Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
    Svc::Get<Events>().AddListener<PauseEvent>(PauseListener());
  }
  // The listener holds a raw pointer to `announced`, so it has to be removed here, before the
  // members are destroyed.
  ~PauseMenuTest() override { Svc::Get<Events>().RemoveListener<PauseEvent>(PauseListener()); }

  // Constructor and destructor both build the listener here, so the one removed has the same owner
  // and function as the one added.
  Listener<PauseEvent> PauseListener() {
    return Listener<PauseEvent>::Fn(&announced, [](void* owner, const PauseEvent& e) {
      static_cast<std::vector<bool>*>(owner)->push_back(e.Paused);
    });
  }
  /// The menu as the persistent scene holds it, surviving the scene loads that follow.
  PauseMenu& MakeMenu() {
    GameObject& root = GameObject::Create("PauseMenu");
    world.Scenes().MarkSurvivesSceneChanges(root);
    content::BuildPauseMenu(root);
    return *root.GetComponent<PauseMenu>();
  }
  void Enter(const std::string& scene) {
    world.Scenes().LoadScene(scene);
    world.Step();
  }
  // The panel's anchored x tells its state: CREATION_X before the first opening, OPEN_X when open,
  // and 0 once it has slid out again.
  float PanelX(const PauseMenu& menu) const { return RectTransform::Of(*menu.Contents)->AnchoredPosition().x; }
  static bool Shown(const Ref<Button>& button) { return button->GetGameObject().ActiveInHierarchy(); }
  /// Real time goes on while the game's stands still: steps of a sixtieth of a second.
  void Wait(double seconds) { world.Play(seconds, 1.0 / 60); }
  void SetFlowState(GameFlowState state) { Svc::Get<GameFlowManager>().CurrentState = state; }
  // The key is down for one frame and up for the next, so a second call counts as a new press and
  // not as a key still held.
  void PressBack() {
    Input::Current().Back().Press();
    world.Step();
    Input::Current().Back().Release();
    world.Step();
  }

  std::vector<bool> announced;
};

TEST_F(PauseMenuTest, OnTheStageItStopsGameTimeAndTheRoundTimerUntilItHasSlidOut) {
  PauseMenu& menu = MakeMenu();
  Enter("Main");
  auto& timer = GameObject::Create("TimeTracker").AddComponent<TimeTracker>();
  timer.StartTracking();
  world.Play(2.0, 1.0 / 60);
  EXPECT_EQ(PanelX(menu), PauseMenu::CREATION_X);

  bool slidIn = false;
  menu.Pause([&slidIn] { slidIn = true; });
  EXPECT_TRUE(menu.Paused());
  EXPECT_EQ(announced, std::vector<bool>{true});
  EXPECT_EQ(Clock::Main().TimeScale(), 0.0);
  EXPECT_TRUE(menu.Contents->ActiveSelf());
  EXPECT_TRUE(menu.ClickBlocker->ActiveSelf());
  EXPECT_FALSE(menu.ContinueButton->Interactable()) << "Continue waits for the slide";

  // Both times are read right after the pause and compared exactly after 5.3 s of real time, so a
  // single frame leaking through would show.
  const double gameTime = Clock::Main().GameTime();
  const float roundTime = timer.CurrentRoundTimeElapsed();
  // After 0.2 s the panel is still between 0 and OPEN_X and the callback has not run; 0.1 s later
  // it has arrived, the callback has run and Continue is on.
  Wait(0.2);
  EXPECT_FALSE(slidIn);
  EXPECT_GT(PanelX(menu), 0.0f);
  EXPECT_LT(PanelX(menu), PauseMenu::OPEN_X);
  Wait(0.1);
  EXPECT_TRUE(slidIn);
  EXPECT_EQ(PanelX(menu), PauseMenu::OPEN_X);
  EXPECT_TRUE(menu.ContinueButton->Interactable());
  Wait(5.0);
  EXPECT_EQ(Clock::Main().GameTime(), gameTime);
  EXPECT_EQ(timer.CurrentRoundTimeElapsed(), roundTime);

  // Unpause changes Paused and sends the event at once, while the time scale, the panel and the
  // returned task wait for the slide to end.
  const Task<bool> closed = menu.Unpause();
  EXPECT_FALSE(menu.Paused());
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
  Wait(0.2);
  EXPECT_FALSE(closed.IsCompleted());
  EXPECT_EQ(Clock::Main().TimeScale(), 0.0) << "the stage stays still while the panel slides out";
  Wait(0.1);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(PanelX(menu), 0.0f) << "hidden just left of the safe area";
  EXPECT_FALSE(menu.Contents->ActiveSelf());
  EXPECT_FALSE(menu.ClickBlocker->ActiveSelf());
  EXPECT_EQ(Clock::Main().TimeScale(), 1.0);
  // Only the frames after the slide ended ran at full speed.
  const float atClose = timer.CurrentRoundTimeElapsed();
  // The clock still stood when the last 0.1 s wait began, so the timer can have gained no more
  // than a part of that wait.
  EXPECT_LT(atClose - roundTime, 0.1f);
  world.Play(1.0, 1.0 / 60);
  EXPECT_NEAR(timer.CurrentRoundTimeElapsed(), atClose + 1.0f, 0.001f);
}

TEST_F(PauseMenuTest, EachSceneGetsItsButtons) {
  PauseMenu& menu = MakeMenu();
  struct Case {
    const char* scene;
    const char* menuScene;
    bool continueShown, exitShown;
  };
  // Continue belongs to the stage and Okay takes its place elsewhere. Exit needs both the stage
  // and a MenuScene that exists: the second case fails on the first condition, the third on the
  // second.
  for (const Case& c : {Case{"Main", "Menu", true, true}, Case{"Elsewhere", "Menu", false, false},
                        Case{"Main", "NoSuchMenu", true, false}}) {
    SCOPED_TRACE(std::string(c.scene) + ", going back to " + c.menuScene);
    menu.MenuScene = c.menuScene;
    Enter(c.scene);
    menu.Pause();
    Wait(0.3);
    EXPECT_EQ(Shown(menu.ContinueButton), c.continueShown);
    EXPECT_EQ(Shown(menu.ExitToMenuButton), c.exitShown);
    EXPECT_EQ(Shown(menu.OkayButton), !c.continueShown);
    // The menu is closed and its slide waited out, so the next case opens it from the hidden
    // state.
    menu.Unpause();
    Wait(0.3);
  }
}

TEST_F(PauseMenuTest, OutsideTheStageTheTimeScaleStaysUntilTheMenuCloses) {
  PauseMenu& menu = MakeMenu();
  Enter("Elsewhere");
  // A scale of 0.5 tells "left alone" from both "stopped", which is 0, and "reset", which is 1.
  Clock::Main().SetTimeScale(0.5);
  menu.Pause();
  Wait(0.3);
  EXPECT_EQ(Clock::Main().TimeScale(), 0.5);
  menu.Button_Okay();
  Wait(0.3);
  EXPECT_FALSE(menu.Paused());
  EXPECT_EQ(Clock::Main().TimeScale(), 1.0) << "closing sets 1 in any scene";
}

TEST_F(PauseMenuTest, TheMainMenusSettingsButtonOpensIt) {
  PauseMenu& menu = MakeMenu();
  Enter("Menu");
  ASSERT_EQ(MenuController::FindSettingsPanel(), &menu);
  auto& controller = GameObject::Create("MenuController").AddComponent<MenuController>();
  controller.SettingsPanel = &menu;
  controller.ViewPauseMenu();
  Wait(0.3);
  EXPECT_TRUE(menu.Paused());
  controller.ViewPauseMenu();  // pressed again while open: stays open, no second slide
  EXPECT_TRUE(menu.Paused());
  menu.Button_Okay();
  Wait(0.3);
  EXPECT_FALSE(menu.Paused());
}

TEST_F(PauseMenuTest, ContinuePressedTwiceClosesOnceAndTellsOnce) {
  PauseMenu& menu = MakeMenu();
  Enter("Main");
  menu.Pause();
  Wait(0.3);
  int continued = 0;
  menu.OnContinueClick().AddListener([&continued] { ++continued; });
  TapOn(menu.ContinueButton->GetGameObject());
  // The first tap turns Continue off at once, so the second falls on a button that no longer
  // answers. That is why the click callback and the closing event each come only once.
  ASSERT_FALSE(menu.ContinueButton->Interactable());
  TapOn(menu.ContinueButton->GetGameObject());
  Wait(0.4);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
  EXPECT_EQ(Clock::Main().TimeScale(), 1.0);
}

TEST_F(PauseMenuTest, TheBackKeyAndFocusLossPauseOnlyDuringARound) {
  PauseMenu& menu = MakeMenu();
  struct Case {
    const char* scene;
    GameFlowState state;
    bool pauses;
  };
  // Pausing needs the stage and a round under way: Playing and SpawnStart qualify, DeathComplete
  // and LevelStart do not, and the last case has the right state in the wrong scene.
  for (const Case& c : {Case{"Main", GameFlowState::Playing, true}, Case{"Main", GameFlowState::SpawnStart, true},
                        Case{"Main", GameFlowState::DeathComplete, false}, Case{"Main", GameFlowState::LevelStart, false},
                        Case{"Elsewhere", GameFlowState::Playing, false}}) {
    SCOPED_TRACE(std::string(c.scene) + " in state " + std::to_string(static_cast<int>(c.state)));
    Enter(c.scene);
    SetFlowState(c.state);
    PressBack();
    EXPECT_EQ(menu.Paused(), c.pauses) << "back key";
    if (menu.Paused()) {
      Wait(0.3);
      PressBack();
      EXPECT_FALSE(menu.Paused()) << "the back key closes it again";
      Wait(0.3);
    }
    // Where the back key paused, it has also closed the menu again by now, so the focus loss has
    // to open it afresh.
    world.Engine().ApplicationFocus(false);
    EXPECT_EQ(menu.Paused(), c.pauses) << "focus loss";
    world.Engine().ApplicationFocus(true);
    EXPECT_EQ(menu.Paused(), c.pauses) << "focus coming back leaves the menu open";
    if (menu.Paused()) menu.Unpause();
    Wait(0.3);
  }
}

TEST_F(PauseMenuTest, PausingWhileItSlidesOutKeepsItOpenAndTheCloseAnswersFalse) {
  PauseMenu& menu = MakeMenu();
  Enter("Main");
  menu.Pause();
  Wait(0.3);
  const Task<bool> first = menu.Unpause();
  const Task<bool> second = menu.Unpause();
  // 0.1 s is less than the slide takes, so the Pause that follows catches the panel on its way
  // out. Both pending closes then complete with false instead of hanging, and the game clock never
  // restarts.
  Wait(0.1);
  menu.Pause();
  Wait(0.5);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_TRUE(menu.Paused());
  EXPECT_EQ(PanelX(menu), PauseMenu::OPEN_X);
  EXPECT_EQ(Clock::Main().TimeScale(), 0.0);
}

TEST_F(PauseMenuTest, TheHudsPauseRequestWhileItIsOpenIsIgnored) {
  PauseMenu& menu = MakeMenu();
  Enter("Main");
  auto& ui = GameObject::Create("MainUIController").AddComponent<MainUIController>();
  ui.Pause();
  Wait(0.3);
  ui.Pause();
  Wait(0.3);
  // A second opening would have added another true to this list.
  EXPECT_EQ(announced, std::vector<bool>{true});
  EXPECT_EQ(PanelX(menu), PauseMenu::OPEN_X);
  EXPECT_TRUE(menu.ContinueButton->Interactable());
}

TEST_F(PauseMenuTest, TheMuteWarningFollowsTheSwitch) {
  PauseMenu& menu = MakeMenu();
  EXPECT_FALSE(menu.MuteWarning->ActiveSelf());
  menu.MuteSwitchDetector->Report(true);
  EXPECT_TRUE(menu.MuteWarning->ActiveSelf());
  menu.MuteSwitchDetector->Report(false);
  EXPECT_FALSE(menu.MuteWarning->ActiveSelf());
}

TEST_F(PauseMenuTest, SupportShowsOnlyWithSomewhereToSendThePlayerAndOpensItsDialog) {
  EXPECT_FALSE(MakeMenu().SupportButton->GetGameObject().ActiveSelf());
  Settings::Store().SetString(SupportAddresses::FAQ_KEY, "https://example.org/faq");
  PauseMenu& menu = *GameObject::Find("PauseMenu")->GetComponent<PauseMenu>();
  // The first menu was built before the address was stored and keeps its Support button off, so a
  // new one is needed. It must be gone at once, since a second menu made while the first lives
  // stays out.
  Object::DestroyImmediate(&menu.GetGameObject());
  PauseMenu& second = MakeMenu();
  ASSERT_TRUE(second.SupportButton->GetGameObject().ActiveSelf());
  Enter("Main");
  second.Pause();
  Wait(0.3);
  TapOn(second.SupportButton->GetGameObject());
  EXPECT_FALSE(Object::FindObjectsOfType<SupportDialog>().empty());
  ASSERT_FALSE(analytics.Events.empty());
  EXPECT_EQ(analytics.Events.back().Name, "PauseMenu_SupportClick");
  EXPECT_EQ(analytics.Events.back().Properties["scene"], "Main");
}

TEST_F(PauseMenuTest, ASecondMenuStaysOutAndTheFirstStaysCurrent) {
  PauseMenu& first = MakeMenu();
  testing::LogCapture log;
  MakeMenu();
  EXPECT_EQ(IPauseMenu::Current(), &first);
  EXPECT_TRUE(log.Contains("A second PauseMenu"));
}

TEST_F(PauseMenuTest, TheRestartClosesTheMenuBeforeTearingTheGameDown) {
  content::RegisterCoreScenes();
  world.Scenes().LoadSceneAsync("Persistent");
  world.Frames(2);
  Enter("Main");
  PauseMenu* menu = PauseMenu::Instance();
  ASSERT_NE(menu, nullptr) << "the persistent scene holds the menu";
  menu->Pause();
  Wait(0.3);
  ASSERT_EQ(Clock::Main().TimeScale(), 0.0);
  // A Ref can still be asked whether its object is alive after the restart has destroyed it, which
  // a plain pointer could not.
  Ref<GameObject> stage = GameObject::Find("Stage");
  world.Scenes().LoadSceneAsync("Restart");
  // 0.2 s falls inside the slide: the close has been announced, but the teardown must still be
  // waiting for it.
  Wait(0.2);
  EXPECT_TRUE(stage.Alive()) << "the menu is still sliding out";
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
  // The limit of 120 frames keeps a restart that gets stuck from looping here forever. From here
  // on the menu is fetched through Instance again, because `menu` points to the one that was torn
  // down.
  for (int i = 0; i < 120 && !world.Scenes().GetSceneByName("Menu"); ++i) world.Step();
  EXPECT_FALSE(stage.Alive());
  EXPECT_EQ(Clock::Main().TimeScale(), 1.0);
  ASSERT_NE(PauseMenu::Instance(), nullptr) << "start-up brought a new menu";
  EXPECT_FALSE(PauseMenu::Instance()->Paused());
}

}  // namespace
}  // namespace hopscape
