#include "cosmetics/MaterialTracker.h"

#include "platform/engine/GameObject.h"

namespace hopscape {

MaterialTracker::MaterialTracker(SpriteRenderer& renderer)
    : OriginalMaterial(&renderer.GetSharedMaterial()), _renderer(&renderer) {}

MaterialTracker::MaterialTracker(const GameObject& object) {
  if (auto* renderer = object.GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true)) {
    _renderer = renderer;
    OriginalMaterial = &renderer->GetSharedMaterial();
  }
}

void MaterialTracker::UseOriginalMaterial() {
  SpriteRenderer* renderer = _renderer.Get();
  if (!renderer) return;
  Material* own = renderer->HasOwnMaterial() ? &renderer->GetMaterial() : nullptr;
  renderer->SetSharedMaterial(OriginalMaterial.Get());
  // The renderer lets go of its copy without destroying it; nobody else holds it.
  if (own && own != OriginalMaterial.Get()) Object::DestroyImmediate(own);
}

}  // namespace hopscape
