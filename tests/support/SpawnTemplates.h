#pragma once
// Templates of the spawning tests and benchmarks: a portal, and small creeps of each kind built
// like the game's (walk, health, a hat slot, the two hit boxes) that carry their Spawnable; the
// "thrower" also carries a portal-throwing sub-spawner.

#include <string>
#include <string_view>

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "content/TemplateParts.h"
#include "cosmetics/Accessorizer.h"
#include "platform/character/AIWalk.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "round/Enemy.h"
#include "spawning/EnemySpawner.h"
#include "spawning/PortalSpawner.h"
#include "spawning/Spawnable.h"

namespace hopscape::testing {

inline constexpr std::string_view TEST_PORTAL = "Tests/Spawning/Portal";
inline constexpr std::string_view TEST_PEA = "Tests/Spawning/Pea";
inline constexpr std::string_view TEST_HOTDOG = "Tests/Spawning/Hotdog";
inline constexpr std::string_view TEST_POTATO = "Tests/Spawning/Potato";
inline constexpr std::string_view TEST_THROWER = "Tests/Spawning/Thrower";

/// A portal: a sprite, a body that rests until thrown, a box to land with, and the spawner.
inline void BuildTestPortal(GameObject& root) {
  root.SetLayer(Layers::Debris);
  root.SetTag("DestroyOnRespawn");
  root.AddComponent<SpriteRenderer>();
  root.AddComponent<Rigidbody2D>(Rigidbody2DDef{.Simulated = false, .FreezeRotation = true});
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {0.8f, 0.8f}});
  root.AddComponent<EnemySpawner>().ChildrenMoveWithSpawner = true;
}

/// A creep of `kind` with everything a portal needs listed on its Spawnable; a thrower also
/// carries a portal-throwing sub-spawner.
inline void BuildTestCreep(GameObject& root, EnemyType kind, bool thrower) {
  root.SetLayer(Layers::Enemy);
  root.SetTag("Enemy");
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {0.9f, 0.9f}});
  auto& controller = root.AddComponent<CharacterController>();
  auto& health = root.AddComponent<Health>(HealthDef{.MaximumHealth = 10});
  auto& character = root.AddComponent<Character>(CharacterDef{.Type = CharacterType::AI});
  auto& walk = root.AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = 3});
  auto& model = GameObject::Create("Model", &root.GetTransform());
  model.SetLayer(Layers::Enemy);
  auto& sprite = model.AddComponent<SpriteRenderer>();
  character.SetCharacterModel(&model);
  content::AddSlot(model, "HatSlot", AccessorySlotType::Hat, {0, 0.45f});
  auto& accessorizer = root.AddComponent<Accessorizer>();
  auto& enemy = root.AddComponent<Enemy>();
  enemy.EnemyType = kind;
  enemy.HatResource = Templates::Find(content::CREEP_HAT_TEMPLATE);
  enemy.DefenseCollider = &content::AddHitBox(root, "Vulnerable", Layers::EnemyVulnerableHitbox, {{0.9f, 0.45f}, {0, 0.2f}});
  enemy.AttackCollider = &content::AddHitBox(root, "Attack", Layers::EnemyAttackHitbox, {{0.7f, 0.6f}, {0, -0.1f}});

  auto& spawnable = root.AddComponent<Spawnable>();
  spawnable.Controller = &controller;
  spawnable.Enemy = &enemy;
  spawnable.WalkAbility = &walk;
  spawnable.Character = &character;
  spawnable.Health = &health;
  spawnable.Accessorizer = &accessorizer;
  spawnable.AttackCollider = enemy.AttackCollider;
  spawnable.StaticRenderer = &sprite;
  if (thrower) {
    auto& sub = root.AddComponent<PortalSpawner>();
    sub.Character = &character;
    spawnable.SubSpawner = &sub;
  }
}

inline void RegisterSpawnTemplates() {
  content::RegisterActorTemplates();  // the creeps' hat
  content::RegisterAnnouncerTemplates();
  Templates::Register(std::string(TEST_PORTAL), BuildTestPortal);
  Templates::Register(std::string(TEST_PEA), [](GameObject& root) { BuildTestCreep(root, EnemyType::Pea, false); });
  Templates::Register(std::string(TEST_HOTDOG), [](GameObject& root) { BuildTestCreep(root, EnemyType::Hotdog, false); });
  Templates::Register(std::string(TEST_POTATO), [](GameObject& root) { BuildTestCreep(root, EnemyType::Potato, false); });
  Templates::Register(std::string(TEST_THROWER), [](GameObject& root) { BuildTestCreep(root, EnemyType::Pea, true); });
}

}  // namespace hopscape::testing
