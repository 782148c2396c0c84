#pragma once
// Helpers for character tests: stage blocks and ramps, and a character assembled the way the
// game's templates assemble one (box, controller, health, character, abilities, a model child).

#include <string>

#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SlopeCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PhysicsStage.h"

namespace hopscape::testing {

/// A solid block of the stage: `center` and `size` in world units, on the Platforms layer.
inline BoxCollider2D& AddBlock(const std::string& name, Vector2 center, Vector2 size, bool oneWay = false) {
  BoxCollider2D& box = AddBox(name, center, size, Layers::PLATFORMS);
  box.SetOneWay(oneWay);
  return box;
}

/// A ramp filling the box of `center` and `size`, its high side at the right when `risesToRight`.
inline SlopeCollider2D& AddRamp(const std::string& name, Vector2 center, Vector2 size, bool risesToRight) {
  auto& object = GameObject::Create(name);
  object.SetLayer(Layers::PLATFORMS);
  object.GetTransform().SetPosition({center.x, center.y, 0});
  return object.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = size, .RisesToRight = risesToRight});
}

/// What a built character is made of.
struct CharacterParts {
  GameObject* Object = nullptr;
  BoxCollider2D* Box = nullptr;
  CharacterController* Controller = nullptr;
  Health* Life = nullptr;
  Character* Body = nullptr;
  GameObject* Model = nullptr;
  SpriteRenderer* Sprite = nullptr;

  Vector2 Position() const {
    const Vector3 p = Object->GetTransform().Position();
    return {p.x, p.y};
  }
  /// Bottom of the box, world units.
  float Feet() const { return Box->Bounds().Min.y; }
};

struct CharacterRecipe {
  Vector2 Position{0, 0};
  Vector2 BoxSize{1, 1};
  CharacterType Type = CharacterType::Player;
  FacingDirection Facing = FacingDirection::Right;
  CharacterControllerDef Controller{};
  bool WithHealth = true;
  HealthDef Life{};
};

/// A character at `recipe.Position` with a box, a controller, (a health,) a character and a model
/// child holding one sprite renderer. Add abilities to `Object` afterwards, before the first frame.
inline CharacterParts MakeCharacter(const std::string& name, const CharacterRecipe& recipe = {}) {
  CharacterParts parts;
  auto& object = GameObject::Create(name);
  object.SetLayer(recipe.Type == CharacterType::Player ? Layers::PLAYER : Layers::ENEMY);
  object.GetTransform().SetPosition({recipe.Position.x, recipe.Position.y, 0});
  parts.Object = &object;
  parts.Box = &object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = recipe.BoxSize});
  parts.Controller = &object.AddComponent<CharacterController>(recipe.Controller);
  if (recipe.WithHealth) parts.Life = &object.AddComponent<Health>(recipe.Life);
  parts.Body = &object.AddComponent<Character>(CharacterDef{.Type = recipe.Type, .InitialFacing = recipe.Facing});
  parts.Model = &GameObject::Create(name + " model", &object.GetTransform());
  parts.Sprite = &parts.Model->AddComponent<SpriteRenderer>();
  parts.Body->SetCharacterModel(parts.Model);
  return parts;
}

}  // namespace hopscape::testing
