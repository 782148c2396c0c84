/*
 * Slides one menu panel in and out and keeps the pause flag, PauseEvent and the time scale in step
 * with it. Awake claims the shared IPauseMenu place and subscribes to scene, mute, cosmetic and
 * account events; OnDestroy undoes this. The buttons, the back key and focus loss go through Pause
 * and Unpause, and _closing holds the answer of a slide-out still under way. A scene change runs
 * Reconfigure, which picks the buttons and refreshes the sign-in panels through a coroutine.
 */
#include "ui/PauseMenu.h"

#include <string>
#include <utility>

#include "backend/AnalyticsEvent.h"
#include "backend/User.h"
#include "core/Events.h"
#include "core/PauseEvent.h"
#include "core/Svc.h"
#include "cosmetics/CosmeticEquipEvent.h"
#include "cosmetics/CosmeticType.h"
#include "cosmetics/Cosmetics.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/MuteSwitchDetector.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "round/GameFlowManager.h"
#include "social/VodiVizavi.h"
#include "ui/Dialogs.h"
#include "ui/DynamicText.h"
#include "ui/GoatAvatar.h"
#include "ui/SafeArea.h"

namespace hopscape {

namespace {
// Empty when no scene is active, which never equals MAIN_SCENE, so Pause() then leaves the time
// scale alone.
std::string ActiveSceneName() {
  const Scene* scene = World::Current().Scenes().GetActiveScene();
  return scene ? scene->Name() : std::string();
}

void SendWithScene(const char* name) { AnalyticsEvent(name).AddString("scene", ActiveSceneName()).Send(); }

void AnnouncePause(bool paused) {
  PauseEvent e;
  e.Paused = paused;
  Svc::Get<Events>().Dispatch(e);
}
}  // namespace

// Null also when the current IPauseMenu is of another class.
PauseMenu* PauseMenu::Instance() { return dynamic_cast<PauseMenu*>(IPauseMenu::Current()); }

void PauseMenu::Awake() {
  if (!IPauseMenu::Claim(*this)) {
    Log::Warning("A second PauseMenu woke up on " + GetGameObject().Name() + "; the first one stays in use");
    return;
  }
  // Set only after a successful claim. A second menu returns above with this false, so its
  // OnDestroy does not release the first one's claim.
  _registered = true;
  _sceneChanges = Subscription(SceneEvents::ActiveSceneChanged(), Listener<ActiveSceneChange>::Of<&PauseMenu::OnActiveSceneChanged>(this));
  if (hopscape::MuteSwitchDetector* detector = MuteSwitchDetector.Get()) {
    _muteSwitch = Subscription(detector->Changed(), Listener<bool>::Of<&PauseMenu::OnMuteSwitchChanged>(this), *detector);
    // The subscription tells of later changes; the switch's present state has to be read once
    // here.
    ToggleMuteWarning(detector->Muted());
  } else {
    ToggleMuteWarning(false);
  }
  _cosmeticEquip = Svc::Get<Events>().Subscribe(Listener<CosmeticEquipEvent>::Of<&PauseMenu::OnCosmeticEquipped>(this));
  std::shared_ptr<VodiVizavi> social = Svc::Share<VodiVizavi>();
  social->OnSocialAccountLinked.Add(Listener<SocialAccountLinked>::Of<&PauseMenu::OnSocialAccountLinked>(this));
  _social = social;
  Reconfigure(ActiveSceneName());
  SetInteractable(ContinueButton, false);  // until the panel has slid in
  SetShown(ClickBlocker, false);
  if (RectTransform* panel = Panel()) panel->SetAnchoredPosition({CREATION_X, 0});
}

void PauseMenu::OnDestroy() {
  _sceneChanges.Reset();
  _muteSwitch.Reset();
  _cosmeticEquip.Reset();
  // The lock succeeds only while the service lives, and keeps it alive during the removal.
  if (const std::shared_ptr<VodiVizavi> social = _social.lock())
    social->OnSocialAccountLinked.Remove(Listener<SocialAccountLinked>::Of<&PauseMenu::OnSocialAccountLinked>(this));
  if (_registered) IPauseMenu::Release(*this);
  // Whoever waits for the menu to close must not wait for ever on a menu that went away.
  if (_closing) _closing->TrySetResult(true);
}

void PauseMenu::OnActiveSceneChanged(const ActiveSceneChange& change) { Reconfigure(change.Current.Name); }

void PauseMenu::OnMuteSwitchChanged(bool muted) { ToggleMuteWarning(muted); }

// In "Main" this shows Continue, and Exit to menu if its scene is registered; under any other
// name, the empty one included, it shows Okay. The flag set here also gates the back key and focus
// loss, so it must follow each scene change.
void PauseMenu::Reconfigure(std::string_view sceneName) {
  _mainGameSceneActive = sceneName == MAIN_SCENE;
  SetShown(ContinueButton, _mainGameSceneActive);
  // Hidden rather than dead while the game has no main menu to go back to.
  SetShown(ExitToMenuButton, _mainGameSceneActive && SceneManager::IsRegistered(MenuScene));
  SetShown(OkayButton, !_mainGameSceneActive);
  RefreshSigninUI();
}

void PauseMenu::OnSocialAccountLinked(const SocialAccountLinked&) {
  Log::Info("PauseMenu_OnSocialAccountLinked");
  // Stands in while the refresh started below waits for its answers.
  ShowSigninPanel(SigningInPanel);
  RefreshSigninUI();
}

void PauseMenu::OnCosmeticEquipped(const CosmeticEquipEvent& e) {
  // The signed-in panel shows the player's goat, so a new skin needs a redraw; other cosmetic
  // types are ignored here.
  if (e.ResourceKey == Cosmetics::ResourceKey(CosmeticTypeName(CosmeticType::PlayerSkin))) RefreshSigninUI();
}

void PauseMenu::RefreshSigninUI() { StartCoroutine([this] { return HandleSigninUI(); }); }

Task<void> PauseMenu::HandleSigninUI() {
  // The menu can be destroyed while this coroutine is suspended, so self is tested after each wait
  // before a member is touched.
  const Ref<PauseMenu> self = this;
  const Task<SvcStatus> load = Svc::Get<User>().Load();
  // Real time, because Pause() stops game time on the stage and a deadline in game time would then
  // never come. A wait begun at 100 ends at 110.
  const double deadline = Clock::Main().RealTime() + PROFILE_WAIT_SECONDS;
  while (!load.IsCompleted() && Clock::Main().RealTime() < deadline) co_await NextFrame();
  if (!self) co_return;
  if (!load.IsCompleted()) {
    Log::Info("PauseMenu::HandleSigninUI !IsCompleted");
    ShowSigninPanel(SigningInPanel);
    co_return;
  }
  Log::Info("PauseMenu::HandleSigninUI awaiting");
  const Task<bool> linked = Svc::Get<VodiVizavi>().HasLinkedSocialAccount();
  co_await linked.Done();
  if (!self) co_return;
  // A failed query counts as no linked account, so the player still gets the sign-in button.
  if (!linked.IsCompletedSuccessfully() || !linked.Result()) {
    Log::Info("PauseMenu::HandleSigninUI DOES NOT have linked social account");
    ShowSigninPanel(SignedOutPanel);
    co_return;
  }
  Log::Info("PauseMenu::HandleSigninUI HasLinkedSocialAccount");
  ShowSigninPanel(SignedInPanel);
  const std::optional<PlayerProfile>& profile = Svc::Get<User>().Profile();
  if (DynamicText* text = SignedInText.Get()) text->Render({"DisplayName", profile ? profile->DisplayName : std::string()});
  if (GoatAvatar* avatar = Avatar.Get()) avatar->LocalAvatar();
}

void PauseMenu::ShowSigninPanel(const Ref<GameObject>& panel) {
  for (const Ref<GameObject>* each : {&SigningInPanel, &SignedOutPanel, &SignedInPanel}) SetShown(*each, *each == panel);
}

void PauseMenu::Button_SignIn() {
  SendWithScene("PauseMenu_SignInClick");
  StartCoroutine([this] { return SignIn(); });
}

Task<void> PauseMenu::SignIn() {
  const Ref<PauseMenu> self = this;
  ShowSigninPanel(SigningInPanel);
  const Task<SigninResult> signIn = Svc::Get<VodiVizavi>().UserTriggeredSocialAuth();
  co_await signIn.Done();
  if (!self) co_return;
  // Any other outcome is told by the account-linked notification and the refresh it starts.
  if (!signIn.IsCompletedSuccessfully() || signIn.Result() == SigninResult::DidNotSignIn) ShowSigninPanel(SignedOutPanel);
}

void PauseMenu::ToggleMuteWarning(bool isMuted) { SetShown(MuteWarning, isMuted); }

// The flag is set before the event goes out, so a listener that asks Paused() already gets true.
// Game time stops only on the stage; in other scenes the panel opens over a running scene.
void PauseMenu::Pause(std::function<void()> callback) {
  _paused = true;
  AnnouncePause(true);
  if (ActiveSceneName() == MAIN_SCENE) Clock::Main().SetTimeScale(0);
  SetShown(Contents, true);
  SetShown(ClickBlocker, true);
  // Each opening starts from the hidden position, including the first, which replaces the
  // CREATION_X set in Awake.
  if (RectTransform* panel = Panel()) panel->SetAnchoredPosition({HiddenX(), 0});
  // A slide-out cut short by this one never closed the menu.
  if (_closing) std::exchange(_closing, std::nullopt)->TrySetResult(false);
  SlideTo(OPEN_X).OnComplete([self = Ref<PauseMenu>(this), callback = std::move(callback)] {
    if (!self) return;
    SetInteractable(self->ContinueButton, true);
    if (callback) callback();
  });
}

// PauseEvent goes out as the slide starts, but the time scale returns to 1 only when it ends, so a
// paused stage stays frozen for the 0.25 seconds in between.
Task<bool> PauseMenu::Unpause() {
  SetInteractable(ContinueButton, false);
  _paused = false;
  if (!Panel()) return FromResult(true);
  // Asked again while sliding out: the slide already under way answers both.
  if (_closing) return _closing->GetTask();
  AnnouncePause(false);
  _closing = TaskCompletionSource<bool>();
  // Taken before the slide starts, because its completion empties _closing.
  const Task<bool> closed = _closing->GetTask();
  SlideTo(HiddenX()).OnComplete([self = Ref<PauseMenu>(this)] {
    if (!self) return;
    SetShown(self->Contents, false);
    SetShown(self->ClickBlocker, false);
    Clock::Main().SetTimeScale(1);
    // _closing is emptied before the result is set, so a waiter that resumes at once and calls
    // Pause() or Unpause() does not meet the finished slide.
    if (self->_closing) std::exchange(self->_closing, std::nullopt)->TrySetResult(true);
  });
  return closed;
}

void PauseMenu::Button_Continue() { StartCoroutine([this] { return ContinueThenNotify(); }); }

Task<void> PauseMenu::ContinueThenNotify() {
  const Ref<PauseMenu> self = this;
  const Task<bool> closed = Unpause();
  co_await closed.Done();
  if (self) _onContinueClick.Invoke();
}

void PauseMenu::Button_ExitToMenu() { StartCoroutine([this] { return ExitThenLoadMenu(); }); }

// Waits for Unpause()'s task first; a slide-out that runs to its end has set the time scale back
// to 1 by then.
Task<void> PauseMenu::ExitThenLoadMenu() {
  const Task<bool> closed = Unpause();
  co_await closed.Done();
  auto& scenes = World::Current().Scenes();
  // Reconfigure() tests this only when it sets up the buttons, so it is tested again before
  // loading.
  if (!SceneManager::IsRegistered(MenuScene)) {
    Log::Warning("PauseMenu: there is no scene \"" + MenuScene + "\" to go back to; the round goes on");
    co_return;
  }
  scenes.LoadScene(MenuScene);
}

void PauseMenu::Button_Okay() { Unpause(); }

void PauseMenu::Button_Support() {
  SendWithScene("PauseMenu_SupportClick");
  Dialogs::ShowSupportDialog();
}

void PauseMenu::Button_Credits() {
  SendWithScene("PauseMenu_CreditsClick");
  Dialogs::ShowCreditsDialog();
}

// The service is looked for before it is fetched; a stage without a GameFlowManager counts as
// having no round. States other than these three give false.
bool PauseMenu::RoundInPlay() const {
  if (!_mainGameSceneActive || !Svc::Exists<GameFlowManager>()) return false;
  const GameFlowState state = Svc::Get<GameFlowManager>().CurrentState;
  return state == GameFlowState::SpawnStart || state == GameFlowState::SpawnComplete || state == GameFlowState::Playing;
}

void PauseMenu::Update() {
  if (!Input::Current().Back().JustPressed() || !_mainGameSceneActive) return;
  // The open menu is tested first, so the back key can close it even when no round is in play any
  // more.
  if (_paused) Unpause();
  else if (RoundInPlay()) Pause();
}

void PauseMenu::OnApplicationFocus(bool focused) {
  // Only losing focus acts; regaining it leaves the menu open. The _paused test keeps an open menu
  // from sliding in again and announcing a second pause.
  if (!focused && !_paused && RoundInPlay()) Pause();
}

RectTransform* PauseMenu::Panel() const {
  GameObject* contents = Contents.Get();
  return contents ? RectTransform::Of(*contents) : nullptr;
}

// An AbsoluteX of 600 gives -600; without a safe area the result is 0.
float PauseMenu::HiddenX() const {
  const hopscape::SafeArea* area = SafeArea.Get();
  return area ? -area->AbsoluteX() : 0.0f;
}

// Getter and setter look the panel up on each call, so a panel that disappears during the slide is
// skipped. Only x moves; y is kept.
Tween PauseMenu::SlideTo(float x) {
  return Tweens::Value(
             *this,
             [](PauseMenu& m) {
               RectTransform* panel = m.Panel();
               return panel ? panel->AnchoredPosition().x : 0.0f;
             },
             [](PauseMenu& m, float value) {
               if (RectTransform* panel = m.Panel()) panel->SetAnchoredPosition({value, panel->AnchoredPosition().y});
             },
             x, SLIDE_SECONDS)
      .SetEase(Ease::OutQuint)
      .SetTimeBase(TimeBase::Real);
}

void PauseMenu::SetShown(const Ref<GameObject>& element, bool shown) {
  if (GameObject* object = element.Get()) object->SetActive(shown);
}

// For components: switches the whole GameObject they sit on. A Ref<GameObject> takes the plain
// overload above, and an empty Ref is ignored by both.
template <class T>
void PauseMenu::SetShown(const Ref<T>& element, bool shown) {
  if (T* component = element.Get()) component->GetGameObject().SetActive(shown);
}

void PauseMenu::SetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace hopscape
