#include "round/AnnouncerText.h"

#include <algorithm>
#include <cmath>

#include "core/HyperPool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathConstants.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hopscape {

namespace {

// Hue, saturation and value in [0, 1] to an opaque colour (the usual six-sector form).
hopscape::Color FromHsv(float hue, float saturation, float value) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0: return {value, t, p, 1};
    case 1: return {q, value, p, 1};
    case 2: return {p, value, t, 1};
    case 3: return {p, q, value, 1};
    case 4: return {t, p, value, 1};
    default: return {value, p, q, 1};
  }
}

Tween FadeGroup(CanvasGroup& group, float alpha, float seconds) {
  return Tweens::Value(group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
                       alpha, seconds);
}

}  // namespace

void AnnouncerText::Awake() {
  Rect = RectTransform::Of(GetGameObject());
  if (!Group) Group = GetComponent<CanvasGroup>();
  if (!Text) Text = GetGameObject().GetComponentInChildren<hopscape::Text>(/*includeInactive=*/true);
  if (!Group) Log::Error("AnnouncerText on " + GetGameObject().Name() + " has no CanvasGroup; it will not fade");
  if (!Text) Log::Error("AnnouncerText on " + GetGameObject().Name() + " has no Text; it shows nothing");
}

void AnnouncerText::OnEnable() {
  const float k = (Intensity - 1) * 0.1f;
  // The engine's draw is in [0, 1]; a 1 is the same hue as a 0.
  _seed = EngineRandom::Value();
  if (_seed >= 1.0f) _seed = 0.0f;
  const float tilt = EngineRandom::Range(-MAX_TILT_DEGREES, MAX_TILT_DEGREES);

  if (CanvasGroup* group = Group.Get()) group->SetAlpha(START_ALPHA);
  if (hopscape::Text* text = Text.Get()) {
    text->SetColor(Color);
    text->SetOutlineColor(Outline.Color);
    text->SetOutlineWidth(Intensity >= OUTLINE_INTENSITY ? Outline.Width : 0.0f);
  }

  Transform& transform = GetTransform();
  transform.SetLocalScale(Vector3{1, 1, 1} * (k + 0.5f));
  transform.SetLocalEulerAngles({0, 0, tilt});

  StopTweens();
  if (CanvasGroup* group = Group.Get())
    _alphaTween = FadeGroup(*group, 0.0f, FADE_SECONDS).SetDelay(HOLD_SECONDS).SetTimeBase(TimeBase::Game);
  _scaleTween = Tweens::Scale(transform, k + 1, GROW_SECONDS).SetEase(Ease::OutBounce).SetTimeBase(TimeBase::Game);
  // Off along its own "up", so the tilt says where it goes. Moving the local position moves the
  // anchored position by the same amount (a RectTransform adopts it).
  const float direction = DegreesToRadians(tilt + 90.0f);
  const Vector3 flight{std::cos(direction) * FLY_DISTANCE, std::sin(direction) * FLY_DISTANCE, 0};
  _positionTween = Tweens::MoveLocal(transform, flight, FLY_SECONDS)
                       .SetRelative()
                       .SetDelay(HOLD_SECONDS)
                       .SetEase(Ease::InQuad)
                       .SetTimeBase(TimeBase::Game)
                       .OnComplete([this] { ReturnToPool(); });
}

void AnnouncerText::OnDisable() {
  // Given back early (a level reset) or parked in its pool: the flight must not go on unseen.
  StopTweens();
}

void AnnouncerText::StopTweens() {
  _alphaTween.Kill();
  _scaleTween.Kill();
  _positionTween.Kill();
}

void AnnouncerText::Update() {
  hopscape::Text* text = Text.Get();
  if (!text) return;
  const double hue = std::fmod(static_cast<double>(_seed) + Clock::Main().GameTime(), 1.0);
  text->SetColor(FromHsv(static_cast<float>(hue), RAINBOW_SATURATION, RAINBOW_VALUE));
}

void AnnouncerText::FastTrack() {
  // Stepping back behind the newest: an old word still holding drops to half its alpha before
  // its fade starts from there, so the new one reads over it.
  if (CanvasGroup* group = Group.Get(); group != nullptr && _alphaTween.IsActive() && !_alphaTween.HasStarted())
    group->SetAlpha(std::min(group->Alpha(), PUSHED_BACK_ALPHA));
  for (Tween* tween : {&_alphaTween, &_scaleTween, &_positionTween}) {
    if (!tween->IsActive()) continue;
    tween->StartNow();
    tween->SetDuration(tween->Duration() / 2);
  }
}

void AnnouncerText::ReturnToPool() {
  GameObject& object = GetGameObject();
  if (HyperPool* pools = HyperPool::Instance()) {
    pools->GiveBack(object);
    return;
  }
  // The stage is going away with its pools; nothing would ever take this text again.
  Object::Destroy(&object);
}

}  // namespace hopscape
