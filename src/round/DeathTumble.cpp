/*
 * Animates a copy of the goat's sprite, working out each pose from elapsed game time instead of
 * adding up steps. OnDeath records the sprite, its centre, the knock direction and the start time;
 * Update turns these into a flash and then a flight. The start time is also the switch: negative
 * means idle, and Stop sets it back and hides the echo.
 */
#include "round/DeathTumble.h"

#include <cmath>

#include "core/Events.h"
#include "core/SceneSingleton.h"
#include "platform/character/Character.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "core/GameFlowState.h"
#include "core/PlayerEvents.h"

namespace hopscape {

namespace {
// The flash: the goat's colours washed towards a hot pink, then back.
constexpr Color FLASH_TINT{1.0f, 0.35f, 0.45f, 1.0f};
}  // namespace

DeathTumble* DeathTumble::Instance() { return SceneSingleton<DeathTumble>::Instance(); }

void DeathTumble::Awake() {
  SceneSingleton<DeathTumble>::Claim(*this, "DeathTumble");
  _echo.Build(GetTransform(), "Tumbling Goat");
}

void DeathTumble::OnEnable() {
  Events& events = Svc::Get<Events>();
  _death = events.Subscribe(Listener<PlayerDeathEvent>::Of<&DeathTumble::OnDeath>(this));
  _gameFlow = events.Subscribe(Listener<GameFlowEvent>::Of<&DeathTumble::OnGameFlow>(this));
}

void DeathTumble::OnDisable() {
  _death.Reset();
  _gameFlow.Reset();
  Stop();
}

void DeathTumble::OnDestroy() { SceneSingleton<DeathTumble>::Release(*this); }

void DeathTumble::OnDeath(const PlayerDeathEvent&) {
  const LevelManager* level = LevelManager::Instance();
  const Character* goat = level != nullptr ? level->FirstPlayer() : nullptr;
  const GameObject* model = goat != nullptr ? goat->CharacterModel() : nullptr;
  const SpriteRenderer* renderer = model != nullptr ? model->GetComponent<SpriteRenderer>() : nullptr;
  // With no goat, model or sprite to copy, the start time is left alone and no tumble begins.
  if (renderer == nullptr || !renderer->GetSprite()) return;
  const Rect bounds = renderer->WorldBounds();
  // It spins about its middle.
  _from = {bounds.x + 0.5f * bounds.width, bounds.y + 0.5f * bounds.height, model->GetTransform().Position().z};
  _away = goat->IsFacingRight() ? -1.0f : 1.0f;
  _echo.Copy(*renderer, _from);
  _startedAt = Clock::Main().GameTime();
}

void DeathTumble::OnGameFlow(const GameFlowEvent& event) {
  if (event.CurrentState == GameFlowState::SpawnStart || event.CurrentState == GameFlowState::LevelStart) Stop();
}

void DeathTumble::Stop() {
  _startedAt = -1;
  _echo.Hide();
}

void DeathTumble::Update() {
  if (_startedAt < 0) return;
  const auto t = static_cast<float>(Clock::Main().GameTime() - _startedAt);
  if (t >= TUMBLE_SECONDS) {
    Stop();
    return;
  }
  if (t < FLASH_SECONDS) {
    // The first half of each period is lit: 0.04 s tinted, then 0.04 s plain, so 0.24 s holds
    // three flashes.
    const bool lit = std::fmod(t, FLASH_PERIOD) < 0.5f * FLASH_PERIOD;
    _echo.Shape({1.15f, 1.15f}, 0, lit ? FLASH_TINT : Color::White());
    return;
  }
  const float u = t - FLASH_SECONDS;
  // Height over the start is 11u - 16u²: about 1.9 units up at its peak near u = 0.34, and about
  // 11.5 units below when time runs out at u = 1.26.
  _echo.MoveTo({_from.x + _away * KNOCK_SPEED.x * u, _from.y + KNOCK_SPEED.y * u - 0.5f * GRAVITY * u * u, _from.z});
  _echo.Shape({1, 1}, _away * -SPIN * u, Color::White());
}

}  // namespace hopscape
