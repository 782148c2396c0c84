/*
 * Holds what one sprite looks like in the world and registers it for drawing while it is enabled.
 * Enabling and disabling add it to and remove it from the current world's system, which reads its
 * fields when sorting. Material lookups fall through from the private copy to the shared material
 * to the world's default, and the bounds are built from the flipped local rectangle.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRendererSystem.h"

namespace hopscape {

namespace {
// Starts at 1 and is shared by all worlds, so no two renderers tie on it when the draw order is
// sorted.
std::uint64_t NextCreationNumber() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : _creationNumber(NextCreationNumber()) {}

SpriteRenderer::SpriteRenderer(SpriteHandle sprite) : SpriteRenderer() { _sprite = std::move(sprite); }

SpriteRenderer::~SpriteRenderer() {
  // A renderer whose object never became active gets no OnDestroy; its copy goes at a later
  // frame's end instead (never at once: this runs while the world frees dead objects).
  if (Material* own = _own.Get())
    if (World::TryCurrent()) Object::Destroy(own);
}

Material& SpriteRenderer::GetSharedMaterial() const {
  if (Material* own = _own.Get()) return *own;
  if (Material* shared = _shared.Get()) return *shared;
  return SpriteRendererSystem::Current().DefaultMaterial();
}

void SpriteRenderer::SetSharedMaterial(Material* material) {
  _shared = material;
  _own = {};
}

Material& SpriteRenderer::GetMaterial() {
  if (Material* own = _own.Get()) return *own;
  const Material& shared = GetSharedMaterial();
  // The source may be the world's default material, so a renderer that was never given one still
  // gets a copy of its own.
  Material& copy = Material::CreateCopy(shared, shared.Name() + " (Instance)");
  _own = &copy;
  return copy;
}

Rect SpriteRenderer::LocalRect() const {
  if (!_sprite) return {};
  Rect r = _sprite->LocalRect();
  // Mirroring about the pivot (the object's origin) swaps the rectangle's sides.
  if (_flipX) r.x = -(r.x + r.width);
  // A rectangle from y = -10 with height 30 covers -10..20; flipped, it starts at -(−10 + 30) =
  // -20 and covers -20..10.
  if (_flipY) r.y = -(r.y + r.height);
  return r;
}

Rect SpriteRenderer::WorldBounds() const {
  const Rect local = LocalRect();
  if (!_sprite) return {};
  const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
  const Vector2 max = local.Max();
  // All four corners are needed because rotation can make any of them the extreme: a unit square
  // turned 45 degrees is about 1.41 wide.
  const std::array<Vector3, 4> corners{Vector3{local.x, local.y, 0}, Vector3{max.x, local.y, 0},
                                       Vector3{local.x, max.y, 0}, Vector3{max.x, max.y, 0}};
  Vector2 lo{}, hi{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 p = toWorld.MultiplyPoint(corners[i]);
    // The first corner seeds both limits; starting from zero would stretch the bounds to the world
    // origin.
    if (i == 0) {
      lo = hi = {p.x, p.y};
      continue;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

void SpriteRenderer::OnEnable() { SpriteRendererSystem::Current().Add(*this); }

void SpriteRenderer::OnDisable() { SpriteRendererSystem::Current().Remove(*this); }

void SpriteRenderer::OnDestroy() {
  if (Material* own = _own.Get()) Object::DestroyImmediate(own);
  // Cleared so that the destructor finds no copy to destroy a second time.
  _own = {};
}

}  // namespace hopscape
