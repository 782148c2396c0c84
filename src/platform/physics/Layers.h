#pragma once
// Named collision layers and masks of layers. A collider's layer is its object's layer
// (GameObject::Layer()); queries choose layers with a LayerMask, and the physics world's collision
// matrix decides which layers touch (bodies) and notice each other (triggers).

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hopscape {

/// A set of layers, one bit per layer.
struct LayerMask {
  std::uint32_t Value = 0;

  /// Every layer.
  static constexpr LayerMask Everything() { return {~0u}; }
  /// No layer.
  static constexpr LayerMask Nothing() { return {0}; }
  /// The single layer `layer` (0 to 31); Nothing() for a layer out of range.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : LayerMask{};
  }
  /// The layers with these names; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Value >> layer & 1u) != 0; }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.Value | b.Value}; }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.Value & b.Value}; }
  friend constexpr LayerMask operator~(LayerMask a) { return {~a.Value}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

/// The layers of the game, by number and by name. The table is fixed: every scene and template
/// refers to these nine names.
class Layers {
 public:
  static constexpr int COUNT = 32;

  static constexpr int DEFAULT = 0;
  static constexpr int PLAYER = 1;
  static constexpr int ENEMY = 2;
  static constexpr int ENEMY_ATTACK_HITBOX = 3;
  static constexpr int ENEMY_VULNERABLE_HITBOX = 4;
  static constexpr int DEBRIS = 5;
  static constexpr int UI = 6;
  static constexpr int PLATFORMS = 7;
  /// Areas of the stage that only the goat sets off (gondola zones, the meme trigger).
  static constexpr int PLAYER_TRIGGERS = 8;

  /// The number of the layer named `name` (exact, case-sensitive), or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The name of layer `layer`, or an empty view for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
};

}  // namespace hopscape
