/*
 * Runs a pooled creep through its life: PoolStart readies it, TakeDamage wears it down, Killed
 * announces the death and switches it off, and Update later hands it back. Disable serves both
 * death and PoolDestroy, and PoolStart turns back on what it switched off, except the attack box.
 * The return deadline is the only timer, and an infinite one means that no return is due.
 */
#include "round/Enemy.h"

#include "core/EnemyEvents.h"
#include "core/Events.h"
#include "core/HyperPool.h"
#include "cosmetics/Accessorizer.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/Health.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "progression/StatTracker.h"
#include "round/HitBoxes.h"

namespace hopscape {

namespace {
// Game time is always below infinity, so Update's single comparison also covers creeps that aren't
// waiting to go back.
constexpr double NEVER = std::numeric_limits<double>::infinity();
}  // namespace

void Enemy::Awake() { LookUpParts(); }

void Enemy::LookUpParts() {
  // PoolStart may run before Awake, so both ask for the parts; the first one finds them.
  if (_partsKnown) return;
  // Set before the search, so it runs once per object. A second run could take box offsets that
  // HandleFacing had already changed for the original ones.
  _partsKnown = true;
  GameObject& self = GetGameObject();
  _collider = self.GetComponent<BoxCollider2D>();
  _controller = self.GetComponent<CharacterController>();
  _character = self.GetComponent<hopscape::Character>();
  _accessorizer = self.GetComponentInChildren<hopscape::Accessorizer>(true);
  _health = self.GetComponent<hopscape::Health>();
  if (BoxCollider2D* attack = AttackCollider.Get()) _initialAttackBoxOffset = attack->Offset();
  if (BoxCollider2D* defense = DefenseCollider.Get()) _initialDefenseBoxOffset = defense->Offset();
  const hopscape::Character* character = _character.Get();
  GameObject* model = character != nullptr ? character->CharacterModel() : nullptr;
  _materialTracker = hopscape::MaterialTracker(model != nullptr ? *model : self);
}

// Asks the character's state, not the health; a creep without a character counts as alive.
bool Enemy::IsDead() const {
  const hopscape::Character* character = _character.Get();
  return character != nullptr && character->IsDead();
}

// An absorbed hit reports the knocked hat but doesn't return early: the amount check below still
// decides between real damage and feedback alone. The result is true just for a hit that leaves
// health at zero or less.
bool Enemy::TakeDamage(Damage damage, GameObject* instigator) {
  if (hopscape::Accessorizer* accessorizer = _accessorizer.Get(); accessorizer != nullptr && accessorizer->AbsorbDamage(damage)) {
    HatKnockedEvent knocked;
    knocked.EnemyType = EnemyType;
    Svc::Get<Events>().Dispatch(knocked);
    StatTracker::IncrementInt(StatTracker::HATS_KNOCKED, 1);
  }
  hopscape::Health* health = _health.Get();
  if (damage.Amount > 0) {
    // A creep stays around for a second after its death; refusing hits on killed health keeps it
    // from announcing a second death and pushing its return back.
    if (health == nullptr || health->Killed()) return false;
    health->Damage(damage.Amount, instigator, 0.0f, 0.0f);
    if (health->CurrentHealth() > 0) return false;
    Killed();
    return true;
  }
  if (health != nullptr) {
    if (FeedbackPlayer* feedbacks = health->DamageFeedbacks()) feedbacks->PlayFeedbacks();
  }
  return false;
}

// The event goes out before Disable, so listeners still find the creep with its model showing and
// its hat slots filled. Killed at game time 12.0, it is due back at 13.0.
void Enemy::Killed() {
  EnemyKilledEvent killed;
  killed.EnemyType = EnemyType;
  Svc::Get<Events>().Dispatch(killed);
  Disable();
  _returnToPoolAt = Clock::Main().GameTime() + RETURN_TO_POOL_SECONDS;
}

void Enemy::Update() {
  // A deadline rather than a routine: creeps die on most stomps, and this costs no allocation.
  if (Clock::Main().GameTime() < _returnToPoolAt) return;
  // Cleared before the hand-over, so one death leads to one return.
  _returnToPoolAt = NEVER;
  if (HyperPool* pools = HyperPool::Instance()) {
    pools->GiveBack(GetGameObject());
  } else {
    Object::Destroy(&GetGameObject());
  }
}

// Every part is optional and repeating the calls is expected: a killed creep comes through here at
// death and may again from PoolDestroy. The body collider is left as it is.
void Enemy::Disable() {
  if (BoxCollider2D* defense = DefenseCollider.Get()) defense->SetEnabled(false);
  if (BoxCollider2D* attack = AttackCollider.Get()) attack->SetEnabled(false);
  if (CharacterController* controller = _controller.Get()) {
    controller->SetForce({0, 0});
    controller->SetGravityActive(false);
  }
  if (hopscape::Character* character = _character.Get()) character->ShowModel(false);
  UseOriginalMaterial();
  // Emptied here so that the next spawn of this object doesn't start with the last one's hat.
  if (hopscape::Accessorizer* accessorizer = _accessorizer.Get()) accessorizer->EmptyAllSlots();
}

void Enemy::WearAHat() {
  hopscape::Accessorizer* accessorizer = _accessorizer.Get();
  AccessorySlot* slot = accessorizer != nullptr ? accessorizer->GetSlot(AccessorySlotType::Hat) : nullptr;
  if (slot != nullptr) slot->AttachAccessory(HatResource);
}

void Enemy::UseOriginalMaterial() { _materialTracker.UseOriginalMaterial(); }

void Enemy::PoolStart() {
  // Must come first: everything below works through the references it fills.
  LookUpParts();
  Spawning = false;
  _returnToPoolAt = NEVER;
  if (BoxCollider2D* body = _collider.Get()) body->SetEnabled(true);
  if (BoxCollider2D* defense = DefenseCollider.Get()) defense->SetEnabled(true);
  if (BoxCollider2D* attack = AttackCollider.Get()) attack->SetEnabled(false);
  if (CharacterController* controller = _controller.Get()) {
    controller->SetForce({0, 0});
    controller->SetGravityActive(true);
    controller->CollisionsOn();
  }
  if (hopscape::Character* character = _character.Get()) {
    character->ShowModel(true);
    character->Condition().ChangeState(ConditionState::Normal);
  }
  if (hopscape::Health* health = _health.Get()) {
    health->ResetHealthToMaxHealth();
    health->Revive();
  }
  // Forced, because the remembered facing is from the previous life and could match the current
  // one, which would skip placing the boxes.
  HandleFacing(true);
}

void Enemy::PoolDestroy() {
  // A creep pooled before its deadline must not be given back again by a later Update.
  _returnToPoolAt = NEVER;
  Disable();
}

void Enemy::HandleFacing(bool force) {
  const hopscape::Character* character = _character.Get();
  const bool facingRight = character == nullptr || character->IsFacingRight();
  if (!force && facingRight == _wasFacingRight) return;
  PlaceHitBox(AttackCollider.Get(), _initialAttackBoxOffset, facingRight);
  PlaceHitBox(DefenseCollider.Get(), _initialDefenseBoxOffset, facingRight);
  _wasFacingRight = facingRight;
}

}  // namespace hopscape
