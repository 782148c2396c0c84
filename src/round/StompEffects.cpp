/*
 * Turns a stomp into a pitched sound and a kill into a squash followed by a puff. Killed takes the
 * next slot of a ring, copies the creep's sprite into its echo and stamps the start time. Update
 * passes each started slot to Animate, which picks squash, puff or idle from the elapsed time
 * alone, so a slot holds no other progress. Awake has to build the slots before any kill arrives.
 */
#include "round/StompEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SceneSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "round/Enemy.h"

namespace hopscape {

namespace {

// Semitones above the first stomp for each stomp of a streak: a major scale.
constexpr std::array<int, 11> SCALE{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17};

// Starts fast and settles at the end: t of 0.5 already gives 0.75. Expects t from 0 to 1, since
// past 1 the curve turns back down.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

StompEffects* StompEffects::Instance() { return SceneSingleton<StompEffects>::Instance(); }

float StompEffects::StompPitch(int streakSize) {
  // Sizes below 1 take the first note and sizes above 11 the last. A semitone is a factor of
  // 2^(1/12), so the eighth stomp, 12 semitones up, plays at rate 2.
  const int step = std::clamp(streakSize - 1, 0, static_cast<int>(SCALE.size()) - 1);
  return std::exp2(static_cast<float>(SCALE[static_cast<std::size_t>(step)]) / 12.0f);
}

const SpriteRenderer* StompEffects::Puff(int i) const { return _slots[static_cast<std::size_t>(i)].Puff.Get(); }

void StompEffects::Awake() {
  SceneSingleton<StompEffects>::Claim(*this, "StompEffects");
  for (int i = 0; i < POOL_SIZE; ++i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    slot.Echo.Build(GetTransform(), "Squash " + std::to_string(i));
    GameObject& puff = GameObject::Create("Puff " + std::to_string(i), &GetTransform());
    slot.Puff = &puff.AddComponent<SpriteRenderer>();
    puff.SetActive(false);
  }
}

void StompEffects::OnDestroy() { SceneSingleton<StompEffects>::Release(*this); }

void StompEffects::Tune(Enemy& creep, int streakSize) const {
  if (AudioSource* sound = creep.StompSound.Get()) sound->SetPitch(StompPitch(streakSize));
}

void StompEffects::Killed(const Enemy& creep) {
  const Character* character = creep.GetGameObject().GetComponent<Character>();
  const GameObject* model = character != nullptr ? character->CharacterModel() : nullptr;
  const SpriteRenderer* renderer = model != nullptr ? model->GetComponent<SpriteRenderer>() : nullptr;
  // Leaving before the slot is chosen means a creep without a picture does not cut short an effect
  // that is still running.
  if (renderer == nullptr || !renderer->GetSprite()) return;
  Slot& slot = _slots[static_cast<std::size_t>(_next)];
  // Slots are handed out in turn, so the next one is always the one started longest ago. An effect
  // lasts 0.42 seconds, and a seventh kill within that time restarts the first slot.
  _next = (_next + 1) % POOL_SIZE;
  const Rect bounds = renderer->WorldBounds();
  // The bottom middle of the drawn bounds: a left edge at 2 and a width of 1 give x 2.5.
  const Vector3 feet{bounds.x + 0.5f * bounds.width, bounds.y, model->GetTransform().Position().z};
  slot.Echo.Copy(*renderer, feet);
  if (SpriteRenderer* puff = slot.Puff.Get()) {
    puff->SetSprite(PuffSprite);
    puff->SetSortingLayerName(renderer->SortingLayerName());
    puff->SetSortingOrder(renderer->SortingOrder() + 1);
    // The puff rises from the creep's middle, where the squash ends.
    puff->GetTransform().SetPosition({feet.x, feet.y + 0.25f * bounds.height, feet.z});
    // A slot taken over in mid-puff would otherwise show its old puff during the new squash.
    puff->GetGameObject().SetActive(false);
  }
  slot.StartedAt = Clock::Main().GameTime();
  Animate(slot, 0);
}

void StompEffects::Update() {
  const double now = Clock::Main().GameTime();
  for (Slot& slot : _slots)
    if (slot.StartedAt >= 0) Animate(slot, now - slot.StartedAt);
}

void StompEffects::Animate(Slot& slot, double elapsed) const {
  // The subtraction was done in double and only the short difference is narrowed, so the animation
  // stays smooth however large the game time grows.
  const auto t = static_cast<float>(elapsed);
  if (t < SQUASH_SECONDS) {
    slot.Echo.Shape(Lerp({1, 1}, FLAT_SCALE, EaseOut(t / SQUASH_SECONDS)), 0, Color::White());
    return;
  }
  slot.Echo.Hide();
  SpriteRenderer* puff = slot.Puff.Get();
  const float u = (t - SQUASH_SECONDS) / PUFF_SECONDS;
  // Without a puff object or picture the slot goes idle as soon as the squash ends. The start time
  // of -1 is what makes Update pass it by.
  if (u >= 1 || puff == nullptr || !PuffSprite) {
    if (puff != nullptr) puff->GetGameObject().SetActive(false);
    slot.StartedAt = -1;
    return;
  }
  const Vector2 size = PuffSprite->WorldSize();
  // Dividing by the sprite's width makes PuffSize a world size, and the floor keeps a zero width
  // from dividing by zero. Halfway, a 0.7 wide sprite at PuffSize 1.4 gets 2 * 0.8625 = 1.725.
  const float across = PuffSize / std::max(size.x, 1e-3f) * (0.45f + 0.55f * EaseOut(u));
  puff->GetTransform().SetLocalScale({across, across, 1});
  // Squaring u holds the puff visible early and drops it late: alpha is 0.9 at the start, 0.675
  // halfway and 0 at the end.
  puff->SetColor({1, 1, 1, 0.9f * (1.0f - u * u)});
  puff->GetGameObject().SetActive(true);
}

}  // namespace hopscape
