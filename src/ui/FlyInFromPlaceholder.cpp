#include "ui/FlyInFromPlaceholder.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void FlyInFromPlaceholder::ActivateThenFlyIn() { GetGameObject().SetActive(true); }

void FlyInFromPlaceholder::Start() {
  _target = GetTransform().Position();
  _started = true;
  FlyFromSpawnPoint();
}

void FlyInFromPlaceholder::OnEnable() {
  // The first enabling comes before Start, which has yet to learn the target.
  if (_started) FlyFromSpawnPoint();
}

void FlyInFromPlaceholder::FlyFromSpawnPoint() {
  GameObject* spawn = SpawnPoint.Get();
  if (!spawn) {
    Log::Warning("FlyInFromPlaceholder " + Name() + ": no SpawnPoint to fly in from");
    return;
  }
  GetTransform().SetPosition(spawn->GetTransform().Position());
  Tweens::Move(GetTransform(), _target, Duration).SetDelay(Delay).SetEase(Curve);
}

void FlyInFromPlaceholder::ReturnThenDeactivate() {
  if (!IsActiveAndEnabled()) return;
  GameObject* spawn = SpawnPoint.Get();
  if (!spawn) {
    GetGameObject().SetActive(false);
    return;
  }
  Ref<FlyInFromPlaceholder> self(this);
  Tweens::Move(GetTransform(), spawn->GetTransform().Position(), Duration).SetEase(Curve).OnComplete([self] {
    if (FlyInFromPlaceholder* f = self.Get()) f->GetGameObject().SetActive(false);
  });
}

void FlyInFromPlaceholder::OnDisable() {
  // A move left running would deactivate the object after it was shown again.
  Tweens::KillTweensOf(GetTransform(), TweenKind::Position);
}

}  // namespace hopscape
