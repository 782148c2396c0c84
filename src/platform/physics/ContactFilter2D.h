#pragma once
// ContactFilter2D: which colliders a query reports. Layer mask and trigger choice only; there is
// no depth in this game, so a filter never looks at z.

#include "platform/physics/Layers.h"

namespace hopscape {

struct ContactFilter2D {
  /// When false every layer passes and Mask is not consulted.
  bool UseLayerMask = false;
  /// Layers that pass when UseLayerMask is set.
  LayerMask Mask = LayerMask::Everything();
  /// Whether trigger colliders are reported (solid colliders always are).
  bool UseTriggers = false;

  /// A filter that passes everything, triggers included.
  static constexpr ContactFilter2D NoFilter() { return {false, LayerMask::Everything(), true}; }
  /// Only the layers of `mask`, triggers included or not.
  static constexpr ContactFilter2D ForLayers(LayerMask mask, bool useTriggers) { return {true, mask, useTriggers}; }

  /// Whether a collider on `layer`, a trigger or not, passes.
  constexpr bool Accepts(int layer, bool isTrigger) const {
    return (!isTrigger || UseTriggers) && (!UseLayerMask || Mask.Contains(layer));
  }
};

}  // namespace hopscape
