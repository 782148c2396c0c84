/*
 * Deals the trample blow to a living Enemy looked up from the entering collider, naming the bison
 * as instigator, or this object when no bison is set.
 */
#include "pickups/BisonAttacker.h"

#include "pickups/Bison.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "round/Enemy.h"

namespace hopscape {

void BisonAttacker::OnTriggerEnter2D(Collider2D& other) {
  Enemy* enemy = other.GetGameObject().GetComponentInParent<Enemy>();
  if (enemy == nullptr || enemy->IsDead()) return;
  hopscape::Bison* bison = Bison.Get();
  enemy->TakeDamage(Damage{TRAMPLE_DAMAGE}, bison != nullptr ? &bison->GetGameObject() : &GetGameObject());
}

}  // namespace hopscape
