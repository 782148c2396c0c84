/*
 * Drives one run of the bison from hand-out to give-back. On each frame of the run
 * EarlyProcessAbility pushes it the way it faces and compares its x with two thresholds, first to
 * open the exit portal and then to stop and teleport out. Enable and Disable switch the collider,
 * the movement ability and the _enabled flag together, and that flag keeps a leaving bison from
 * being processed again. PoolDestroy undoes the dissolve so that the next run starts visible.
 */
#include "pickups/Bison.h"

#include "core/HyperPool.h"
#include "cosmetics/Flasher.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterHorizontalMovement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Waits.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "spawning/EnemySpawner.h"

namespace hopscape {

namespace {
void GiveBack(GameObject& object) {
  if (HyperPool* pools = HyperPool::Instance()) {
    pools->GiveBack(object);
  } else {
    Object::Destroy(&object);
  }
}
}  // namespace

void Bison::Initialization() {
  CharacterAbility::Initialization();
  if (_character != nullptr) {
    _character->Movement().ChangeState(MovementState::Walking);
    if (GameObject* model = _character->CharacterModel()) _renderer = model->GetComponent<SpriteRenderer>();
  }
  _collider = TrampleCollider;
  _charMovement = GetComponent<CharacterHorizontalMovement>();
  Enable();
}

void Bison::PoolStart() { Enable(); }

void Bison::Enable() {
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(true);
  if (CharacterHorizontalMovement* movement = _charMovement.Get()) movement->SetEnabled(true);
  _enabled = true;
  // The last run's portal must be forgotten, or EarlyProcessAbility would take it for this run's
  // and open none.
  _portal = {};
}

void Bison::Disable() {
  _enabled = false;
  if (Collider2D* collider = _collider.Get()) collider->SetEnabled(false);
  if (CharacterHorizontalMovement* movement = _charMovement.Get()) movement->SetEnabled(false);
  // The force from earlier frames has to be cleared here, because EarlyProcessAbility no longer
  // sets it once _enabled is false.
  if (_controller != nullptr) _controller->SetHorizontalForce(0);
}

EnemySpawner* Bison::ExitPortal() const { return _portal.Get(); }

void Bison::EarlyProcessAbility() {
  if (!_enabled || !AbilityAuthorized() || _character->IsDead()) return;
  if (_controller != nullptr) _controller->SetHorizontalForce(Speed * (_character->IsFacingRight() ? 1.0f : -1.0f));
  const float x = GetTransform().Position().x;
  // With the default values the portal opens at x = 10 and the bison leaves at x = 17; a filled
  // _portal stops a second one from opening in between.
  if (!_portal && x >= PortalSpawnMinX) OpenExitPortal();
  if (x >= TeleportOutMinX) {
    Disable();
    TeleportOut();
  }
}

void Bison::OpenExitPortal() {
  HyperPool* pools = HyperPool::Instance();
  GameObject* object = pools != nullptr && PortalAsset != nullptr ? pools->Get(PortalAsset) : nullptr;
  EnemySpawner* portal = object != nullptr ? object->GetComponent<EnemySpawner>() : nullptr;
  if (portal == nullptr) {
    // An object that came from the pool but has no EnemySpawner goes straight back.
    if (object != nullptr) pools->GiveBack(*object);
    Log::Error("Bison: no exit portal to open; it leaves without one");
    return;
  }
  Transform& transform = object->GetTransform();
  // PortalSpawnPosition has just x and y, so the object keeps its own z.
  transform.SetPosition({PortalSpawnPosition.x, PortalSpawnPosition.y, transform.Position().z});
  object->SetActive(true);
  // Growing in again without a follow-up replaces the hand-out's grow-in, which would bring a
  // creep out of it.
  portal->FadeIn({});
  _portal = portal;
}

void Bison::TeleportOut() {
  // The tween may finish after the bison is destroyed, so the callback checks this reference
  // before giving the object back.
  const Ref<Bison> self(this);
  if (SpriteRenderer* renderer = _renderer.Get()) {
    Material& material = renderer->GetMaterial();
    Tweens::MaterialFloat(material, Flasher::MAT_SATURATION, 0, TELEPORT_SECONDS);
    Tweens::MaterialFloat(material, Flasher::MAT_DISSOLVE_AMOUNT, 0, TELEPORT_SECONDS).OnComplete([self] {
      if (Bison* bison = self.Get()) GiveBack(bison->GetGameObject());
    });
  } else {
    GiveBack(GetGameObject());
  }
  StartCoroutine([this] { return CloseExitPortalSoon(); });
}

Task<void> Bison::CloseExitPortalSoon() {
  // The portal starts to fade 0.2 s into the 0.5 s dissolve, while the bison is still vanishing.
  co_await WaitGameSeconds(PORTAL_CLOSE_DELAY);
  if (EnemySpawner* portal = _portal.Get()) portal->FadeOutPortal(false);
  _portal = {};
}

// Just hides the model; the charge stops because EarlyProcessAbility returns early for a dead
// character.
void Bison::OnDeath() {
  if (_character != nullptr) _character->ShowModel(false);
}

void Bison::PoolDestroy() {
  if (SpriteRenderer* renderer = _renderer.Get(); renderer != nullptr && renderer->HasOwnMaterial()) {
    Material& material = renderer->GetMaterial();
    // Killed before the values are reset, or a dissolve still under way would pull them back
    // towards 0.
    Tweens::KillTweensOf(material);
    material.SetFloat(Flasher::MAT_DISSOLVE_AMOUNT, 1);
    material.SetFloat(Flasher::MAT_SATURATION, 1);
  }
}

}  // namespace hopscape
