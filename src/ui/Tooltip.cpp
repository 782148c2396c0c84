/*
 * Flips a note with two tweens: _show turns it flat, then its completion starts _hide, which
 * waits, turns it edge-on and switches the object off. Both callbacks hold a Ref and test it
 * before use, and destruction kills both tweens.
 */
#include "ui/Tooltip.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void Tooltip::ShowOrLinger() {
  // An active but unstarted _hide is still waiting out its delay, so only that wait is renewed.
  if (_hide.IsActive() && !_hide.HasStarted()) {
    StartHide(LingerTime);
    return;
  }
  if (_show.IsActive()) return;
  _hide.Kill();
  GameObject& object = GetGameObject();
  // Only a switched-off tooltip starts edge-on; one caught flipping away turns back from its
  // current angle.
  if (!object.ActiveSelf()) object.GetTransform().SetLocalEulerAngles({HIDDEN_ANGLE, 0, 0});
  object.SetActive(true);
  // Real time: the tooltips sit on dialogs over a paused stage.
  _show = Tweens::RotateLocal(object.GetTransform(), {0, 0, 0}, FLIP_SECONDS)
              .SetEase(Ease::OutQuad)
              .SetTimeBase(TimeBase::Real)
              .OnComplete([self = Ref<Tooltip>(this)] {
                if (self) self->StartHide(self->LingerTime);
              });
}

void Tooltip::StartHide(float delay) {
  _hide.Kill();
  _hide = Tweens::RotateLocal(GetGameObject().GetTransform(), {HIDDEN_ANGLE, 0, 0}, FLIP_SECONDS)
              .SetDelay(delay)
              .SetEase(Ease::OutQuad)
              .SetTimeBase(TimeBase::Real)
              .OnComplete([self = Ref<Tooltip>(this)] {
                if (self) self->GetGameObject().SetActive(false);
              });
}

void Tooltip::HideImmediate() {
  _show.Kill();
  _hide.Kill();
  GetGameObject().SetActive(false);
}

void Tooltip::OnDestroy() {
  _show.Kill();
  _hide.Kill();
}

}  // namespace hopscape
