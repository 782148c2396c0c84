/*
 * Builds the gem and the bison as templates: registering them hands the template registry one
 * builder per name, and a builder fills the root object it is given with components, children and
 * tunables. The tunables are loaded once and copied into both builders. Inside a builder the parts
 * are wired by pointer, so a component has to be added before its address goes into another one.
 */
#include "content/PickupTemplates.h"

#include <string>

#include "content/ActorTemplates.h"
#include "content/Looks.h"
#include "content/Tuning.h"
#include "pickups/Bison.h"
#include "pickups/BisonAttacker.h"
#include "pickups/Gem.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterHorizontalMovement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "spawning/Spawnable.h"

namespace hopscape::content {

namespace {

/// "Idle" spins slowly; "Drain" blinks, set off by the gem's "Drain" trigger as its end nears.
std::shared_ptr<const AnimatorController> GemAnimation(const SpriteHandle& gem) {
  AnimatorControllerDef def{.Name = "Gem"};
  // At 8 frames a second, with a null sprite as the second frame, the gem shows for 1/8 s and is
  // gone for 1/8 s, about four blinks a second. No transition leads back to "Idle".
  def.States = {{.Name = "Idle", .Frames = {gem}, .FrameRate = 1},
                {.Name = "Drain", .Frames = {gem, nullptr}, .FrameRate = 8}};
  // The parameter and the transition's condition take their name from the same constant as the
  // gem, so the three cannot drift apart.
  def.Parameters = {AnimatorParameterDef::Trigger(std::string(Gem::DRAIN_TRIGGER))};
  def.Transitions = {{.From = "Idle", .To = "Drain", .Conditions = {AnimatorCondition::Triggered(std::string(Gem::DRAIN_TRIGGER))}}};
  return AnimatorController::Create(std::move(def));
}

void BuildGem(GameObject& root, const PickupTuning& t) {
  root.SetTag("Gem");
  // The trigger box sits on the root and the picture on a child, so moving the child leaves the
  // pickup box in place.
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {0.6f, 0.6f}, .IsTrigger = true});
  auto& sprite = GameObject::Create("Sprite", &root.GetTransform());
  const SpriteHandle look = LoadLook("Sprites/Pickups/Gem");
  auto& renderer = sprite.AddComponent<SpriteRenderer>(look);
  auto& gem = root.AddComponent<Gem>();
  gem.Sprite = &renderer;
  // The animation is built from the same sprite handle as the renderer, so the look at rest and
  // the blinking look match.
  gem.Animator = &sprite.AddComponent<Animator>(GemAnimation(look));
  gem.BobOffset = {0, t.GemBobHeight, 0};
  gem.BobDuration = t.GemBobDuration;
  gem.DelayBeforePickupable = t.GemDelayBeforePickupable;
  gem.DefaultSelfDestructTime = t.GemSelfDestructTime;
}

/// The bison: a character that runs right by itself, comes out of a portal like a creep, and
/// tramples creeps with a box a little larger than its body. The goat cannot stomp it, nor it
/// the goat.
void BuildBison(GameObject& root, const PickupTuning& t) {
  // Shared by the body collider, the model's animation and the horns, so a new size needs a change
  // in one place.
  constexpr Vector2 BODY{2.2f, 1.4f};
  root.SetLayer(Layers::ENEMY);
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = BODY});
  auto& controller = root.AddComponent<CharacterController>(CharacterControllerDef{.Gravity = -42});
  auto& character = root.AddComponent<Character>(CharacterDef{.Type = CharacterType::AI});
  // The speed goes both here and into the bison below, from the same tunable; keep the two equal.
  auto& movement = root.AddComponent<CharacterHorizontalMovement>(
      CharacterHorizontalMovementDef{.MovementSpeed = t.BisonSpeed, .FlipCharacterToFaceDirection = false});
  auto& model = GameObject::Create("Model", &root.GetTransform());
  model.SetLayer(Layers::ENEMY);
  model.AddComponent<SpriteRenderer>();
  model.AddComponent<Animator>(CreepAnimation("Sprites/Bison", 12, 0.5f * BODY.y));
  character.SetCharacterModel(&model);

  // After the movement ability, so its push wins over the idle movement's.
  auto& bison = root.AddComponent<Bison>();
  bison.Speed = t.BisonSpeed;
  bison.PortalSpawnMinX = t.BisonPortalSpawnMinX;
  bison.TeleportOutMinX = t.BisonTeleportOutMinX;
  bison.PortalSpawnPosition = t.BisonExitPortal;
  // The lookup runs inside the builder, so it happens when a bison is built, not in the
  // registration call's own code.
  bison.PortalAsset = Templates::Find(PORTAL_TEMPLATE);
  auto& horns = GameObject::Create("Horns", &root.GetTransform());
  horns.SetLayer(Layers::ENEMY);
  // With the 2.2 x 1.4 body this box is 2.6 x 1.4, reaching 0.2 past the body at either end. It
  // sits on its own child, together with the attacker, apart from the solid body box.
  auto& trample = horns.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {BODY.x + 0.4f, BODY.y}, .IsTrigger = true});
  horns.AddComponent<BisonAttacker>().Bison = &bison;
  bison.TrampleCollider = &trample;

  // Filled last because it points at the controller, character, movement and renderer made above.
  auto& spawnable = root.AddComponent<Spawnable>();
  spawnable.Controller = &controller;
  spawnable.Character = &character;
  spawnable.HorizontalMovement = &movement;
  spawnable.StaticRenderer = model.GetComponent<SpriteRenderer>();
}

}  // namespace

void RegisterPickupTemplates() {
  // Captured by value, so the builders can still run after this function has returned; tunables
  // changed later do not reach them.
  const PickupTuning tuning = LoadPickupTuning();
  Templates::Register(std::string(GEM_TEMPLATE), [tuning](GameObject& root) { BuildGem(root, tuning); });
  Templates::Register(std::string(BISON_TEMPLATE), [tuning](GameObject& root) { BuildBison(root, tuning); });
}

}  // namespace hopscape::content
