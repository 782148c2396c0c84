/*
 * Gives a player's goat a stable flip and tint derived from a hash of the player id, and shows or
 * hides its image. SetProfile applies the flip and tint once; Load fetches the sprite the first
 * time and afterwards only enables the image that Unload disabled.
 */
#include "ui/DareAvatar.h"

#include <cstdlib>

#include "core/HashCode.h"
#include "core/ResourceCache.h"
#include "core/Svc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

void DareAvatar::SetProfile(const std::optional<PlayerProfile>& profile, std::string skinStatName) {
  _profile = profile;
  _skinStatName = std::move(skinStatName);
  Customize();
}

void DareAvatar::Customize() {
  // Later calls of SetProfile replace the stored profile and statistic name but leave flip and
  // tint as they are.
  if (_customized) return;
  _customized = true;
  const std::int32_t h = HashCode::Get32BitHashCode(_profile ? _profile->PlayerId : std::string());
  if ((h & 1) != 0) {
    _mirrored = true;
    if (RectTransform* rect = Avatar ? RectTransform::Of(Avatar->GetGameObject()) : nullptr) {
      // The anchors are mirrored about the parent's centre along with the picture: 0.2 to 0.5
      // becomes 0.5 to 0.8. The position is saved first and written back last, so the new anchors
      // do not alter it.
      const Vector2 position = rect->AnchoredPosition();
      const Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
      rect->SetLocalScale({-1, 1, 1});
      rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
      rect->SetAnchoredPosition(position);
    }
  }
  if (Background && !BackgroundColors.empty()) {
    // |h| of the lowest int is out of range; its remainder is what counts.
    const auto index = static_cast<std::size_t>(std::llabs(static_cast<long long>(h)) %
                                                static_cast<long long>(BackgroundColors.size()));
    // A hash of -7 with four colours gives 7 % 4 = 3, the last colour.
    Background->SetColor(BackgroundColors[index]);
  }
}

void DareAvatar::Load() {
  if (_isLoaded) {
    if (Avatar) Avatar->SetEnabled(true);
    return;
  }
  Empty();
  _isLoaded = true;
}

void DareAvatar::Unload() {
  if (Avatar) Avatar->SetEnabled(false);
}

void DareAvatar::Empty() {
  if (!Avatar) return;
  Avatar->SetSprite(Svc::Get<ResourceCache>().GetResource<Sprite>(CLASSIC_LOOK));
  Avatar->SetEnabled(true);
}

}  // namespace hopscape
