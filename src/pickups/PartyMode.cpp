/*
 * Starts looping tweens, a knock coroutine and a colour cycle on enable, and takes them all down
 * in Restore, which disabling and destroying share. Tweens and KnockLoop move the transform, while
 * Update only recolours the text. The _active flag lets Restore act once per enable, so a destroy
 * that follows a disable changes nothing.
 */
#include "pickups/PartyMode.h"

#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Waits.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace hopscape {

void PartyMode::OnEnable() {
  Transform& transform = GetTransform();
  // Read on the first enable only, before any effect has moved the transform; later enables reuse
  // these values.
  if (!_initialized) {
    _initialized = true;
    _originalScale = transform.LocalScale();
    _originalRotation = transform.LocalRotation();
  }
  _active = true;
  if (RotationDuration != 0) {
    // The swing is centred on zero, not on the original rotation: z = 10 runs from 10 to -10.
    transform.SetLocalEulerAngles(Rotation);
    Tweens::RotateLocal(transform, -Rotation, RotationDuration)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTimeBase(TimeBase::Real);
  }
  if (ScaleDuration != 0) {
    Tweens::Scale(transform, _originalScale * Scale, ScaleDuration)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTimeBase(TimeBase::Real);
  }
  if (KnockFrequency != 0) _cancel = StartCoroutine([this] { return KnockLoop(); });
  // Decided once per enable, so Restore writes a colour back only when one was saved here.
  _cyclingColor = ColorRate != 0 && Text;
  if (_cyclingColor) _originTextColor = Text->GetColor();
}

void PartyMode::Update() {
  if (!_cyclingColor) return;
  hopscape::Text* text = Text.Get();
  if (text == nullptr) return;
  // ColorRate is the length of a cycle: at game time 7 with a rate of 4 the remainder is 3, so the
  // hue is 0.75. The flag checked above rules out a division by zero.
  const float hue = static_cast<float>(std::fmod(Clock::Main().GameTime(), static_cast<double>(ColorRate)) / ColorRate);
  text->SetColor(Color::HSVToRGB(hue, 0.5f, 1));
}

void PartyMode::OnDisable() { Restore(); }

void PartyMode::OnDestroy() { Restore(); }

void PartyMode::Restore() {
  if (!_active) return;
  _active = false;
  StopCoroutine(_cancel);
  Transform& transform = GetTransform();
  // Killed before the reset, or the endless loops would move the transform away again.
  Tweens::KillTweensOf(transform);
  transform.SetLocalScale(_originalScale);
  transform.SetLocalRotation(_originalRotation);
  if (_cyclingColor)
    if (hopscape::Text* text = Text.Get()) text->SetColor(_originTextColor);
  _cyclingColor = false;
}

// With KnockFrequency 2 and KnockGap 0.5 a round takes 2 + 0.3 + 0.5 + 0.3 = 3.1 game seconds,
// plus a frame. The element may be destroyed during any of the waits, hence the check after each.
Task<void> PartyMode::KnockLoop() {
  const Ref<PartyMode> self = this;
  while (self) {
    co_await WaitGameSeconds(KnockFrequency);
    if (!self) co_return;
    co_await Knock(HorizontalKnockScale);
    if (!self) co_return;
    co_await WaitGameSeconds(KnockGap);
    if (!self) co_return;
    co_await Knock(VerticalKnockScale);
    if (!self) co_return;
    co_await NextFrame();
  }
}

Task<void> PartyMode::Knock(Vector3 shape) {
  const Ref<PartyMode> self = this;
  const Tween out = Tweens::Scale(GetTransform(), shape, KNOCK_OUT_SECONDS).SetEase(Ease::Linear).SetTimeBase(TimeBase::Game);
  Task<void> squashed = out.AwaitCompletion();
  co_await squashed;
  // Restore may have run during the squash and already reset the scale; a tween back would then
  // animate an element that is at rest.
  if (!self || !_active) co_return;
  const Tween back =
      Tweens::Scale(GetTransform(), _originalScale, KNOCK_BACK_SECONDS).SetEase(Ease::Linear).SetTimeBase(TimeBase::Game);
  Task<void> done = back.AwaitCompletion();
  co_await done;
}

}  // namespace hopscape
