#pragma once
// PressButton: the pressed look of a button. While the pointer (or a key, through Press) holds
// the button down its face shows the pressed art, pushed into its rim; it shows the normal art
// again when let go. With the button's darker pressed tint, the button reads as pushed in.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace hopscape {

class Image;

class PressButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  /// The image that shows the button's face.
  Ref<Image> Face;
  /// Its art at rest and pressed.
  SpriteHandle NormalArt;
  SpriteHandle PressedArt;

  /// Shows the press (the pointer went down, or a key presses the button), and lets it go.
  void Press();
  void Release();
  bool Pressed() const { return _pressed; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnDisable() override;

 private:
  void Show(bool pressed);

  bool _pressed = false;
};

}  // namespace hopscape
