/*
 * Moves a UI element between its place and an offset start point with tweens tied to the
 * component. Enabling the object records the place and starts the flight in; the flight out ends
 * by deactivating the object, which runs OnDisable() and restores the place. ActivateThenFlyIn()
 * therefore only has to activate the object.
 */
#include "ui/FlyIn.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

void FlyIn::Awake() {
  if (!FadeGroup) FadeGroup = GetComponent<CanvasGroup>();
}

void FlyIn::ActivateThenFlyIn() { GetGameObject().SetActive(true); }

void FlyIn::OnEnable() {
  RectTransform* rect = Rect();
  if (!rect) {
    Log::Warning("FlyIn " + Name() + ": needs a UI object to fly");
    return;
  }
  // Read afresh at each enabling, so a place changed while the element was disabled is honoured.
  _place = rect->AnchoredPosition();
  _placed = true;
  rect->SetAnchoredPosition(_place + StartOffset);
  Tween move = MoveTo(_place, Delay);
  if (ArrivalSound) {
    Ref<AudioSource> sound = ArrivalSound;
    move.OnComplete([sound] {
      if (AudioSource* s = sound.Get()) s->Play();
    });
  }
  if (FadeIn) {
    // Set at once, because the fade tween itself waits out the delay.
    if (CanvasGroup* group = Group()) group->SetAlpha(0);
    FadeTo(1, Delay);
  }
}

void FlyIn::ReturnThenDeactivate() {
  if (!IsActiveAndEnabled() || !_placed) return;
  // Runs beside the move and doesn't hold it up: a fade longer than Duration is cut off when the
  // object goes inactive.
  if (FadeIn) FadeTo(0, 0);
  Ref<FlyIn> self(this);
  // The move decides when it is gone: the object goes inactive where the move ended.
  MoveTo(_place + StartOffset, 0).OnComplete([self] {
    if (FlyIn* f = self.Get()) f->GetGameObject().SetActive(false);
  });
}

void FlyIn::OnDisable() {
  Tweens::KillTweensOf(*this);
  if (!_placed) return;
  // Without this the element would drift: after flying out by an offset of 300, the next
  // OnEnable() would take 300 as its place and start from 600. The tweens are killed first so that
  // none moves it again.
  if (RectTransform* rect = Rect()) rect->SetAnchoredPosition(_place);
}

RectTransform* FlyIn::Rect() const { return RectTransform::Of(GetGameObject()); }

CanvasGroup* FlyIn::Group() const {
  CanvasGroup* group = FadeGroup.Get();
  if (!group) Log::Warning("FlyIn " + Name() + ": FadeIn is on but there is no group to fade");
  return group;
}

Tween FlyIn::MoveTo(Vector2 to, float delay) {
  // One getter and setter for both ways: a new move stops the running one (same channel).
  return Tweens::Value(
      *this,
      [](FlyIn& f) {
        RectTransform* r = f.Rect();
        return r ? r->AnchoredPosition() : Vector2{};
      },
      [](FlyIn& f, Vector2 p) {
        if (RectTransform* r = f.Rect()) r->SetAnchoredPosition(p);
      },
      to, Duration)
      .SetDelay(delay)
      .SetEase(Curve);
}

void FlyIn::FadeTo(float alpha, float delay) {
  if (!Group()) return;
  // The group is looked up at each step, since it may go away during the fade.
  Tweens::Value(
      *this, [](FlyIn& f) { return f.FadeGroup ? f.FadeGroup->Alpha() : 1.0f; },
      [](FlyIn& f, float a) {
        if (CanvasGroup* g = f.FadeGroup.Get()) g->SetAlpha(a);
      },
      alpha, FadeInDuration)
      .SetDelay(delay)
      .SetEase(Ease::Linear);
}

}  // namespace hopscape
