/*
 * Runs an endless hop loop as a coroutine that tweens the element's anchored position. Start
 * records the resting position and begins the loop, OnDisable puts the element back there, and
 * OnEnable begins the loop afresh.
 */
#include "pickups/Bounce.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Waits.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {

struct AnchoredPosition {
  Vector2 operator()(Bounce& b) const {
    const RectTransform* rect = RectTransform::Of(b.GetGameObject());
    return rect ? rect->AnchoredPosition() : Vector2{};
  }
};

struct SetAnchoredPosition {
  void operator()(Bounce& b, Vector2 p) const {
    if (RectTransform* rect = RectTransform::Of(b.GetGameObject())) rect->SetAnchoredPosition(p);
  }
};

}  // namespace

void Bounce::Start() {
  _rectTransform = RectTransform::Of(GetGameObject());
  // _started stays false on this path, so OnEnable and OnDisable never touch the null
  // _rectTransform.
  if (_rectTransform == nullptr) {
    Log::Warning("Bounce " + Name() + ": the object is not a UI element; it stays where it is");
    return;
  }
  _startPosition = _rectTransform->AnchoredPosition();
  _started = true;
  StartCoroutine([this] { return Hop(); });
}

void Bounce::OnEnable() {
  // Does nothing until Start has recorded the position, so the first loop comes from Start alone.
  if (_started) StartCoroutine([this] { return Hop(); });
}

void Bounce::OnDisable() {
  // The tween is killed before the position is restored, or it could move the element away again.
  Tweens::KillTweensOf(*this);
  if (_started) _rectTransform->SetAnchoredPosition(_startPosition);
}

void Bounce::OnDestroy() { Tweens::KillTweensOf(*this); }

Task<void> Bounce::Hop() {
  // The component may be destroyed during a wait, so this reference is checked before members are
  // used again.
  const Ref<Bounce> self = this;
  co_await WaitGameSeconds(InitialDelay);
  while (self) {
    co_await WaitGameSeconds(Frequency);
    if (!self) co_return;
    // With the defaults one round takes 1.4 game seconds: 1 of pause, 0.2 up, none at the top and
    // 0.2 down.
    co_await MoveTo(_startPosition + Offset, RiseTime, true);
    if (!self) co_return;
    co_await WaitGameSeconds(FloatTime);
    if (!self) co_return;
    co_await MoveTo(_startPosition, FallTime, false);
  }
}

Task<void> Bounce::MoveTo(Vector2 to, float seconds, bool rising) {
  const Tween move = Tweens::Value(*this, AnchoredPosition{}, SetAnchoredPosition{}, to, seconds)
                         .SetEase(rising ? Ease::OutQuad : Ease::InQuad)
                         .SetTimeBase(TimeBase::Game);
  Task<void> done = move.AwaitCompletion();
  co_await done;
}

}  // namespace hopscape
