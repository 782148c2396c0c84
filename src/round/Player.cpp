/*
 * Drives the goat frame by frame and answers jumps, hits, death and respawn. Initialization has to
 * come first: it stores the hit boxes' facing-right offsets and hooks the jump ability.
 * ProcessAbility then deals with a landing before it sets the run, and a turn in Run mirrors the
 * boxes before the DirectionChanged listeners hear of it. TakeDamage takes a hit past the
 * invulnerability window, the accessories and the health, in that order.
 */
#include "round/Player.h"

#include "core/Events.h"
#include "core/PlayerEvents.h"
#include "cosmetics/Accessorizer.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/Health.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "progression/StatTracker.h"
#include "round/Announcer.h"
#include "round/GemDrops.h"
#include "round/HitBoxes.h"

namespace hopscape {

namespace {

void Play(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}

}  // namespace

double Player::Now() { return Clock::Main().GameTime(); }

bool Player::Invulnerable() const { return Now() < _invulnerableUntil; }

void Player::Initialization() {
  CharacterAbility::Initialization();
  _character->Movement().ChangeState(MovementState::Walking);
  _startTime = Now() + START_DELAY_SECONDS;
  // HandleFacing mirrors from these stored offsets, not from the boxes' current ones, so a
  // repeated forced call cannot flip a box back.
  if (BoxCollider2D* attack = AttackCollider.Get()) _initialAttackBoxOffset = attack->Offset();
  if (BoxCollider2D* defense = DefenseCollider.Get()) _initialDefenseBoxOffset = defense->Offset();
  // Dropped before the lookup, so that a repeated initialisation which finds no jump ability does
  // not keep listening to the earlier one.
  _jumpStarted.Reset();
  _jumper = _character->FindAbility<CharacterJump>();
  if (CharacterJump* jumper = _jumper.Get())
    _jumpStarted = Subscription(jumper->JumpStarted, Listener<CharacterJumpStarted>::Of<&Player::OnJumpStarted>(this), *jumper);
  if (!Accessorizer) Accessorizer = _character->GetGameObject().GetComponentInChildren<hopscape::Accessorizer>(true);
}

void Player::OnDestroy() {
  _jumpStarted.Reset();
  CharacterAbility::OnDestroy();
}

void Player::OnJumpStarted(const CharacterJumpStarted& jump) {
  Play(JumpSound);
  PlayerJumpEvent event;
  event.Transform = jump.JumperTransform;
  event.IsGrounded = jump.IsGrounded;
  Svc::Get<Events>().Dispatch(event);
}

void Player::ProcessAbility() {
  if (_character == nullptr || Now() < _startTime || _character->IsDead()) return;
  HandleLanding();
  Run();
}

bool Player::JustLanded() const { return _controller != nullptr && _controller->State().JustGotGrounded; }

void Player::HandleLanding() {
  if (!JustLanded()) return;
  PlayerLandEvent landed;
  landed.Transform = &GetGameObject().GetTransform();
  Svc::Get<Events>().Dispatch(landed);
  Play(LandSound);
  // Walking is set before the auto jump; the other way round it would overwrite a state set by the
  // jump that has just started.
  _character->Movement().ChangeState(MovementState::Walking);
  if (AutoJump) HandleAutoJump();
}

void Player::HandleAutoJump() {
  if (CharacterJump* jumper = _jumper.Get(); jumper != nullptr && Input::Current().Jump().Held()) jumper->JumpStart();
}

void Player::Run() {
  const CharacterControllerState& state = _controller->State();
  if (state.IsCollidingRight || state.IsCollidingLeft) {
    // The goat turns away from the wall it touches; with walls on both sides the right one decides
    // and it faces left. While it still touches the same wall on the next frame, the wanted facing
    // equals the current one, so there is no second turn or event.
    const FacingDirection wanted = state.IsCollidingRight ? FacingDirection::Left : FacingDirection::Right;
    if (wanted != _character->Facing()) {
      _character->Face(wanted);
      HandleFacing(false);
      DirectionChanged.Dispatch(PlayerTurned{.Player = this, .FacingRight = _character->IsFacingRight()});
    }
  }
  // Set on every pass and after the turn, so a new direction counts in the same frame: at Speed 12
  // the force is 12 facing right and -12 facing left.
  _controller->SetHorizontalForce(Speed * (_character->IsFacingRight() ? 1.0f : -1.0f));
}

void Player::HandleFacing(bool force) {
  const bool facingRight = _character != nullptr ? _character->IsFacingRight() : true;
  if (!force && facingRight == _wasFacingRight) return;
  PlaceHitBox(AttackCollider.Get(), _initialAttackBoxOffset, facingRight);
  PlaceHitBox(DefenseCollider.Get(), _initialDefenseBoxOffset, facingRight);
  _wasFacingRight = facingRight;
}

bool Player::ShadesRocked() const {
  const hopscape::Accessorizer* accessorizer = Accessorizer.Get();
  const AccessorySlot* slot = accessorizer != nullptr ? accessorizer->GetSlot(AccessorySlotType::Shades) : nullptr;
  // Another accessory in the shades slot does not count: it has to be ShadesResource itself.
  return slot != nullptr && slot->HasAnyAccessoryAttached() && slot->HasAccessoryAttached(ShadesResource);
}

void Player::RockShades() {
  if (ShadesRocked()) return;
  hopscape::Accessorizer* accessorizer = Accessorizer.Get();
  AccessorySlot* slot = accessorizer != nullptr ? accessorizer->GetSlot(AccessorySlotType::Shades) : nullptr;
  // ShadesRocked is also false without an accessorizer or a shades slot, so the slot is checked
  // here before anything is attached, counted or played.
  if (slot == nullptr) return;
  slot->AttachAccessory(ShadesResource);
  StatTracker::IncrementInt(StatTracker::SUNGLASSES, 1);
  Play(ShadesRockedSound);
  Play(Bleater);
}

bool Player::TakeDamage(Damage damage, GameObject* instigator) {
  if (Invulnerable()) return false;
  if (FeedbackPlayer* feedbacks = DamageFeedbacks.Get()) feedbacks->PlayFeedbacks();
  // The window opens even when the accessories take the whole hit. A hit at 20.0 blocks others
  // until 21.0; one at exactly 21.0 is accepted, since Invulnerable compares with a strict
  // less-than.
  _invulnerableUntil = Now() + INVULNERABILITY_SECONDS;

  hopscape::Accessorizer* accessorizer = Accessorizer.Get();
  // Read before AbsorbDamage and compared afterwards: only shades that were on before this hit and
  // are gone after it count as lost.
  const bool hadShades = accessorizer != nullptr && accessorizer->HasAccessoryAttachedOn(AccessorySlotType::Shades);
  if (accessorizer != nullptr) accessorizer->AbsorbDamage(damage);
  if (hadShades && !accessorizer->HasAccessoryAttachedOn(AccessorySlotType::Shades)) {
    Svc::Get<Events>().Dispatch(LostShadesEvent{});
    if (Announcer* announcer = Announcer::Instance()) announcer->Announce(SHADES_LOST_TEXT, SHADES_LOST_COLOR, 1, -1);
  }

  Health* health = _health;
  if (health == nullptr) return false;
  // The amount is read after AbsorbDamage has had the damage, so any reduction made there is what
  // the health loses.
  health->Damage(damage.Amount, instigator, DAMAGE_FLICKER_SECONDS, 0.0f);
  return health->CurrentHealth() <= 0;
}

Damage Player::NewAttackDamage() const {
  Damage damage{BaseAttackDamage};
  if (const hopscape::Accessorizer* accessorizer = Accessorizer.Get()) accessorizer->BuffAttack(damage);
  return damage;
}

void Player::ReceiveGem() {
  if (GemDrops* gems = GemDrops::Instance()) gems->AddOne();
}

void Player::RemoveAllAccessories() {
  if (hopscape::Accessorizer* accessorizer = Accessorizer.Get()) accessorizer->EmptyAllSlots();
}

void Player::JustBounced(GameObject&) {}

void Player::JustKilledEnemy(GameObject&) {}

// Both boxes go together: while they are off after a death, the goat can neither stomp nor be
// hurt.
void Player::SetHitBoxesEnabled(bool enabled) {
  if (BoxCollider2D* attack = AttackCollider.Get()) attack->SetEnabled(enabled);
  if (BoxCollider2D* defense = DefenseCollider.Get()) defense->SetEnabled(enabled);
}

void Player::OnRespawn() {
  if (_controller != nullptr) {
    _controller->CollisionsOn();
    _controller->SetGravityActive(true);
  }
  if (_character != nullptr) _character->ShowModel(true);
  SetHitBoxesEnabled(true);
  Play(Bleater);
}

void Player::OnDeath() {
  RemoveAllAccessories();
  if (_character != nullptr) _character->ShowModel(false);
  if (_controller != nullptr) {
    // With the force at zero and gravity off, the hidden goat stays where it died; ProcessAbility
    // returns early for a dead character, so Run does not push it on.
    _controller->SetForce({0, 0});
    _controller->SetGravityActive(false);
  }
  SetHitBoxesEnabled(false);
}

}  // namespace hopscape
