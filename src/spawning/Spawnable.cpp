#include "spawning/Spawnable.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

void Spawnable::Initialize() {
  // A reskinnable creep will flash its cosmetics' renderer; until creeps are reskinned it is the
  // one sprite renderer of the model.
  _renderer = StaticRenderer;
}

bool Spawnable::IsAlive() const {
  const hopscape::Character* character = Character.Get();
  return character != nullptr && !character->IsDead();
}

bool Spawnable::HasRequiredParts() const { return Controller.Alive() && Character.Alive(); }

void Spawnable::Start() { SetEnabled(false); }

}  // namespace hopscape
