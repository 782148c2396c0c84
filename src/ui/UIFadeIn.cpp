/*
 * Makes the group transparent on enable and tweens its alpha up to 1, with the component as the
 * tween's owner so that disabling it can kill the fade.
 */
#include "ui/UIFadeIn.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace hopscape {

void UIFadeIn::Awake() {
  if (!Canvas) Canvas = GetComponent<CanvasGroup>();
}

void UIFadeIn::OnEnable() {
  CanvasGroup* group = Canvas.Get();
  if (!group) {
    Log::Warning("UIFadeIn " + Name() + ": no group to fade");
    return;
  }
  group->SetAlpha(0);
  Tweens::Value(
      *this, [](UIFadeIn& f) { return f.Canvas ? f.Canvas->Alpha() : 0.0f; },
      [](UIFadeIn& f, float alpha) {
        // Looked up again at each step, because the group can go away while the fade runs.
        if (CanvasGroup* g = f.Canvas.Get()) g->SetAlpha(alpha);
      },
      1.0f, Duration)
      .SetDelay(Delay)
      .SetEase(Ease::Linear);
}

void UIFadeIn::OnDisable() { Tweens::KillTweensOf(*this); }

}  // namespace hopscape
