#pragma once
// PauseMenu: one panel for the whole run (it lives in the persistent scene). It slides in from
// the left over whatever scene is up. On the stage ("Main") it stops the game and offers Continue
// and Exit to menu; in every other scene it is the settings panel and offers Okay. It also holds
// the social sign-in state (signed out with a sign-in button, signing in, or signed in with the
// player's name and goat), the audio switches, a warning while the device's mute switch is on,
// and the support and credits buttons. The slides run in real time, since game time stands still while the stage is paused.
//
// On the stage the back key opens the menu and closes it again, and losing the window's focus
// pauses it, as long as a round is being played. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/IPauseMenu.h"
#include "ui/ISettingsPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEvent.h"

namespace hopscape {

class Button;
class DynamicText;
class GameObject;
class GoatAvatar;
class VodiVizavi;
struct CosmeticEquipEvent;
struct SocialAccountLinked;
class MuteSwitchDetector;
class RectTransform;
class SafeArea;
struct ActiveSceneChange;

class PauseMenu final : public Component, public IPauseMenu, public ISettingsPanel, public IUpdate {
 public:
  /// Anchored x of the panel: where it is put when made, and where it stands open (reference units).
  static constexpr float CREATION_X = -768;
  static constexpr float OPEN_X = 512;
  /// Seconds of real time a slide takes.
  static constexpr float SLIDE_SECONDS = 0.25f;
  static constexpr std::string_view MAIN_SCENE = "Main";
  static constexpr std::string_view MENU_SCENE = "Menu";

  /// The current world's pause menu, or null.
  static PauseMenu* Instance();

  /// The scene Exit to menu opens; while the game has no such scene the button is hidden.
  std::string MenuScene = std::string(MENU_SCENE);
  /// The screen's safe area: the panel hides just outside its left edge.
  Ref<hopscape::SafeArea> SafeArea;
  /// The panel that slides (a child of the safe area, anchored to its left edge).
  Ref<GameObject> Contents;
  /// Full-screen blocker behind the open panel.
  Ref<GameObject> ClickBlocker;
  Ref<Button> ContinueButton;
  Ref<Button> ExitToMenuButton;
  Ref<Button> OkayButton;
  Ref<Button> SupportButton;
  Ref<Button> SigninButton;
  /// The three sign-in states; exactly one shows once the state is known.
  Ref<GameObject> SigningInPanel;
  Ref<GameObject> SignedOutPanel;
  Ref<GameObject> SignedInPanel;
  /// Rendered with the token "DisplayName".
  Ref<DynamicText> SignedInText;
  /// The local player's goat on the signed-in panel.
  Ref<GoatAvatar> Avatar;
  /// Real seconds the sign-in panels wait for the player's profile before showing "signing in".
  static constexpr double PROFILE_WAIT_SECONDS = 10;

  /// Shown while the mute switch is on.
  Ref<GameObject> MuteWarning;
  /// The device's mute switch; none on a device without one.
  Ref<hopscape::MuteSwitchDetector> MuteSwitchDetector;

  bool Paused() const override { return _paused; }
  /// Opens the menu: publishes PauseEvent, stops game time on the stage and slides the panel
  /// in; Continue is enabled and `callback` runs once it is in.
  void Pause(std::function<void()> callback) override;
  /// The main menu's settings button: opens the panel unless it is open already.
  void Pause() override {
    if (!Paused()) Pause({});
  }
  /// Closes the menu: disables Continue, publishes PauseEvent and slides the panel out; then
  /// hides it, sets the time scale to 1 and completes with true.
  Task<bool> Unpause() override;
  void ToggleMuteWarning(bool isMuted);

  /// Raised after Continue has closed the menu.
  UIEvent<>& OnContinueClick() { return _onContinueClick; }

  void Button_Continue();
  void Button_ExitToMenu();
  void Button_Okay();
  void Button_SignIn();
  void Button_Support();
  void Button_Credits();

  /// The back key on the stage, while a round is being played: opens or closes the menu.
  void Update() override;
  /// Whether the active scene is the stage.
  bool MainGameSceneActive() const { return _mainGameSceneActive; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OnActiveSceneChanged(const ActiveSceneChange& change);
  void OnMuteSwitchChanged(bool muted);
  void OnSocialAccountLinked(const SocialAccountLinked&);
  void OnCosmeticEquipped(const CosmeticEquipEvent& e);
  /// Sets the sign-in panels from the profile and the social service (HandleSigninUI).
  void RefreshSigninUI();
  Task<void> HandleSigninUI();
  Task<void> SignIn();
  /// Shows `panel` of the three sign-in panels and hides the other two.
  void ShowSigninPanel(const Ref<GameObject>& panel);
  void Reconfigure(std::string_view sceneName);
  /// Whether the back key and focus loss may open the menu now: on the stage, during a round.
  bool RoundInPlay() const;
  RectTransform* Panel() const;
  float HiddenX() const;
  Tween SlideTo(float x);
  static void SetShown(const Ref<GameObject>& element, bool shown);
  template <class T>
  static void SetShown(const Ref<T>& element, bool shown);
  static void SetInteractable(const Ref<Button>& button, bool interactable);
  Task<void> ContinueThenNotify();
  Task<void> ExitThenLoadMenu();

  bool _paused = false;
  bool _mainGameSceneActive = false;
  bool _registered = false;
  /// Completes when the slide-out running now ends; a second Unpause waits for the same one.
  std::optional<TaskCompletionSource<bool>> _closing;
  UIEvent<> _onContinueClick;
  Subscription _sceneChanges;
  Subscription _muteSwitch;
  Subscription _cosmeticEquip;
  /// The social service heard from; it may be shut down before the menu goes.
  std::weak_ptr<VodiVizavi> _social;
};

}  // namespace hopscape
