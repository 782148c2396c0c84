#pragma once
// Spawnable: what a portal needs to know about the creep it brings out, gathered on the creep
// template so the portal never searches the creep's object tree. A plain holder of references,
// set where the template is built; it switches itself off once the creep starts, having nothing
// to do each frame.
//
// Needed: Controller and Character. Everything else may be missing; the portal skips what is.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace hopscape {

class AIWalk;
class AbstractSubSpawner;
class Accessorizer;
class BoxCollider2D;
class Character;
class CharacterController;
class CharacterHorizontalMovement;
class Enemy;
class Health;

class Spawnable final : public Component {
 public:
  /// The creep's character controller (needed).
  Ref<CharacterController> Controller;
  /// The creep's gameplay side; none for a creep the goat cannot stomp.
  Ref<hopscape::Enemy> Enemy;
  /// The walking AI, if the creep walks.
  Ref<AIWalk> WalkAbility;
  /// The horizontal movement ability, if any.
  Ref<CharacterHorizontalMovement> HorizontalMovement;
  /// The framework character, with its condition (needed).
  Ref<hopscape::Character> Character;
  /// The health whose death aborts a spawn still in progress.
  Ref<hopscape::Health> Health;
  /// The accessory slots, if the creep wears anything.
  Ref<hopscape::Accessorizer> Accessorizer;
  /// The box that hurts the goat, kept off while the creep materialises.
  Ref<BoxCollider2D> AttackCollider;
  /// The renderer the portal dissolves into view.
  Ref<SpriteRenderer> StaticRenderer;
  /// A spawner the creep carries, handed the portal's pools.
  Ref<AbstractSubSpawner> SubSpawner;

  /// The renderer to flash: StaticRenderer, picked by Initialize(). Null before.
  SpriteRenderer* Renderer() const { return _renderer.Get(); }

  /// Picks the renderer to flash. Called by the portal when it takes the creep.
  void Initialize();
  /// True unless the character's condition is Dead (false without a character).
  bool IsAlive() const;
  /// Whether the two needed references are set.
  bool HasRequiredParts() const;

 protected:
  void Start() override;

 private:
  Ref<SpriteRenderer> _renderer;
};

}  // namespace hopscape
