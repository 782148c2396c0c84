/*
 * Drives the restart from the loading of the "Restart" scene until a stub "Menu" scene is up
 * again. The tests place objects, materials, services and listeners in the world beforehand, then
 * check which of them are gone, which survive and when the teardown happens. A restart needs
 * start-up services from an earlier InitializationOp; without them it logs a message and leaves
 * the world alone. An open pause menu holds the whole sequence until its Unpause task completes.
 */
#include "core/RestartGame.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/CoreScenes.h"
#include "content/StartupServices.h"
#include "core/Events.h"
#include "core/IPauseMenu.h"
#include "core/Initialization.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "round/GameFlowManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

struct Ping : ITinloomEvent {};

// A pause menu that unpauses when the test says so.
class HeldPauseMenu : public Component, public IPauseMenu {
 public:
  bool Paused() const override { return true; }
  void Pause(std::function<void()>) override {}
  Task<bool> Unpause() override {
    ++Calls;
    // The task stays pending until a test completes Done, which lets the test hold the restart at
    // this point for as long as it likes.
    return Done.GetTask();
  }
  int Calls = 0;
  TaskCompletionSource<bool> Done;

 protected:
  // Claiming the pause menu role in Awake means that adding the component is enough for the
  // restart to find this menu.
  void Awake() override { IPauseMenu::Claim(*this); }
  void OnDestroy() override { IPauseMenu::Release(*this); }
};

class RestartGameTest : public testing::WorldTest {
 protected:
  static void SetUpTestSuite() {
    content::RegisterCoreScenes();
    // The stub menu creates a single object, and its scene name is what the tests look for as the
    // sign of a finished restart.
    SceneManager::Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
  }
  // Steps until the menu is up again (the restart takes a few frames and 0.1 s).
  void RunRestart() {
    world.Scenes().LoadSceneAsync("Restart");
    // Sixty steps bound the wait, so a stalled restart fails the assertion below instead of
    // looping forever.
    for (int i = 0; i < 60 && !world.Scenes().GetSceneByName("Menu"); ++i) world.Step();
    ASSERT_NE(world.Scenes().GetSceneByName("Menu"), nullptr);
  }
};

TEST_F(RestartGameTest, TearsEverythingDownButTheWhitelistAndStartsAgain) {
  auto first = Initialization::InitializationOp(content::StartupServices());
  world.Frames(2);
  // Holding a share keeps the old manager alive past the shutdown, so its state can still be read
  // and compared afterwards.
  auto old = Svc::Share<GameFlowManager>();
  auto& tweenRoot = GameObject::Create("(Tween Engine)");
  // The whitelisted object must also sit in the surviving scene, or an ordinary scene change could
  // remove it whatever the whitelist says.
  world.Scenes().MarkSurvivesSceneChanges(tweenRoot);
  Ref<GameObject> survivor = tweenRoot;
  Ref<GameObject> stage = GameObject::Create("Stage");
  Ref<Material> flash = Material::Create("Flash");
  Ref<Material> whitelisted = Material::Create("(Tween Engine)");
  Ref<RenderTexture> avatar = RenderTexture::Create("Avatar", 64, 64);
  // A frozen game is the hard case: the restart's wait has to finish although game time stands
  // still, and the scale must be 1 again afterwards.
  Clock::Main().SetTimeScale(0);
  int pings = 0;
  auto listener = Listener<Ping>::Fn(&pings, [](void* p, const Ping&) { ++*static_cast<int*>(p); });
  Svc::Get<Events>().AddListener<Ping>(listener);

  testing::LogCapture log;
  RunRestart();

  EXPECT_TRUE(survivor.Alive());
  EXPECT_FALSE(stage.Alive());
  EXPECT_FALSE(flash.Alive());
  EXPECT_TRUE(whitelisted.Alive());
  EXPECT_FALSE(avatar.Alive());
  EXPECT_DOUBLE_EQ(Clock::Main().TimeScale(), 1.0);
  auto* persistent = GameObject::Find("PersistScene");
  ASSERT_NE(persistent, nullptr) << "start-up ran again";
  EXPECT_EQ(persistent->GetScene(), &world.Scenes().SurvivingScene());
  EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "Menu");

  auto& fresh = Svc::Get<GameFlowManager>();
  EXPECT_NE(&fresh, old.get());
  // One event tells the two managers apart: the new one moves to DeathStart while the old one
  // stays in LevelStart.
  EngineEvents::Trigger(EngineEventType::PlayerDeath);
  EXPECT_EQ(old->CurrentState, GameFlowState::LevelStart) << "the old instance stopped listening";
  EXPECT_EQ(fresh.CurrentState, GameFlowState::DeathStart);

  Svc::Get<Events>().Dispatch<Ping>();
  EXPECT_EQ(pings, 1) << "the event bus's listeners survive";
  Svc::Get<Events>().RemoveListener<Ping>(listener);

  for (const char* line : {"RestartGame: RenderTextures Count: 1", "RestartGame: Destroyed 1 RenderTextures",
                           "RestartGame: Materials Count: 2", "RestartGame: Destroyed 2 Materials",
                           "RestartGame:Unloaded Persistent scene.", "RestartGame:All services shutdown.",
                           "RestartGame:Reinitializing.", "Resetting time scale"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_TRUE(log.AtLeast(LogLevel::Error).empty());
}

TEST_F(RestartGameTest, WaitsATenthOfASecondBeforeTearingDown) {
  Ref<GameObject> stage = GameObject::Create("Stage");
  world.Scenes().LoadSceneAsync("Restart");
  world.Step(0.01);  // the scene loads at the end of this frame
  world.Step(0.01);  // the restart starts (t = 0.02) and waits until 0.12
  // This brings the clock to 0.115, just short of the 0.12 at which the wait ends.
  world.Step(0.095);
  EXPECT_TRUE(stage.Alive());
  world.Step(0.01);  // t = 0.125: the wait is over; then it waits for the next frame
  EXPECT_TRUE(stage.Alive());
  world.Step(0.01);
  EXPECT_FALSE(stage.Alive());
}

TEST_F(RestartGameTest, WithoutStartUpServicesItSaysSoAndTearsNothingDown) {
  Ref<GameObject> stage = GameObject::Create("Stage");
  testing::LogCapture log;
  // The component is added directly, with no InitializationOp before it, so it has no services to
  // start again with.
  GameObject::Create("RestartGame").AddComponent<RestartGame>();
  world.Frames(30);
  EXPECT_TRUE(stage.Alive());
  EXPECT_TRUE(log.Contains("RestartGame: no start-up services"));
  EXPECT_EQ(world.Scenes().GetSceneByName("Menu"), nullptr);
}

TEST_F(RestartGameTest, ThePauseMenuClosesBeforeAnythingIsTornDown) {
  auto first = Initialization::InitializationOp(content::StartupServices());
  world.Frames(2);
  // The game's own menu steps aside for one the test holds open.
  if (GameObject* game = GameObject::Find("PauseMenu")) Object::DestroyImmediate(game);
  auto& menu = GameObject::Create("PauseMenu").AddComponent<HeldPauseMenu>();
  Ref<GameObject> stage = GameObject::Create("Stage");
  world.Scenes().LoadSceneAsync("Restart");
  // Thirty frames are far more than the tenth of a second the restart normally waits, so only the
  // open menu can be holding it back.
  world.Frames(30);
  EXPECT_EQ(menu.Calls, 1);
  EXPECT_TRUE(stage.Alive());
  EXPECT_EQ(world.Scenes().GetSceneByName("Menu"), nullptr);

  menu.Done.TrySetResult(true);
  for (int i = 0; i < 60 && !world.Scenes().GetSceneByName("Menu"); ++i) world.Step();
  EXPECT_NE(world.Scenes().GetSceneByName("Menu"), nullptr);
  EXPECT_FALSE(stage.Alive());
}

}  // namespace
}  // namespace hopscape
