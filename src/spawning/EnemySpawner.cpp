/*
 * Runs a portal through its life: it grows in, takes a creep from a pool, flashes it in with its
 * parts switched off, switches them on, then swells, shrinks and goes away. Tween and flash
 * callbacks carry control from stage to stage, holding a Ref and checking the portal again before
 * acting. A spawn number and two flags decide whether a late callback or a death still counts.
 * Update handles a creep that vanishes while materialising, which no callback would report. Since
 * portals are reused, leftover tweens, subscriptions and flags have to be cleared between
 * openings.
 */
#include "spawning/EnemySpawner.h"

#include <algorithm>
#include <utility>

#include "core/EnemyAbortionEvent.h"
#include "core/Events.h"
#include "core/HyperPool.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "cosmetics/Flasher.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/AIWalk.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterHorizontalMovement.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "round/Enemy.h"
#include "spawning/AbstractSubSpawner.h"
#include "spawning/Spawnable.h"

namespace hopscape {

namespace {
// The tweens a flash runs live on the renderer's own material copy; there is none to stop while
// the renderer has no copy.
void StopMaterialTweens(SpriteRenderer* renderer) {
  if (renderer != nullptr && renderer->HasOwnMaterial()) Tweens::KillTweensOf(renderer->GetMaterial());
}
}  // namespace

// A draw of exactly 0.5 gives Left; 0.51 gives Right.
FacingDirection EnemySpawner::FacingForDraw(float draw) {
  return draw > 0.5f ? FacingDirection::Right : FacingDirection::Left;
}

GameObject* EnemySpawner::Spawnee() const { return _spawneeGob.Get(); }

void EnemySpawner::Awake() { CaptureParts(); }

void EnemySpawner::CaptureParts() {
  // A pool may hand the portal out before it ever woke; whichever comes first captures.
  if (_partsKnown) return;
  _partsKnown = true;
  // This must be read before FadeIn shrinks the portal, or the small scale would be taken for its
  // full size.
  _initialScale = GetTransform().LocalScale();
  _body = GetComponent<Rigidbody2D>();
}

// Pooled portals begin through PoolStart; this path is for those set to spawn on their own.
void EnemySpawner::Start() {
  if (SpawnOnStart) GrowIn();
}

void EnemySpawner::PoolStart() {
  CaptureParts();
  GrowIn();
}

void EnemySpawner::GrowIn() {
  _enemyEnabled = false;
  // A pool hands the portal out before it is activated, when its sound could not play yet.
  _openSoundDue = true;
  // The callback holds a Ref rather than `this`, because the portal may be destroyed before it has
  // grown in. A portal deactivated meanwhile brings out no creep.
  const Ref<EnemySpawner> self(this);
  FadeIn([self] {
    EnemySpawner* portal = self.Get();
    if (portal != nullptr && portal->GetGameObject().ActiveInHierarchy()) portal->StartSpawn();
  });
}

void EnemySpawner::FadeIn(TweenCallback callback) {
  Transform& transform = GetTransform();
  transform.SetLocalScale(SMOL_SCALE);
  // Read now: a pool hands the portal out before its opener writes the new delay.
  const float seconds = std::max(GROW_IN_SHARE * SpawnDelay, MIN_GROW_IN_SECONDS);
  Tweens::Scale(transform, _initialScale, seconds).SetFrom(SMOL_SCALE).SetEase(Ease::Spring).OnComplete(std::move(callback));
}

void EnemySpawner::StartSpawn() {
  // Testing the id rather than the pointer also catches a creep that was destroyed, whose stale
  // references still need clearing.
  if (_spawneeGob.Id() != ObjectId{}) CleanupSpawnee();
  if (!SetupSpawnee()) return;
  DisableSpawnee();
  AnimateSpawneeAppear();
}

bool EnemySpawner::SetupSpawnee() {
  _spawneeAborted = false;
  // A new number retires the flash callbacks of earlier spawns: one that carries 3 does nothing
  // once the number is 4.
  ++_spawnNumber;
  ObjectPool* pool = SpawneePool.Get();
  GameObject* creep = pool != nullptr ? pool->Get() : nullptr;
  // A missing pool is logged as an error, while a pool that hands out nothing is passed over in
  // silence; either way the portal closes quickly.
  if (creep == nullptr) {
    if (pool == nullptr) Log::Error("EnemySpawner: " + GetGameObject().Name() + " has no creep pool to spawn from");
    FadeOutPortal(true);
    return false;
  }
  Spawnable* spawnable = creep->GetComponent<Spawnable>();
  if (spawnable == nullptr || !spawnable->HasRequiredParts()) {
    Log::Error("EnemySpawner: " + creep->Name() +
               (spawnable == nullptr ? " has no Spawnable" : "'s Spawnable lacks its Controller or Character") +
               "; it cannot come out of a portal");
    pool->GiveBack(*creep);
    FadeOutPortal(true);
    return false;
  }

  const Vector3 at = GetTransform().Position();
  Transform& creepTransform = creep->GetTransform();
  // The creep moves to the portal in x and y but keeps its own z.
  creepTransform.SetPosition({at.x, at.y, creepTransform.Position().z});
  creep->SetActive(true);
  Tweens::KillTweensOf(creepTransform);

  _spawneeGob = creep;
  _spawnable = spawnable;
  spawnable->Initialize();
  if (Health* health = spawnable->Health.Get()) {
    // The subscription is kept so that CleanupSpawnee can drop it; otherwise the death of a reused
    // creep could still reach this portal.
    _spawneeDeath = Subscription(health->DeathListeners, Listener<CharacterDied>::Of<&EnemySpawner::OnSpawneeDeath>(this), *health);
  }
  spawnable->Controller->SetForce({0, 0});

  const FacingDirection facing = RandomSpawnDirection ? FacingForDraw(EngineRandom::Value()) : SpawnDirection;
  // The order matters: the creep is turned first, then its walk takes over that facing, and the
  // offset moves it to the same side, plus x for Right and minus x for Left.
  spawnable->Character->Face(facing);
  if (AIWalk* walk = spawnable->WalkAbility.Get()) walk->TakeOverFacing();
  creepTransform.Translate({facing == FacingDirection::Right ? SPAWN_OFFSET_X : -SPAWN_OFFSET_X, 0, 0});

  // The flag is read only now, after the portal has grown in, which is why WearAHat can still set
  // it once Spawn has returned.
  if (Enemy* enemy = spawnable->Enemy.Get(); enemy != nullptr && SpawnWithHat) enemy->WearAHat();
  if (AbstractSubSpawner* sub = spawnable->SubSpawner.Get()) {
    sub->Round = Round;
    // The round is handed on in any case, the pools only when there is a SubPool; otherwise the
    // sub-spawner keeps the pools it has.
    if (SubPool.Alive()) {
      sub->SpawneePool = SubPool;
      sub->PortalPool = PortalPool;
    }
  }
  return true;
}

// Requires a successful SetupSpawnee, since _spawnable is dereferenced unchecked. The parts
// switched off here must match those EnableSpawnee switches on, or a creep would come out partly
// dead.
void EnemySpawner::DisableSpawnee() {
  Spawnable& spawnable = *_spawnable;
  if (CharacterController* controller = spawnable.Controller.Get()) controller->SetEnabled(false);
  if (AIWalk* walk = spawnable.WalkAbility.Get()) walk->SetEnabled(false);
  if (CharacterHorizontalMovement* movement = spawnable.HorizontalMovement.Get()) movement->SetEnabled(false);
  if (Character* character = spawnable.Character.Get()) character->SetEnabled(false);
  if (BoxCollider2D* attack = spawnable.AttackCollider.Get()) attack->SetEnabled(false);
  if (Enemy* enemy = spawnable.Enemy.Get()) enemy->Spawning = true;
  _enemyEnabled = false;
}

void EnemySpawner::AnimateSpawneeAppear() {
  Spawnable& spawnable = *_spawnable;
  const Ref<EnemySpawner> self(this);
  const std::uint32_t spawn = _spawnNumber;
  SpriteRenderer* renderer = spawnable.Renderer();
  if (renderer == nullptr) {
    Log::Error("EnemySpawner: " + _spawneeGob->Name() + " has no renderer to flash; it comes out at once");
    // With no flash to wait for, the spawn is finished directly through the same path, so the
    // creep is still enabled and the portal still closes.
    FinalizeSpawn(spawn);
    return;
  }
  Flasher::FlashIn(*renderer, SpawnDelay, [self, spawn] {
    if (EnemySpawner* portal = self.Get()) portal->FinalizeSpawn(spawn);
  });
  if (Accessorizer* accessorizer = spawnable.Accessorizer.Get()) {
    for (const Ref<Accessory>& worn : accessorizer->Accessories) {
      Accessory* accessory = worn.Get();
      SpriteRenderer* look = accessory != nullptr ? accessory->Renderer.Get() : nullptr;
      if (look == nullptr) continue;
      // Each accessory restores its own material when its flash ends. This needs no spawn number
      // because it touches only the accessory, through a Ref that may have become empty.
      Flasher::FlashIn(*look, SpawnDelay, [worn] {
        if (Accessory* a = worn.Get()) a->MaterialTracker.UseOriginalMaterial();
      });
    }
  }
}

void EnemySpawner::FinalizeSpawn(std::uint32_t spawn) {
  // A flash may end after a newer spawn began, after the portal was disabled, or after the creep
  // died; in these cases the closing is not this callback's to start.
  if (spawn != _spawnNumber || !IsActiveAndEnabled() || _spawneeAborted) return;
  Spawnable* spawnable = _spawnable.Get();
  if (spawnable == nullptr) return;
  const GameObject* creep = _spawneeGob.Get();
  // A creep taken back by its pool meanwhile (the stage was cleared) is as gone as a dead one.
  if (creep != nullptr && creep->ActiveInHierarchy() && spawnable->IsAlive()) EnableSpawnee(*spawnable);
  // Taken before the cleanup empties _spawnable. The original material returns only after the
  // cleanup has stopped the tweens on the renderer's own copy.
  const Ref<Enemy> enemy = spawnable->Enemy;
  CleanupSpawnee();
  if (Enemy* e = enemy.Get()) e->UseOriginalMaterial();
  FadeOutPortal(false);
}

void EnemySpawner::EnableSpawnee(Spawnable& spawnable) {
  if (CharacterController* controller = spawnable.Controller.Get()) {
    controller->SetEnabled(true);
    // Cleared again after enabling, so the creep starts without force left over from before.
    controller->SetForce({0, 0});
  }
  if (AIWalk* walk = spawnable.WalkAbility.Get()) walk->SetEnabled(true);
  if (CharacterHorizontalMovement* movement = spawnable.HorizontalMovement.Get()) movement->SetEnabled(true);
  if (Character* character = spawnable.Character.Get()) character->SetEnabled(true);
  if (BoxCollider2D* attack = spawnable.AttackCollider.Get()) attack->SetEnabled(true);
  if (Enemy* enemy = spawnable.Enemy.Get()) enemy->Spawning = false;
  // From here a death is an ordinary one, no longer an aborted spawn, and Update stops watching
  // the creep.
  _enemyEnabled = true;
}

// Lets go of the creep without returning it to its pool. Each step allows for an empty reference,
// so calling this again changes nothing. Tweens are stopped before the references needed to find
// them are cleared.
void EnemySpawner::CleanupSpawnee() {
  if (Spawnable* spawnable = _spawnable.Get()) {
    if (CharacterController* controller = spawnable->Controller.Get()) controller->SetForce({0, 0});
    StopMaterialTweens(spawnable->Renderer());
  }
  _spawneeDeath.Reset();
  _spawnable = Ref<Spawnable>();
  if (GameObject* creep = _spawneeGob.Get()) Tweens::KillTweensOf(creep->GetTransform());
  _spawneeGob = Ref<GameObject>();
}

void EnemySpawner::OnSpawneeDeath(const CharacterDied& /*died*/) {
  Spawnable* spawnable = _spawnable.Get();
  // Only a death during materialisation counts as an abortion.
  if (spawnable == nullptr || _enemyEnabled) return;
  EnemyAbortionEvent aborted;
  if (const Enemy* enemy = spawnable->Enemy.Get()) aborted.EnemyType = enemy->EnemyType;
  Svc::Get<Events>().Dispatch(aborted);
  if (GameObject* creep = _spawneeGob.Get()) Tweens::KillTweensOf(creep->GetTransform());
  StopMaterialTweens(spawnable->Renderer());
  FadeOutPortal(true);
  CleanupSpawnee();
  // The spawn number has not changed, so this flag is what stops a remaining flash callback from
  // finishing the spawn and closing the portal a second time.
  _spawneeAborted = true;
}

void EnemySpawner::FadeOutPortal(bool quick) {
  // The wait is used twice, as the pause before the swell and as the length of the shrink. With a
  // wait of 0.5 and a swell of 0.25, closing would take 1.25 seconds.
  const float wait = quick ? QUICK_CLOSE_SECONDS : CLOSE_SECONDS;
  const float swell = quick ? QUICK_SWELL_SECONDS : SWELL_SECONDS;
  const Ref<EnemySpawner> self(this);
  Tweens::Scale(GetTransform(), _initialScale * SWELL_SCALE, swell)
      .SetDelay(wait)
      .SetEase(Ease::InQuad)
      .OnComplete([self, wait] {
        if (EnemySpawner* portal = self.Get(); portal != nullptr && portal->StillOpen()) portal->Shrink(wait);
      });
}

void EnemySpawner::Shrink(float seconds) {
  const Ref<EnemySpawner> self(this);
  Tweens::Scale(GetTransform(), Vector3{0, 0, 0}, seconds).SetEase(Ease::InQuad).OnComplete([self] {
    if (EnemySpawner* portal = self.Get(); portal != nullptr && portal->StillOpen()) portal->GiveBackToPool();
  });
}

void EnemySpawner::GiveBackToPool() {
  GameObject& portal = GetGameObject();
  // The PooledObject component tells a pooled portal from a placed one. For pooled ones HyperPool
  // comes first, and PortalPool is used when there is no HyperPool.
  if (GetComponent<PooledObject>() == nullptr) {
    // Placed in the scene rather than made by a pool (SpawnOnStart): it simply goes.
    Object::Destroy(&portal);
  } else if (HyperPool* pools = HyperPool::Instance()) {
    pools->GiveBack(portal);
  } else if (ObjectPool* pool = PortalPool.Get()) {
    pool->GiveBack(portal);
  } else {
    Log::Error("EnemySpawner: " + portal.Name() + " has no pool to go back to and is destroyed");
    Object::Destroy(&portal);
  }
}

void EnemySpawner::Launch(Vector2 force) {
  Rigidbody2D* body = _body.Get();
  if (body == nullptr) return;
  // Physics is switched on for the throw; PoolDestroy switches it off again for the next use.
  body->SetSimulated(true);
  body->AddForce(force);
}

void EnemySpawner::Update() {
  if (_openSoundDue) {
    // Cleared before playing, so the sound is started once per opening, on the first Update.
    _openSoundDue = false;
    if (AudioSource* open = OpenAudio.Get()) open->Play();
  }
  // An unset id means no creep is being held. A set id whose object is gone means the creep was
  // destroyed, which the next check handles.
  if (_enemyEnabled || _spawneeGob.Id() == ObjectId{}) return;
  GameObject* creep = _spawneeGob.Get();
  if (creep == nullptr || !creep->ActiveInHierarchy()) {
    // Destroyed or taken back while materialising: no flash will finish, so close now.
    CleanupSpawnee();
    FadeOutPortal(false);
    return;
  }
  // When set, a moving portal, such as a thrown one, carries its materialising creep along in x
  // and y.
  if (!ChildrenMoveWithSpawner) return;
  const Vector3 at = GetTransform().Position();
  Transform& creepTransform = creep->GetTransform();
  creepTransform.SetPosition({at.x, at.y, creepTransform.Position().z});
}

void EnemySpawner::PoolDestroy() {
  // Pending swell or shrink callbacks must end here, or they could close the portal during its
  // next use.
  Tweens::KillTweensOf(*this);
  Tweens::KillTweensOf(GetTransform());
  if (Rigidbody2D* body = _body.Get()) {
    body->SetSimulated(false);
    // A thrown portal would otherwise carry its old speed into its next throw.
    body->SetVelocity({0, 0});
  }
  SpawnWithHat = false;
}

// Drops the death subscription and the creep's tweens as soon as the portal is switched off, so
// neither acts on a portal lying in its pool.
void EnemySpawner::OnDisable() { CleanupSpawnee(); }

void EnemySpawner::OnDestroy() {
  Tweens::KillTweensOf(*this);
  Tweens::KillTweensOf(GetTransform());
  CleanupSpawnee();
}

}  // namespace hopscape
