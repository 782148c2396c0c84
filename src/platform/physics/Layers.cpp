/*
 * Translates between layer names and numbers by searching a fixed table, and builds masks from
 * names.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace hopscape {

namespace {
// The position is the layer number, so the order must match the constants in Layers: "Platforms"
// is at 7.
constexpr std::array<std::string_view, 9> NAMES = {
    "Default", "Player", "Enemy", "EnemyAttackHitbox", "EnemyVulnerableHitbox", "Debris", "UI", "Platforms", "PlayerTriggers",
};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(NAMES.size())) return {};
  return NAMES[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, which Of turns into an empty mask; "Player" and "Enemy" give 2 | 4 =
  // 6.
  for (auto name : names) mask = mask | Of(Layers::NameToLayer(name));
  return mask;
}

}  // namespace hopscape
