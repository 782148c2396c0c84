#pragma once
// AudioControls: the pair of switches for music and sound effects on the pause menu and the
// settings screens. Each time it is shown the toggles take the stored switches; flipping one
// switches the audio manager's music or effects to match.
//
// Not a singleton: the pause menu lives in the persistent scene, so a settings screen may show a
// second pair while the menu's exists, and both must work.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Toggle;

class AudioControls : public Component {
 public:
  /// The toggles; set before the controls are shown (a change applies at the next showing).
  Ref<Toggle> MusicToggle;
  Ref<Toggle> FxToggle;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Switch { Music, Fx };
  /// A toggle while it is listened to, and the id of the listener there.
  struct Binding {
    Ref<Toggle> Bound;
    int Listener = 0;
  };

  void Bind(Binding& binding, const Ref<Toggle>& toggle, Switch which);
  static void Unbind(Binding& binding);
  /// The stored switch.
  static bool IsOn(Switch which);
  void OnToggled(Switch which, bool on);

  Binding _music;
  Binding _fx;
};

}  // namespace hopscape
