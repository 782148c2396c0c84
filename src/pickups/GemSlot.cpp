/*
 * Drives one HUD slot from gem events, with the animator's Filled bool as the record of its state.
 * Enabling subscribes, pops the picture in and then catches up with the gem manager's count; later
 * events fill the slot or start its delayed drain. Update follows the animator and changes the
 * sprite and the shine to match, so the other methods mostly just set the bool.
 */
#include "pickups/GemSlot.h"

#include "core/GemEvent.h"
#include "core/Svc.h"
#include "pickups/GemManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Waits.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

namespace {
// The image's size, through its rect (a transform is no tween target of its own).
Tween SizeTween(Image& image, Vector2 to, float seconds) {
  // The rect is looked up at each read and write instead of being held by the tween; without one,
  // reads give zero and writes do nothing.
  return Tweens::Value(
      image,
      [](Image& i) {
        const RectTransform* r = RectTransform::Of(i.GetGameObject());
        return r != nullptr ? r->SizeDelta() : Vector2{};
      },
      [](Image& i, Vector2 v) {
        if (RectTransform* r = RectTransform::Of(i.GetGameObject())) r->SetSizeDelta(v);
      },
      to, seconds);
}
}  // namespace

void GemSlot::Awake() {
  // The size is taken before any pop-in changes it, as both the pop-in's target and OnDisable's
  // restore rely on it.
  if (Image* image = GemImage.Get())
    if (RectTransform* rect = RectTransform::Of(image->GetGameObject())) _layoutSize = rect->SizeDelta();
}

int GemSlot::RewardCount() {
  const GemManager* gems = GemManager::Instance();
  return gems != nullptr ? gems->RewardGemCount() : 0;
}

void GemSlot::OnEnable() {
  _gems = Svc::Get<Events>().Subscribe(Listener<GemEvent>::Of<&GemSlot::OnGem>(this));
  // Higher slots get a smaller offset: with 0.1 per slot, slot 3 gets 0.7 and its pop-in below
  // waits 0.3 seconds.
  if (hopscape::Animator* animator = Animator.Get()) animator->SetFloat(SHINE_OFFSET, 1 - DELAY_PER_SLOT * static_cast<float>(Slot));
  Image* image = GemImage.Get();
  RectTransform* rect = image != nullptr ? RectTransform::Of(image->GetGameObject()) : nullptr;
  if (rect == nullptr) return;
  image->GetGameObject().SetActive(false);
  const Ref<GemSlot> self(this);
  SizeTween(*image, _layoutSize, POP_SECONDS)
      .SetFrom(POP_FROM)
      .SetDelay(DELAY_PER_SLOT * static_cast<float>(Slot))
      .SetEase(Ease::Spring)
      .SetTimeBase(TimeBase::Real)
      .OnStart([self] {
        if (GemSlot* slot = self.Get())
          if (Image* gem = slot->GemImage.Get()) gem->GetGameObject().SetActive(true);
      })
      .OnComplete([self] {
        GemSlot* slot = self.Get();
        if (slot == nullptr) return;
        // Picks up gems counted before this slot was listening: at a count of 2, slots 1 and 2
        // fill and the rest hide their shine.
        if (RewardCount() >= slot->Slot) {
          slot->SetFilled(true);
        } else if (Image* shine = slot->ShineImage.Get()) {
          shine->GetGameObject().SetActive(false);
          slot->_shineOn = false;
        }
      });
}

void GemSlot::OnDisable() {
  _gems.Reset();
  if (Image* image = GemImage.Get())
    if (RectTransform* rect = RectTransform::Of(image->GetGameObject())) {
      // The tween has to go before the size is restored, or it would keep writing its own sizes.
      Tweens::KillTweensOf(*image);
      rect->SetSizeDelta(_layoutSize);
    }
}

void GemSlot::SetFilled(bool filled) {
  if (hopscape::Animator* animator = Animator.Get()) animator->SetBool(FILLED, filled);
}

bool GemSlot::Filled() const {
  const hopscape::Animator* animator = Animator.Get();
  return animator != nullptr && animator->GetBool(FILLED);
}

void GemSlot::OnGem(const GemEvent& event) {
  if (event.Slot == Slot) SetFilled(true);
  if (event.Slot == 5) StartCoroutine([this] { return DrainSoon(); });
}

Task<void> GemSlot::DrainSoon() {
  co_await WaitRealSeconds(DRAIN_DELAY + DELAY_PER_SLOT * static_cast<float>(Slot));
  // By now the count has started again from 0. If one new gem came in during the wait, slot 1
  // stays filled and slots 2 to 5 drain.
  if (RewardCount() < Slot) SetFilled(false);
}

void GemSlot::Update() {
  const hopscape::Animator* animator = Animator.Get();
  if (animator == nullptr) return;
  const bool full = Filled();
  // The sprite changes as soon as the bool does, without waiting for the animation as the shine
  // does.
  if (full != _shownFull) {
    _shownFull = full;
    if (Image* image = GemImage.Get()) image->SetSprite(full ? FilledSprite : EmptySprite);
  }
  // The shine follows the animation: on once the fill has played, off once the drain has.
  const bool played = animator->NormalizedTime() >= 1;
  if (!played) return;
  bool shine = _shineOn;
  if (animator->IsInState(FILL_STATE)) shine = true;
  if (animator->IsInState(DRAIN_STATE)) shine = false;
  if (shine == _shineOn) return;
  _shineOn = shine;
  if (Image* image = ShineImage.Get()) image->GetGameObject().SetActive(shine);
}

}  // namespace hopscape
