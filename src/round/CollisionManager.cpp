/*
 * Decides each frame whether the player stomps a creep or is hurt by one, and passes the result on
 * to the creep, player, streaks, effects, statistics and camera. Start builds the layer filters
 * and looks up the player; Update retries the lookup while there is none, then handles stomps
 * before damage. Both queries fill the same _overlaps vector, so its contents hold only until the
 * next query. Camera knocks also come from the player's turn and jump events, which LookUpPlayer
 * subscribes to.
 */
#include "round/CollisionManager.h"

#include <algorithm>

#include "core/SceneSingleton.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "progression/StatTracker.h"
#include "round/Announcer.h"
#include "round/Enemy.h"
#include "round/Knockable.h"
#include "round/Player.h"
#include "round/StompEffects.h"
#include "round/StreakManager.h"
#include "round/TrackingCamera.h"

namespace hopscape {

namespace {
constexpr int MAX_STOMP_KNOCK_STEPS = 5;
constexpr float STOMP_KNOCK_STEP = 0.1f;
constexpr float STOMP_KNOCK_SECONDS = 0.05f;
constexpr float STOMP_RECOVER_SECONDS = 0.15f;
constexpr Vector3 JUMP_KNOCK_OFFSET{0, 0.1f, 0};
constexpr float JUMP_KNOCK_SECONDS = 0.15f;
constexpr float JUMP_RECOVER_SECONDS = 0.15f;
constexpr float WALL_KNOCK_X = 0.2f;
constexpr float WALL_KNOCK_SECONDS = 0.1f;
constexpr float WALL_RECOVER_SECONDS = 0.1f;
constexpr std::size_t OVERLAP_CAPACITY = 8;

void Knock(const Ref<Knockable>& target, Vector3 offset, float knock, float recover) {
  if (Knockable* knockable = target.Get()) knockable->Knock(offset, knock, recover);
}
}  // namespace

CollisionManager* CollisionManager::Instance() { return SceneSingleton<CollisionManager>::Instance(); }

void CollisionManager::Awake() {
  SceneSingleton<CollisionManager>::Claim(*this, "CollisionManager");
  _overlaps.reserve(OVERLAP_CAPACITY);
  // The per-kind names are joined once here, so CountKill builds no strings on a stomp. Each is
  // CREEPS_STOMPED followed by the kind's name, at the index of its enum value.
  for (EnemyType kind : {EnemyType::Pea, EnemyType::Hotdog, EnemyType::Potato}) {
    std::string name(StatTracker::CREEPS_STOMPED);
    name += EnemyTypeName(kind);
    _kindStatNames[static_cast<std::size_t>(kind)] = std::move(name);
  }
}

void CollisionManager::Start() {
  _enemyAttackFilter = ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY_ATTACK_HITBOX), true);
  _enemyVulnFilter = ContactFilter2D::ForLayers(LayerMask::Of(Layers::ENEMY_VULNERABLE_HITBOX), true);
  LookUpPlayer();
}

void CollisionManager::OnDestroy() {
  Unsubscribe();
  SceneSingleton<CollisionManager>::Release(*this);
}

void CollisionManager::LookUpPlayer() {
  LevelManager* level = LevelManager::Instance();
  hopscape::Character* character = level != nullptr ? level->FirstPlayer() : nullptr;
  Player* player = character != nullptr ? character->FindAbility<Player>() : nullptr;
  // Nothing is changed until a Player ability is found, so a failed lookup can simply be repeated
  // by Update.
  if (player == nullptr) return;
  // Drops the listeners on the earlier player first. Without this, a new character that has no
  // CharacterJump would leave the old jump subscription in place.
  Unsubscribe();
  _character = character;
  _controller = character->Controller();
  _player = player;
  _jumper = character->FindAbility<CharacterJump>();
  _directionChanged = Subscription(player->DirectionChanged, Listener<PlayerTurned>::Of<&CollisionManager::OnDirectionChanged>(this), *player);
  if (CharacterJump* jumper = _jumper.Get())
    _jumpStarted = Subscription(jumper->JumpStarted, Listener<CharacterJumpStarted>::Of<&CollisionManager::OnJumpStarted>(this), *jumper);
}

void CollisionManager::Unsubscribe() {
  _directionChanged.Reset();
  _jumpStarted.Reset();
}

hopscape::TrackingCamera* CollisionManager::Camera() const {
  // A camera set on this component wins over the scene's instance; the result can still be null,
  // so callers check it.
  if (hopscape::TrackingCamera* camera = TrackingCamera.Get()) return camera;
  return TrackingCamera::Instance();
}

void CollisionManager::Update() {
  if (!_player) LookUpPlayer();
  if (!_player || !_controller) return;
  // Stomps go first, so by the time damage is tested a stomp has already placed the player on top
  // of the creep and reported the bounce.
  HandleStomps();
  HandleDamage();
}

// Picks the highest collider whose top is not above thresholdY, or null when none qualifies. With
// tops 1.0, 1.4 and 2.0 and a threshold of 1.5, 2.0 is rejected and 1.4 wins. On equal tops the
// later one in the list is taken.
Collider2D* CollisionManager::BestStomp(const std::vector<Collider2D*>& overlaps, float thresholdY) {
  Collider2D* best = nullptr;
  float bestTop = 0;
  for (Collider2D* candidate : overlaps) {
    const float top = candidate->Bounds().Max.y;
    if (top > thresholdY) continue;
    if (best == nullptr || top >= bestTop) {
      best = candidate;
      bestTop = top;
    }
  }
  return best;
}

void CollisionManager::HandleStomps() {
  Player& player = *_player.Get();
  CharacterController& controller = *_controller.Get();
  // A rising player cannot stomp; level or falling movement can.
  if (!StompsEnabled || controller.Speed().y > 0) return;
  const BoxCollider2D* feet = player.AttackCollider.Get();
  const BoxCollider2D* body = player.DefenseCollider.Get();
  if (feet == nullptr || body == nullptr) return;
  if (Physics2D::Current().OverlapCollider(*feet, _enemyVulnFilter, _overlaps) == 0) return;
  // The lower edge of the body when centred on the last recorded position: y 2 with a body 1 high
  // gives 1.5. A creep whose top is above that was not below the player, so touching it is no
  // stomp.
  const float threshold = controller.LastRecordedPosition().y - 0.5f * body->Size().y;
  Collider2D* stomped = BestStomp(_overlaps, threshold);
  if (stomped == nullptr) return;

  // Bounces before the creep is looked up or damaged, so the player bounces off whatever was hit,
  // and the collider's bounds are read before TakeDamage can affect the creep.
  Bounce(*stomped);
  Enemy* enemy = stomped->GetGameObject().GetComponentInParent<Enemy>();
  if (enemy == nullptr) {
    Log::Warning("CollisionManager: " + stomped->GetGameObject().Name() + " is on the vulnerable layer but belongs to no creep");
    return;
  }
  StreakManager* streaks = StreakManager::Instance();
  StompEffects* effects = StompEffects::Instance();
  // The streak manager hears of this stomp only further down, so one is added for it: a running
  // streak of 3 tunes the effects for 4, and no streak tunes them for 1.
  if (effects != nullptr) effects->Tune(*enemy, streaks != nullptr && streaks->OnAStreak() ? streaks->CurrentStreakSize() + 1 : 1);
  const bool killed = enemy->TakeDamage(player.NewAttackDamage(), &player.GetGameObject());
  if (killed && effects != nullptr) effects->Killed(*enemy);
  // Reported for every stomp, killing or not, and ahead of EnemyWasKilled.
  if (streaks != nullptr) streaks->EnemyWasAttacked(*enemy);
  player.JustBounced(enemy->GetGameObject());
  if (killed) {
    player.JustKilledEnemy(enemy->GetGameObject());
    CountKill(*enemy);
    if (streaks != nullptr) streaks->EnemyWasKilled(*enemy);
  }
  // Runs after the streak calls because it reads the current streak size to set its strength.
  KnockForStomp();
  if (hopscape::TrackingCamera* camera = Camera()) camera->Shake(STOMP_SHAKE_INTENSITY, STOMP_SHAKE_SECONDS);
}

void CollisionManager::Bounce(const Collider2D& stomped) {
  CharacterController& controller = *_controller.Get();
  const Player& player = *_player.Get();
  const Vector3 at = controller.GetTransform().Position();
  const BoxCollider2D* wall = player.WallCollider.Get();
  const float halfHeight = wall != nullptr ? 0.5f * wall->Size().y : 0.0f;
  // Rests the lower edge of the wall collider on the creep's top: a top at 1.4 and a wall 1 high
  // put the player at y 1.9. Without a wall collider the position itself goes to the top.
  controller.Teleport({at.x, stomped.Bounds().Max.y + halfHeight, at.z});
  controller.SetForce(StompKnockbackForce);
  if (CharacterJump* jumper = _jumper.Get()) {
    jumper->ResetJumpButtonReleased();
    jumper->RestoreAirJump();
  }
}

void CollisionManager::CountKill(const Enemy& enemy) {
  ++_killCount;
  StatTracker::IncrementInt(StatTracker::CREEPS_STOMPED, 1);
  const auto kind = static_cast<std::size_t>(enemy.EnemyType);
  // A kind with no prepared name still counts in the total but gets no statistic of its own.
  if (kind < _kindStatNames.size()) StatTracker::IncrementInt(_kindStatNames[kind], 1);
  if (enemy.EnemyType == EnemyType::Potato) {
    // The chime index -1 shows the text without a sound.
    if (Announcer* announcer = Announcer::Instance()) announcer->Announce(MASH_POTATO_TEXT, 1, -1);
  }
}

void CollisionManager::KnockForStomp() {
  const hopscape::TrackingCamera* camera = Camera();
  if (camera == nullptr) return;
  const StreakManager* streaks = StreakManager::Instance();
  // The knock grows by STOMP_KNOCK_STEP per streak step up to the cap: a streak of 8 counts as 5,
  // giving 0.5 up and 0.5 sideways. With no streak manager n is 0 and the offset is zero.
  const int n = std::min(streaks != nullptr ? streaks->CurrentStreakSize() : 0, MAX_STOMP_KNOCK_STEPS);
  const hopscape::Character* character = _character.Get();
  // Sideways is opposite to the facing, and a missing character is treated as facing right.
  const float side = character != nullptr && !character->IsFacingRight() ? 1.0f : -1.0f;
  const float step = STOMP_KNOCK_STEP * static_cast<float>(n);
  Knock(camera->StompKnocker, {side * step, step, 0}, STOMP_KNOCK_SECONDS, STOMP_RECOVER_SECONDS);
}

void CollisionManager::OnJumpStarted(const CharacterJumpStarted&) {
  if (const hopscape::TrackingCamera* camera = Camera())
    Knock(camera->JumpKnocker, JUMP_KNOCK_OFFSET, JUMP_KNOCK_SECONDS, JUMP_RECOVER_SECONDS);
}

void CollisionManager::OnDirectionChanged(const PlayerTurned& turn) {
  // Pushes against the new facing: turning right knocks toward negative x.
  if (const hopscape::TrackingCamera* camera = Camera())
    Knock(camera->WallKnocker, {turn.FacingRight ? -WALL_KNOCK_X : WALL_KNOCK_X, 0, 0}, WALL_KNOCK_SECONDS,
          WALL_RECOVER_SECONDS);
}

void CollisionManager::HandleDamage() {
  if (!DamageEnabled) return;
  Player& player = *_player.Get();
  const BoxCollider2D* body = player.DefenseCollider.Get();
  if (body == nullptr) return;
  if (Physics2D::Current().OverlapCollider(*body, _enemyAttackFilter, _overlaps) == 0) return;
  // Only the first overlap is used, so at most one creep's attack lands per frame however many
  // touch the body.
  Enemy* enemy = _overlaps.front()->GetGameObject().GetComponentInParent<Enemy>();
  if (enemy == nullptr) return;
  player.TakeDamage(enemy->NewAttackDamage(), &enemy->GetGameObject());
}

}  // namespace hopscape
