#include "content/ActorTemplates.h"

#include <string>

#include "content/Looks.h"
#include "content/TemplateParts.h"
#include "content/Tuning.h"
#include "cosmetics/Accessorizer.h"
#include "cosmetics/Accessory.h"
#include "pickups/AutoRemove.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/AIWalk.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/character/Feedback.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/character/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "round/Enemy.h"
#include "round/Player.h"
#include "spawning/EnemySpawner.h"
#include "spawning/PortalSpawner.h"
#include "spawning/Spawnable.h"

namespace hopscape::content {

namespace {

/// The child holding a character's art, mirrored by the character when it turns, and its
/// animation.
GameObject& AddModel(GameObject& root, const std::string& name, std::shared_ptr<const AnimatorController> animation) {
  auto& model = GameObject::Create(name, &root.GetTransform());
  model.SetLayer(root.Layer());
  model.AddComponent<SpriteRenderer>();
  if (animation) model.AddComponent<Animator>(std::move(animation));
  return model;
}

/// How far the feet sit below the object's position: the bottom of its body box.
float FeetBelowCentre(const BoxTuning& body) { return 0.5f * body.Size.y - body.Offset.y; }

void BuildGoat(GameObject& root, const GoatTuning& t) {
  root.SetLayer(Layers::PLAYER);
  root.SetTag("Player");
  auto& body = root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = t.Body.Offset, .Size = t.Body.Size});
  root.AddComponent<CharacterController>(CharacterControllerDef{
      .Gravity = t.Gravity, .FallMultiplier = t.FallMultiplier, .MaxFallSpeed = t.MaxFallSpeed});
  auto& health = root.AddComponent<Health>(HealthDef{.MaximumHealth = t.Health});
  auto& character = root.AddComponent<Character>(CharacterDef{.Type = CharacterType::Player});
  root.AddComponent<CharacterJump>(CharacterJumpDef{.NumberOfJumps = t.NumberOfJumps,
                                                    .JumpHeight = t.JumpHeight,
                                                    .AirJumpHeight = t.AirJumpHeight,
                                                    .MinimumPressTime = t.MinimumPressTime,
                                                    .ReleaseSpeedFactor = t.ReleaseSpeedFactor,
                                                    .JumpMinimumAirTime = t.JumpMinimumAirTime});

  GameObject& model = AddModel(root, "Model", GoatAnimation(FeetBelowCentre(t.Body)));
  character.SetCharacterModel(&model);
  // Placed on the art: the eye sits 0.3 ahead of the centre and 0.34 above it.
  AddSlot(model, "HatSlot", AccessorySlotType::Hat, {0.18f, 0.6f});
  AddSlot(model, "ShadesSlot", AccessorySlotType::Shades, {0.3f, 0.34f});
  AddSlot(model, "CapeSlot", AccessorySlotType::Cape, {-0.15f, 0.12f});
  AddSlot(model, "TrailSlot", AccessorySlotType::Trail, {-0.45f, -0.2f});

  auto& player = root.AddComponent<Player>();
  player.Speed = t.Speed;
  player.BaseAttackDamage = t.BaseAttackDamage;
  player.AutoJump = t.AutoJump;
  player.ShadesResource = Templates::Find(SHADES_TEMPLATE);
  player.WallCollider = &body;
  player.AttackCollider = &AddHitBox(root, "Feet", Layers::PLAYER, t.Feet);
  player.DefenseCollider = &AddHitBox(root, "Body", Layers::PLAYER, t.Defense);
  player.Accessorizer = &root.AddComponent<Accessorizer>();

  GameObject& sounds = GameObject::Create("Sounds", &root.GetTransform());
  player.Bleater = &AddSound(sounds, "Bleat", "Sounds/Effects/Bleat");
  player.ShadesRockedSound = &AddSound(sounds, "ShadesOn", "Sounds/Effects/ShadesOn");
  player.JumpSound = &AddSound(sounds, "Jump", "Sounds/Effects/Jump");
  player.LandSound = &AddSound(sounds, "Land", "Sounds/Effects/Land");
  AudioSource& hurt = AddSound(sounds, "Hurt", "Sounds/Effects/Hurt");

  auto& feedbacks = GameObject::Create("DamageFeedbacks", &root.GetTransform()).AddComponent<FeedbackPlayer>("DamageFeedbacks");
  feedbacks.AddFeedback<SoundFeedback>().Source = &hurt;
  player.DamageFeedbacks = &feedbacks;
  // The health's own flicker shows the hit; a second one in the feedback would fight over colours.
  health.SetFlickerTarget(&model);
}

void BuildCreep(GameObject& root, const CreepTuning& t, EnemyType kind, std::string_view sheet, bool throwsPortals) {
  root.SetLayer(Layers::ENEMY);
  root.SetTag("Enemy");
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Offset = t.Body.Offset, .Size = t.Body.Size});
  // A flyer keeps the height it comes out at: gravity stays on (the creep's pool hand-out switches
  // it on) but pulls with nothing.
  auto& controller = root.AddComponent<CharacterController>(CharacterControllerDef{.Gravity = t.Flying ? 0.0f : t.Gravity});
  auto& health = root.AddComponent<Health>(HealthDef{.MaximumHealth = t.Health});
  // Every stomp squelches, a hat's too (a hit the hat took plays the health's feedback).
  auto& stomped = GameObject::Create("StompFeedbacks", &root.GetTransform()).AddComponent<FeedbackPlayer>("StompFeedbacks");
  AudioSource& stompSound = AddSound(root, "Stomp", "Sounds/Effects/Stomp");
  stomped.AddFeedback<SoundFeedback>().Source = &stompSound;
  health.SetDamageFeedbacks(&stomped);
  auto& character = root.AddComponent<Character>(CharacterDef{.Type = CharacterType::AI});
  auto& walk = root.AddComponent<AIWalk>(AIWalkDef{.WalkSpeed = t.Speed});
  GameObject& model = AddModel(root, "Model", CreepAnimation(sheet, t.AnimationRate, FeetBelowCentre(t.Body)));
  character.SetCharacterModel(&model);
  AddSlot(model, "HatSlot", AccessorySlotType::Hat, {0, t.Body.Size.y * 0.5f - 0.03f});
  auto& accessorizer = root.AddComponent<Accessorizer>();
  auto& enemy = root.AddComponent<Enemy>();
  enemy.EnemyType = kind;
  enemy.AttackDamage = t.AttackDamage;
  enemy.StompSound = &stompSound;
  enemy.HatResource = Templates::Find(CREEP_HAT_TEMPLATE);
  enemy.DefenseCollider = &AddHitBox(root, "Vulnerable", Layers::ENEMY_VULNERABLE_HITBOX, t.Vulnerable);
  enemy.AttackCollider = &AddHitBox(root, "Attack", Layers::ENEMY_ATTACK_HITBOX, t.Attack);

  // What a portal needs to bring the creep in.
  auto& spawnable = root.AddComponent<Spawnable>();
  spawnable.Controller = &controller;
  spawnable.Enemy = &enemy;
  spawnable.WalkAbility = &walk;
  spawnable.Character = &character;
  spawnable.Health = &health;
  spawnable.Accessorizer = &accessorizer;
  spawnable.AttackCollider = enemy.AttackCollider;
  spawnable.StaticRenderer = model.GetComponent<SpriteRenderer>();
  if (throwsPortals) {
    auto& thrower = root.AddComponent<PortalSpawner>();
    thrower.Character = &character;
    spawnable.SubSpawner = &thrower;
  }
}

/// A portal: its swirl, a body that rests until the portal is thrown, a box to land with.
void BuildPortal(GameObject& root) {
  root.SetLayer(Layers::DEBRIS);
  root.SetTag("DestroyOnRespawn");
  auto& swirl = root.AddComponent<SpriteRenderer>(LoadLook("Sprites/Portal/Portal"));
  swirl.SetSortingOrder(-1);  // behind the creep coming out of it
  root.AddComponent<Rigidbody2D>(Rigidbody2DDef{.Simulated = false, .FreezeRotation = true});
  // Its creep comes out centred on it, so a thrown portal's box holds a pea (0.9 across) clear
  // of the floor and walls it lands against: a character starting inside the stage would fall or
  // walk out through it.
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1.0f, 1.0f}});
  auto& spawner = root.AddComponent<EnemySpawner>();
  spawner.ChildrenMoveWithSpawner = true;
  spawner.OpenAudio = &AddSound(root, "Open", "Sounds/Effects/PortalOpen");
}

struct AccessoryLook {
  std::string Sprite;
  Vector2 Pivot{0.5f, 0.5f};
  std::string UniqueId;
  std::string AnalyticsId;
  AccessorySlotType Slot = AccessorySlotType::Hat;
  int MaxHealth = 10;
  Vector2 Size{0.6f, 0.3f};
  bool AbsorbsDamage = true;
  int AttackBuff = 0;
  /// Drawn over its wearer (1) or behind it (-1).
  int SortingOrder = 1;
  /// A timed power-up: it has a lifetime, an expiry sound and a sound when it is used up.
  bool Timed = false;
  /// Put in its place when it is used up; empty for none.
  std::string_view Replacement{};
};

void BuildAccessory(GameObject& root, const AccessoryLook& look) {
  auto& accessory = root.AddComponent<Accessory>();
  accessory.UniqueId = look.UniqueId;
  accessory.AnalyticsId = look.AnalyticsId;
  accessory.IdealSlotType = look.Slot;
  accessory.MaxHealth = look.MaxHealth;
  accessory.CurrentHealth = look.MaxHealth;
  accessory.AbsorbsDamage = look.AbsorbsDamage;
  accessory.AttackBuff = look.AttackBuff;
  if (!look.Replacement.empty()) accessory.ReplacementAccessory = Templates::Find(look.Replacement);
  auto& sprite = GameObject::Create("Sprite", &root.GetTransform()).AddComponent<SpriteRenderer>(LoadLook(look.Sprite, look.Pivot));
  sprite.SetSortingOrder(look.SortingOrder);
  if (look.Timed) {
    // Off until a gem reward starts its count-down; the streak's shades wear the same template untimed.
    auto& timer = root.AddComponent<AutoRemove>();
    timer.Accessory = &accessory;
    timer.SetEnabled(false);
    accessory.AutoRemover = &timer;
    accessory.ExpirationAudio = &AddSound(root, "Expire", "Sounds/Effects/PowerupExpire");
    auto& usedUp = GameObject::Create("DestructionFeedbacks", &root.GetTransform()).AddComponent<FeedbackPlayer>("DestructionFeedbacks");
    usedUp.AddFeedback<SoundFeedback>().Source = &AddSound(root, "UsedUp", "Sounds/Effects/PowerupOff");
    accessory.DestructionFeedbacks = &usedUp;
  }
  // The body and box only come alive when the accessory flies off as debris.
  root.AddComponent<Rigidbody2D>(Rigidbody2DDef{.Simulated = false});
  root.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = look.Size});
}

}  // namespace

void RegisterActorTemplates() {
  const PickupTuning pickups = LoadPickupTuning();
  Templates::Register(std::string(SHADES_TEMPLATE), [pickups](GameObject& root) {
    BuildAccessory(root, {.Sprite = "Sprites/Accessories/Shades",
                          .UniqueId = "Shades",
                          .AnalyticsId = "Armor1x",
                          .Slot = AccessorySlotType::Shades,
                          .MaxHealth = pickups.ShadesArmor,
                          .Size = {0.5f, 0.2f},
                          .Timed = true});
  });
  // The helmet covers the eyes like the shades, and leaves them behind when a hit breaks it.
  Templates::Register(std::string(HELMET_TEMPLATE), [pickups](GameObject& root) {
    BuildAccessory(root, {.Sprite = "Sprites/Accessories/Helmet",
                          .UniqueId = "Helmet",
                          .AnalyticsId = "Armor2x",
                          .Slot = AccessorySlotType::Shades,
                          .MaxHealth = pickups.HelmetArmor,
                          .Size = {0.8f, 0.8f},
                          .Timed = true,
                          .Replacement = SHADES_TEMPLATE});
  });
  Templates::Register(std::string(CAPE_RED_TEMPLATE), [pickups](GameObject& root) {
    BuildAccessory(root, {.Sprite = "Sprites/Accessories/CapeRed",
                          .UniqueId = "CapeRed",
                          .AnalyticsId = "Damage2x",
                          .Slot = AccessorySlotType::Cape,
                          .Size = {0.6f, 0.6f},
                          .AbsorbsDamage = false,
                          .AttackBuff = pickups.Damage2xBuff,
                          .SortingOrder = -1,
                          .Timed = true});
  });
  Templates::Register(std::string(CAPE_GOLD_TEMPLATE), [pickups](GameObject& root) {
    BuildAccessory(root, {.Sprite = "Sprites/Accessories/CapeGold",
                          .UniqueId = "CapeGold",
                          .AnalyticsId = "Damage3x",
                          .Slot = AccessorySlotType::Cape,
                          .Size = {0.6f, 0.6f},
                          .AbsorbsDamage = false,
                          .AttackBuff = pickups.Damage3xBuff,
                          .SortingOrder = -1,
                          .Timed = true});
  });
  Templates::Register(std::string(CREEP_HAT_TEMPLATE), [](GameObject& root) {
    BuildAccessory(root, {.Sprite = "Sprites/Accessories/CreepHat",
                          .Pivot = {0.5f, 0.12f},
                          .UniqueId = "CreepHat",
                          .AnalyticsId = "",
                          .Slot = AccessorySlotType::Hat});
  });
  const GoatTuning goat = LoadGoatTuning();
  Templates::Register(std::string(GOAT_TEMPLATE), [goat](GameObject& root) { BuildGoat(root, goat); });
  const CreepTuning pea = LoadCreepTuning("Pea");
  Templates::Register(std::string(PEA_TEMPLATE),
                      [pea](GameObject& root) { BuildCreep(root, pea, EnemyType::Pea, "Sprites/Creeps/Pea", false); });
  const CreepTuning hotdog = LoadCreepTuning("Hotdog");
  Templates::Register(std::string(HOTDOG_TEMPLATE),
                      [hotdog](GameObject& root) { BuildCreep(root, hotdog, EnemyType::Hotdog, "Sprites/Creeps/Hotdog", false); });
  const CreepTuning potato = LoadCreepTuning("Potato");
  Templates::Register(std::string(POTATO_TEMPLATE),
                      [potato](GameObject& root) { BuildCreep(root, potato, EnemyType::Potato, "Sprites/Creeps/Potato", true); });
  Templates::Register(std::string(PORTAL_TEMPLATE), BuildPortal);
}

}  // namespace hopscape::content
