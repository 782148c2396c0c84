/*
 * Runs a character's frame and its life cycle. Start finds the sibling components and initialises
 * the abilities; after that, Update passes control through the ability hooks around a single
 * controller move, and the state machines and animator are fed from the result of that move.
 * Death, respawn and reset change the condition first and then notify the abilities, which read
 * that condition to decide whether they may act. Components are held as Refs and fetched again at
 * each use, since they may be destroyed between frames.
 */
#include "platform/character/Character.h"

#include <cmath>

#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

Character::Character(const CharacterDef& def) : _def(def), _facing(def.InitialFacing) {}

void Character::Awake() { LookUpParts(); }

void Character::Start() {
  // Again: parts added after the character (a test, a builder adding in any order) are found now.
  LookUpParts();
  // An animator given through SetAnimator before the start is kept; the search only fills a gap.
  if (!_animator.Alive()) AssignAnimator();
  // Must be set before CacheAbilities, which otherwise lists the abilities but leaves them
  // uninitialised.
  _started = true;
  CacheAbilities();
  Face(_facing);
}

void Character::LookUpParts() {
  if (!_controller.Alive()) _controller = GetGameObject().GetComponent<CharacterController>();
  if (!_health.Alive()) _health = GetGameObject().GetComponent<Health>();
}

bool Character::IsAirborne() const {
  const CharacterController* controller = Controller();
  return controller && !controller->State().IsGrounded;
}

void Character::Face(FacingDirection direction) {
  _facing = direction;
  MirrorModel();
}

void Character::MirrorModel() {
  const bool right = IsFacingRight();
  GameObject* model = _model.Get();
  if (model && model != &GetGameObject()) {
    Transform& t = model->GetTransform();
    Vector3 scale = t.LocalScale();
    // The absolute value comes first so that repeated calls do not undo each other and the size
    // survives: a scale of -2 becomes 2 facing right and -2 facing left.
    scale.x = std::fabs(scale.x) * (right ? 1.0f : -1.0f);
    t.SetLocalScale(scale);
    return;
  }
  // No model of its own: the character's own sprites turn instead of its object, whose hit boxes
  // must not mirror.
  std::vector<SpriteRenderer*> renderers;
  GetGameObject().GetComponents<SpriteRenderer>(renderers);
  for (SpriteRenderer* r : renderers) r->SetFlipX(!right);
}

void Character::SetCharacterModel(GameObject* model) {
  _model = model;
  MirrorModel();
  // A model swapped in while the character is hidden must be hidden as well; when it is shown, the
  // model's own active state is left alone.
  if (!_modelShown) ShowModel(false);
}

void Character::ShowModel(bool visible) {
  _modelShown = visible;
  GameObject* model = _model.Get();
  if (model && model != &GetGameObject()) {
    model->SetActive(visible);
    return;
  }
  std::vector<SpriteRenderer*> renderers;
  GetGameObject().GetComponents<SpriteRenderer>(renderers);
  for (SpriteRenderer* r : renderers) r->SetEnabled(visible);
}

void Character::AssignAnimator() {
  GameObject* model = _model.Get();
  const GameObject& root = model ? *model : GetGameObject();
  _animator = root.GetComponentInChildren<Animator>(true);
}

void Character::CacheAbilities() {
  std::vector<CharacterAbility*> found;
  GetGameObject().GetComponents<CharacterAbility>(found);
  _abilities.assign(found.begin(), found.end());
  // Before the start, abilities are only listed; Start calls this again once the controller and
  // health they link to have been looked up.
  if (!_started) return;
  for (CharacterAbility* ability : found) {
    if (ability->_initialized) continue;
    ability->Initialization();
    ability->_initialized = true;
  }
}

// Each Ref is resolved just before its call, so an ability destroyed or disabled by an earlier
// hook is skipped in the same pass. Permission and condition are not tested here; that is left to
// the hooks.
template <class F>
void Character::ForEachAbility(F&& f) {
  // By index: a hook may add abilities (CacheAbilities) while the pass runs.
  for (std::size_t i = 0; i < _abilities.size(); ++i)
    if (CharacterAbility* ability = _abilities[i].Get(); ability && ability->IsActiveAndEnabled()) f(*ability);
}

void Character::Update() {
  const float dt = static_cast<float>(Clock::Main().DeltaTime());
  // Written as a negation so that NaN is rejected along with zero and negative times.
  if (!(dt > 0)) return;
  ForEachAbility([](CharacterAbility& a) { a.HandleInput(); });
  ForEachAbility([](CharacterAbility& a) { a.EarlyProcessAbility(); });
  CharacterController* controller = Controller();
  // Only Frozen stops the move: a dead character still goes through the controller, so its body
  // can keep falling.
  if (controller && _condition.CurrentState() != ConditionState::Frozen) controller->Move(dt);
  UpdateMovementState();
  CheckLevelBounds();
  ForEachAbility([](CharacterAbility& a) { a.ProcessAbility(); });
  ForEachAbility([](CharacterAbility& a) { a.LateProcessAbility(); });
  UpdateAnimator();
}

void Character::UpdateMovementState() {
  const CharacterController* controller = Controller();
  if (!controller || IsDead()) return;
  const MovementState current = _movement.CurrentState();
  const bool airborneState =
      current == MovementState::Jumping || current == MovementState::DoubleJumping || current == MovementState::Falling;
  if (!controller->State().IsGrounded) {
    // While rising, the state stays as it was, so a jump remains Jumping until its vertical speed
    // drops below zero. Walking off a ledge also ends up here and becomes Falling.
    if (controller->Speed().y < 0 && current != MovementState::Falling) _movement.ChangeState(MovementState::Falling);
    return;
  }
  // On the ground only an airborne state is replaced; changes between Idle and Walking are not
  // made here. With a threshold of 0.1, landing at a horizontal speed of -3 gives Walking and at
  // 0.05 gives Idle.
  if (airborneState)
    _movement.ChangeState(std::fabs(controller->Speed().x) > _def.RunningThreshold ? MovementState::Walking
                                                                                     : MovementState::Idle);
}

void Character::CheckLevelBounds() {
  // Without this, a body that keeps falling below the bounds would be killed again every frame.
  if (IsDead()) return;
  const LevelManager* level = LevelManager::Instance();
  if (!level || !level->UsesLevelBounds()) return;
  if (GetTransform().Position().y < level->LevelBounds().Min.y) Kill();
}

void Character::UpdateAnimator() {
  Animator* animator = _animator.Get();
  const CharacterController* controller = Controller();
  if (!animator || !controller || !animator->IsPlaying()) return;
  AnimatorParameters& p = _animatorParameters;
  // The indices are valid only for the controller they were looked up in, so a different one on
  // the animator refreshes all four together.
  if (const auto& parameters = animator->Controller(); p.For != parameters) {
    p = {parameters, parameters->ParameterIndex("Grounded"), parameters->ParameterIndex("Airborne"),
         parameters->ParameterIndex("ySpeed"), parameters->ParameterIndex("Running")};
  }
  const bool grounded = controller->State().IsGrounded;
  // Only what the controller has: a model without a parameter is no mistake worth a warning.
  if (p.Grounded >= 0) animator->SetBoolAt(p.Grounded, grounded);
  if (p.Airborne >= 0) animator->SetBoolAt(p.Airborne, !grounded);
  if (p.YSpeed >= 0) animator->SetFloatAt(p.YSpeed, controller->Speed().y);
  if (p.Running >= 0) animator->SetBoolAt(p.Running, grounded && std::fabs(controller->Speed().x) > _def.RunningThreshold);
}

void Character::Reset() {
  Face(_def.InitialFacing);
  _movement.ChangeState(MovementState::Idle);
  _condition.ChangeState(ConditionState::Normal);
  // Goes round ForEachAbility on purpose: disabled abilities must be reset too, or they would
  // carry old state when enabled again.
  for (std::size_t i = 0; i < _abilities.size(); ++i)
    if (CharacterAbility* ability = _abilities[i].Get()) ability->ResetAbility();
}

void Character::Kill() {
  if (Health* health = GetHealth()) {
    health->Kill();
    return;
  }
  // Makes a second call harmless when there is no Health, so the level manager hears of each death
  // once.
  if (IsDead()) return;
  OnDeath();
  LevelManager::CharacterDied(*this);
}

void Character::OnDeath() {
  // Set before the hooks run, so AbilityAuthorized is already false inside them.
  _condition.ChangeState(ConditionState::Dead);
  for (std::size_t i = 0; i < _abilities.size(); ++i)
    if (CharacterAbility* ability = _abilities[i].Get(); ability && ability->_initialized) ability->OnDeath();
}

void Character::OnRespawn() {
  // Normal again before the hooks, so an ability may act from its OnRespawn. The movement state
  // and facing are kept, unlike in Reset.
  _condition.ChangeState(ConditionState::Normal);
  ShowModel(true);
  for (std::size_t i = 0; i < _abilities.size(); ++i)
    if (CharacterAbility* ability = _abilities[i].Get(); ability && ability->_initialized) ability->OnRespawn();
}

}  // namespace hopscape
