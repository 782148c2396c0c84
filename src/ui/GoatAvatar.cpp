/*
 * Draws the equipped skin's still sprite; the skin's name is remembered even when there is nothing
 * to draw on.
 */
#include "ui/GoatAvatar.h"

#include "cosmetics/CosmeticType.h"
#include "cosmetics/Cosmetics.h"
#include "platform/ui/Image.h"

namespace hopscape {

void GoatAvatar::LocalAvatar() {
  _skin = Cosmetics::GetEquippedResource(CosmeticType::PlayerSkin);
  hopscape::Image* image = Image.Get();
  if (!image || !SpriteOfSkin) return;
  image->SetSprite(SpriteOfSkin(_skin));
}

}  // namespace hopscape
