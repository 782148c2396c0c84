#pragma once
// SpriteRendererSystem: the world's sprite renderers as the front end sees them: the list of
// those that are active and enabled, the sorting bands, the default material, and the draw order.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

namespace hopscape {

class SpriteRenderer;

class SpriteRendererSystem final : public WorldSystem {
 public:
  /// Name of the default material.
  static constexpr std::string_view DEFAULT_MATERIAL_NAME = "Default Sprite";

  explicit SpriteRendererSystem(World& world);

  /// The current world's system, built on first use.
  static SpriteRendererSystem& Current() { return World::Current().GetSystem<SpriteRendererSystem>(); }

  /// The material renderers draw with when given none: "_Color" white. Made again if destroyed
  /// (a restart destroys materials).
  Material& DefaultMaterial();

  /// The bands, back to front.
  const SortingLayers& Layers() const { return _layers; }
  /// Replaces the bands (at start-up; renderers keep their band names).
  void SetLayers(SortingLayers layers) { _layers = std::move(layers); }

  /// Fills `out` with the renderers to draw, back to front: active and enabled, with a sprite;
  /// by band, then order in the band, then farther first (larger world z), then creation. A band
  /// name not in the list sorts as "Default", with a warning once per name.
  void DrawOrder(std::vector<SpriteRenderer*>& out);
  /// The same, as a new list.
  std::vector<SpriteRenderer*> DrawOrder();

  /// Active and enabled renderers (diagnostics).
  std::size_t Count() const { return _live.size(); }

  // Plumbing for SpriteRenderer.
  void Add(SpriteRenderer& renderer);
  void Remove(SpriteRenderer& renderer);

 private:
  struct SortKey {
    int Layer;
    int Order;
    float Depth;
    std::uint64_t Creation;
    SpriteRenderer* Renderer;
  };

  std::vector<SpriteRenderer*> _live;
  std::vector<SortKey> _scratch;
  SortingLayers _layers;
  Ref<Material> _default;
  std::set<std::string, std::less<>> _warnedLayers;
};

}  // namespace hopscape
