/*
 * Turns a list of decor entries into sprite objects under one root, repeating an entry along x as
 * often as it asks.
 */
#include "content/Decor.h"

#include "content/Looks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParallaxLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape::content {

GameObject& BuildDecor(const std::vector<StageDecor>& decor, std::string rootName) {
  auto& root = GameObject::Create(std::move(rootName));
  for (const StageDecor& item : decor) {
    const SpriteHandle sprite = LoadLook(item.Sprite, item.Pivot);
    // With x = 10, spacing 5 and three repeats, the copies stand at 10, 15 and 20. A repeat of
    // zero makes none.
    for (int i = 0; i < item.Repeat; ++i) {
      // Named after the last part of the sprite path; a path without a slash is used whole,
      // because npos + 1 wraps to 0.
      auto& object = GameObject::Create(item.Sprite.substr(item.Sprite.find_last_of('/') + 1), &root.GetTransform());
      object.GetTransform().SetPosition({item.Position.x + item.SpacingX * static_cast<float>(i), item.Position.y, 0});
      object.GetTransform().SetLocalScale({item.Scale, item.Scale, 1});
      auto& renderer = object.AddComponent<SpriteRenderer>(sprite);
      renderer.SetSortingLayerName(item.Layer);
      renderer.SetSortingOrder(item.Order);
      if (item.Follow > 0) object.AddComponent<ParallaxLayer>().Follow = item.Follow;
    }
  }
  return root;
}

}  // namespace hopscape::content
