/*
 * Shows a short ring under the jumper on each air jump, using a fixed pool of child sprites built
 * in Awake. OnJump takes the next slot and stamps it with game time; Update then animates the
 * slots in use until Animate retires them. StartedAt is the only busy mark, and it goes back to -1
 * together with hiding the object.
 */
#include "round/AirJumpBurst.h"

#include <algorithm>
#include <string>

#include "core/Events.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "core/PlayerEvents.h"

namespace hopscape {

const SpriteRenderer* AirJumpBurst::Burst(int i) const { return _bursts[static_cast<std::size_t>(i)].Renderer.Get(); }

void AirJumpBurst::Awake() {
  for (int i = 0; i < POOL_SIZE; ++i) {
    GameObject& burst = GameObject::Create("Air Jump Burst " + std::to_string(i), &GetTransform());
    _bursts[static_cast<std::size_t>(i)].Renderer = &burst.AddComponent<SpriteRenderer>();
    burst.SetActive(false);
  }
}

void AirJumpBurst::OnEnable() {
  _jumps = Svc::Get<Events>().Subscribe(Listener<PlayerJumpEvent>::Of<&AirJumpBurst::OnJump>(this));
}

void AirJumpBurst::OnDisable() {
  _jumps.Reset();
  // Update no longer runs while disabled, so running bursts are ended here instead of staying
  // frozen on screen.
  for (Slot& slot : _bursts) {
    slot.StartedAt = -1;
    if (SpriteRenderer* r = slot.Renderer.Get()) r->GetGameObject().SetActive(false);
  }
}

void AirJumpBurst::OnJump(const PlayerJumpEvent& jump) {
  if (jump.IsGrounded || jump.Transform == nullptr || !BurstSprite) return;
  Slot& slot = _bursts[static_cast<std::size_t>(_next)];
  // Slots are taken in turn 0, 1, 2, 0, so a fourth quick jump restarts the oldest burst.
  _next = (_next + 1) % POOL_SIZE;
  SpriteRenderer* renderer = slot.Renderer.Get();
  if (renderer == nullptr) return;
  const Vector3 at = jump.Transform->Position();
  renderer->SetSprite(BurstSprite);
  renderer->SetSortingLayerName(SortingLayer);
  renderer->GetTransform().SetPosition({at.x, at.y - FeetBelowCentre, at.z});
  renderer->GetGameObject().SetActive(true);
  slot.StartedAt = Clock::Main().GameTime();
  // Sets the starting scale and colour at once; otherwise the reused renderer would keep those of
  // its previous burst until Update.
  Animate(slot, 0);
}

void AirJumpBurst::Update() {
  const double now = Clock::Main().GameTime();
  for (Slot& slot : _bursts)
    if (slot.StartedAt >= 0) Animate(slot, static_cast<float>(now - slot.StartedAt));
}

void AirJumpBurst::Animate(Slot& slot, float t) const {
  SpriteRenderer* renderer = slot.Renderer.Get();
  if (renderer == nullptr) return;
  const float u = t / BURST_SECONDS;
  if (u >= 1) {
    renderer->GetGameObject().SetActive(false);
    slot.StartedAt = -1;
    return;
  }
  // Out fast, then fading: a ring seen from the side, flat.
  const float grow = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
  // Dividing by the sprite's width makes the size independent of the picture, and the floor avoids
  // dividing by zero. Halfway, u = 0.5 gives grow 0.875 and a factor of 0.9125, so a BurstSize of
  // 1.3 is about 1.19 units across.
  const float across = BurstSize / std::max(BurstSprite->WorldSize().x, 1e-3f) * (0.3f + 0.7f * grow);
  renderer->GetTransform().SetLocalScale({across, across * 0.45f, 1});
  renderer->SetColor({1, 1, 1, 0.85f * (1.0f - u)});
}

}  // namespace hopscape
