#include "platform/character/Feedback.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace hopscape {

void FlickerFeedback::Play() {
  GameObject* target = Target.Get();
  if (!target) return;
  // The target is never the player's own object here (the item cannot tell), so it may blink by
  // its active switch when it has no sprites.
  _flicker.Begin(*target, Look, true);
  _flicker.Apply(0);
}

bool FlickerFeedback::Update(double elapsed) {
  if (!_flicker.Active()) return false;
  if (elapsed >= FlickerDuration) {
    _flicker.Restore();
    return false;
  }
  _flicker.Apply(elapsed);
  return true;
}

void SoundFeedback::Play() {
  AudioSource* source = Source.Get();
  if (!source) return;
  if (OneShot)
    source->PlayOneShot(OneShot, VolumeScale);
  else
    source->Play();
}

}  // namespace hopscape
