#include "cosmetics/AudioControls.h"

#include <string>

#include "cosmetics/AudioManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Toggle.h"

namespace hopscape {

void AudioControls::OnEnable() {
  Bind(_music, MusicToggle, Switch::Music);
  Bind(_fx, FxToggle, Switch::Fx);
}

void AudioControls::OnDisable() {
  Unbind(_music);
  Unbind(_fx);
}

void AudioControls::Bind(Binding& binding, const Ref<Toggle>& toggle, Switch which) {
  Toggle* t = toggle.Get();
  if (!t) return;
  // Quietly: showing the stored state is no flip by the player, so nobody should hear of it.
  t->SetIsOnWithoutNotify(IsOn(which));
  binding.Bound = toggle;
  binding.Listener = t->OnValueChanged().AddListener([this, which](bool on) { OnToggled(which, on); });
}

void AudioControls::Unbind(Binding& binding) {
  if (Toggle* t = binding.Bound.Get()) t->OnValueChanged().RemoveListener(binding.Listener);
  binding = Binding();
}

bool AudioControls::IsOn(Switch which) {
  return which == Switch::Music ? AudioManager::IsMusicEnabled() : AudioManager::IsFxEnabled();
}

void AudioControls::OnToggled(Switch which, bool on) {
  const bool music = which == Switch::Music;
  AudioManager* manager = AudioManager::Instance();
  if (!manager) {
    // Nothing would apply the switch, so the toggle goes back to what is in force.
    Log::Warning(std::string("AudioControls: no audio manager to switch the ") + (music ? "music" : "sound effects"));
    if (Toggle* t = (music ? _music : _fx).Bound.Get()) t->SetIsOnWithoutNotify(IsOn(which));
    return;
  }
  if (music)
    manager->SetMusicEnabled(on);
  else
    manager->SetFxEnabled(on);
}

}  // namespace hopscape
