/*
 * Translates between layer names and numbers through one fixed table.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace hopscape {

namespace {
// The position is the layer number, so the order must match the constants in Layers.
constexpr std::array<std::string_view, 8> kNames = {
    "Default", "Player", "Enemy", "EnemyAttackHitbox", "EnemyVulnerableHitbox", "Debris", "UI", "Platforms",
};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, which Of turns into an empty mask; "Player" and "Enemy" together
  // give 2 | 4 = 6.
  for (auto name : names) mask = mask | Of(Layers::NameToLayer(name));
  return mask;
}

}  // namespace hopscape
