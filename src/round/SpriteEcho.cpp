/*
 * Shows a copy of another renderer's sprite on two objects, an outer pivot and a picture under it,
 * so that changing the pivot deforms the picture about one fixed point. Build must run first and
 * leaves the pair hidden; Copy takes over the look and shows it, Shape and MoveTo then work on the
 * pivot, and Hide switches it off. Before Build, or once the objects are gone, the later calls do
 * nothing.
 */
#include "round/SpriteEcho.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

GameObject* SpriteEcho::Pivot() const { return _pivot.Get(); }

SpriteRenderer* SpriteEcho::Renderer() const { return _renderer.Get(); }

void SpriteEcho::Build(Transform& parent, const std::string& name) {
  GameObject& pivot = GameObject::Create(name, &parent);
  GameObject& picture = GameObject::Create(name + " Picture", &pivot.GetTransform());
  _renderer = &picture.AddComponent<SpriteRenderer>();
  _pivot = &pivot;
  pivot.SetActive(false);
}

void SpriteEcho::Copy(const SpriteRenderer& source, Vector3 pivot) {
  GameObject* object = _pivot.Get();
  SpriteRenderer* renderer = _renderer.Get();
  if (object == nullptr || renderer == nullptr) return;
  const Transform& from = source.GetTransform();
  renderer->SetSprite(source.GetSprite());
  renderer->SetFlipX(source.FlipX());
  renderer->SetFlipY(source.FlipY());
  renderer->SetSortingLayerName(source.SortingLayerName());
  renderer->SetSortingOrder(source.SortingOrder());
  _colour = source.GetColor();
  renderer->SetColor(_colour);
  object->GetTransform().SetPosition(pivot);
  // A reused echo still carries its last shape. Clearing it first lets the local offset and scale
  // below count as world units, as long as the parent is itself unscaled and unturned.
  object->GetTransform().SetLocalScale({1, 1, 1});
  object->GetTransform().SetLocalRotation(Quaternion{});
  // With the source at height 1 and the pivot at 0 the offset is 1, so a later y scale of 0.12
  // draws the picture down to 0.12 above the pivot.
  renderer->GetTransform().SetLocalPosition(from.Position() - pivot);
  renderer->GetTransform().SetLocalScale(from.LossyScale());
  object->SetActive(true);
}

void SpriteEcho::Shape(Vector2 scale, float degrees, const Color& tint) {
  GameObject* object = _pivot.Get();
  if (object == nullptr) return;
  object->GetTransform().SetLocalScale({scale.x, scale.y, 1});
  object->GetTransform().SetLocalEulerAngles({0, 0, degrees});
  // Multiplies the colour kept by Copy, not the renderer's present one, so calls on successive
  // frames do not compound: alpha 0.8 under a tint of 0.5 stays 0.4.
  if (SpriteRenderer* renderer = _renderer.Get())
    renderer->SetColor({_colour.r * tint.r, _colour.g * tint.g, _colour.b * tint.b, _colour.a * tint.a});
}

void SpriteEcho::MoveTo(Vector3 pivot) {
  if (GameObject* object = _pivot.Get()) object->GetTransform().SetPosition(pivot);
}

void SpriteEcho::Hide() {
  if (GameObject* object = _pivot.Get()) object->SetActive(false);
}

bool SpriteEcho::Shown() const {
  const GameObject* object = _pivot.Get();
  return object != nullptr && object->ActiveSelf();
}

}  // namespace hopscape
