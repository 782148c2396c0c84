#pragma once
// MaterialTracker: remembers the shared material a renderer normally draws with, so that the
// per-object copy a flash or a fade makes can be thrown away and the usual material given back.

#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

class GameObject;

class MaterialTracker {
 public:
  /// Tracks nothing; UseOriginalMaterial does nothing.
  MaterialTracker() = default;
  /// Tracks `renderer`, remembering the material it draws with now.
  explicit MaterialTracker(SpriteRenderer& renderer);
  /// Tracks the first renderer on `object` or below it (inactive ones included); tracks nothing
  /// when there is none.
  explicit MaterialTracker(const GameObject& object);

  /// The renderer's shared material when the tracker was made (gone if it was destroyed since).
  Ref<Material> OriginalMaterial;

  /// Destroys the renderer's own material copy, if any, and points it at OriginalMaterial again.
  /// Does nothing once the renderer is gone.
  void UseOriginalMaterial();

  /// The tracked renderer, or null when it is gone or there never was one.
  SpriteRenderer* Renderer() const { return _renderer.Get(); }

 private:
  Ref<SpriteRenderer> _renderer;
};

}  // namespace hopscape
