#include "round/Knockable.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void Knockable::Knock(const Vector3& offset, float knockDuration, float recoverDuration) {
  if (!Active) return;
  // A new local-position tween stops the running one, and a stopped tween never completes, so a
  // replaced knock leaves no recovery behind to fight this one. The callback holds a Ref and a
  // float: small enough for the engine to store without allocating.
  const Ref<Knockable> self(this);
  Tweens::MoveLocal(GetTransform(), offset, knockDuration)
      .SetEase(Ease::Linear)
      .OnComplete([self, recoverDuration] {
        if (Knockable* knockable = self.Get()) knockable->Recover(recoverDuration);
      });
}

void Knockable::Recover(float recoverDuration) {
  Tweens::MoveLocal(GetTransform(), Vector3{}, recoverDuration).SetEase(Ease::InQuad);
}

}  // namespace hopscape
