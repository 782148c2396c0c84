/*
 * Routes pointer events and direct calls into Show, which records the state and swaps the face's
 * sprite.
 */
#include "ui/PressButton.h"

#include "platform/ui/Image.h"

namespace hopscape {

void PressButton::Press() { Show(true); }

void PressButton::Release() { Show(false); }

void PressButton::OnPointerDown(const PointerEventData&) { Press(); }

void PressButton::OnPointerUp(const PointerEventData&) { Release(); }

void PressButton::OnDisable() { Show(false); }

void PressButton::Show(bool pressed) {
  _pressed = pressed;
  Image* face = Face.Get();
  const SpriteHandle& art = pressed ? PressedArt : NormalArt;
  // Missing art leaves the face as it was, though _pressed has changed.
  if (face != nullptr && art) face->SetSprite(art);
}

}  // namespace hopscape
