#pragma once
// SpriteRenderer: shows a sprite at its object's transform, tinted by a colour, optionally
// mirrored, in a sorting band and order, with a material.
//
// Materials are shared until a renderer asks for its own: GetSharedMaterial is the material it
// draws with; GetMaterial makes the renderer a private copy of it on the first call (named
// "<shared name> (Instance)") and returns that copy from then on, so changing it never touches
// the shared one. SetSharedMaterial points the renderer at a material again and lets go of its
// copy without destroying it (whoever restores the shared material destroys the copy); a
// renderer destroyed while it holds its copy destroys the copy with it. A renderer that was
// never given a material draws with the world's default one (SpriteRendererSystem).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"

namespace hopscape {

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer();
  /// A renderer showing `sprite`.
  explicit SpriteRenderer(SpriteHandle sprite);
  ~SpriteRenderer() override;

  /// The sprite shown; null shows nothing.
  const SpriteHandle& GetSprite() const { return _sprite; }
  void SetSprite(SpriteHandle sprite) { _sprite = std::move(sprite); }

  /// Multiplies the sprite's pixels (and the material's "_Color"); white leaves them as drawn.
  hopscape::Color GetColor() const { return _color; }
  void SetColor(const hopscape::Color& color) { _color = color; }

  /// Mirrors the sprite about its pivot, left to right / top to bottom.
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  /// The sorting band (SortingLayers); "Default" unless set.
  const std::string& SortingLayerName() const { return _sortingLayer; }
  void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
  /// Order within the band: higher draws later, on top.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  /// The material drawn with: the renderer's own copy once it has one, else the shared material
  /// it was given, else the world's default material (also when the one it had was destroyed).
  Material& GetSharedMaterial() const;
  /// Draws with `material` (null: the world's default) and lets go of the renderer's own copy,
  /// which stays alive until destroyed.
  void SetSharedMaterial(Material* material);
  /// The renderer's own copy of its shared material, made on the first call.
  Material& GetMaterial();
  /// True while the renderer holds a copy made by GetMaterial.
  bool HasOwnMaterial() const { return _own.Alive(); }

  /// What the sprite covers around the object's origin, world units, before the object's
  /// transform and with the flips applied; empty without a sprite.
  Rect LocalRect() const;
  /// The axis-aligned world rectangle around the transformed sprite; empty without a sprite.
  Rect WorldBounds() const;

  /// Number given at creation, rising: the last tie-break of the draw order.
  std::uint64_t CreationNumber() const { return _creationNumber; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class SpriteRendererSystem;

  SpriteHandle _sprite;
  hopscape::Color _color = hopscape::Color::White();
  std::string _sortingLayer{SortingLayers::DEFAULT_LAYER};
  int _sortingOrder = 0;
  bool _flipX = false;
  bool _flipY = false;
  Ref<Material> _shared;
  Ref<Material> _own;
  std::uint64_t _creationNumber;
  int _slot = -1;  // place in the system's list while active and enabled
};

}  // namespace hopscape
