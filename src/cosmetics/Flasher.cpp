/*
 * Drives the dissolve shader's properties on a renderer's own material to bring it into view or
 * hide it. FlashIn starts from the state Hide sets, then chains two tweens, the dissolve and the
 * flash, with the outline fading in alongside the first.
 */
#include "cosmetics/Flasher.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace hopscape {

void Flasher::Hide(SpriteRenderer& renderer) {
  Material& material = renderer.GetMaterial();
  material.SetFloat(MAT_SATURATION, 0);
  material.SetFloat(MAT_DISSOLVE_AMOUNT, 0);
  material.SetColor(MAT_OUTLINE_COLOR, CLEAR);
  material.SetColor(MAT_TINT, UNTINTED);
}

void Flasher::FlashIn(SpriteRenderer& renderer, float duration, std::function<void()> onDone) {
  Hide(renderer);
  Material& material = renderer.GetMaterial();
  Tweens::MaterialColor(material, MAT_OUTLINE_COLOR, FINAL_OUTLINE_COLOR, OUTLINE_DURATION)
      .SetFrom(CLEAR)
      .SetEase(Ease::InQuad);
  // A duration of 0.5 gives a 0.4 s dissolve and a 0.1 s flash. Anything under 0.1 is clamped to
  // no dissolve, so the flash still takes its full 0.1 s.
  const float dissolveSeconds = std::max(duration - FLASH_DURATION, 0.0f);
  const Ref<Material> ref(material);
  Tweens::MaterialFloat(material, MAT_DISSOLVE_AMOUNT, 1, dissolveSeconds)
      .SetFrom(0.0f)
      .SetEase(Ease::Linear)
      .OnComplete([ref, onDone = std::move(onDone)] {
        // The copy dies with its renderer; a creep taken away mid-dissolve gets no flash.
        Material* m = ref.Get();
        if (!m) return;
        m->SetFloat(MAT_SATURATION, 1);
        Tweens::MaterialColor(*m, MAT_TINT, UNTINTED, FLASH_DURATION)
            .SetFrom(FLASH_TINT)
            .SetEase(Ease::InQuad)
            .OnComplete([onDone] {
              // Calling an empty std::function throws, and onDone is empty by default.
              if (onDone) onDone();
            });
      });
}

void Flasher::FlashOut(std::span<SpriteRenderer* const> renderers, float /*duration*/, std::function<void()> onDone) {
  // Null entries in the span are skipped.
  for (SpriteRenderer* renderer : renderers)
    if (renderer) Hide(*renderer);
  if (onDone) onDone();
}

}  // namespace hopscape
