/*
 * Builds a box shape from its definition, taking the size as absolute values, and passes flags and
 * surface values through SetMaterial's limits.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace hopscape {

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def)
    : Collider2D(physics_detail::LocalShape{physics_detail::ShapeKind::Box, def.Offset,
                                            Vector2{std::fabs(def.Size.x), std::fabs(def.Size.y)}, true}) {
  SetMaterial(def.IsTrigger, def.OneWay, def.Friction, def.Bounciness);
}

}  // namespace hopscape
