/*
 * Sets up the stage's gems, mystery box, powerups and the gem row on the screen, combining
 * positions from the stage layout with numbers from the pickup tuning. World objects are created
 * first and wired to their managers by pointer, then the row of slots is built on the canvas. The
 * GemManager holds the gem pool, the collect feedback and the box; the PowerupManager holds the
 * bison's spawner. The box and the gem row start hidden, ready for other components to reveal.
 */
#include "content/PickupScene.h"

#include <string>

#include "content/ActorTemplates.h"
#include "content/Looks.h"
#include "content/PickupTemplates.h"
#include "content/StageLayout.h"
#include "content/TemplateParts.h"
#include "content/Tuning.h"
#include "core/ObjectPool.h"
#include "pickups/GemManager.h"
#include "pickups/GemRowActivator.h"
#include "pickups/GemSlot.h"
#include "pickups/Gem.h"
#include "pickups/GemSpawner.h"
#include "pickups/MysteryBox.h"
#include "pickups/PowerupManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Feedback.h"
#include "platform/character/FeedbackPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "spawning/EnemySpawnLocation.h"

namespace hopscape::content {

namespace {

constexpr int BISON_POOL_SIZE = 2;
constexpr float BOX_SCALE = 1.5f;  // the box art is gem-sized; the prize should stand out
constexpr int GEM_SLOTS = 5;
constexpr float SLOT_SIZE = 88;      // UI units
constexpr float SLOT_SPACING = 100;  // UI units between slot centres
constexpr Vector2 ROW_START{80, -80};  // first slot's centre from the canvas's top-left corner

// The pool is named after the last part of the template path, so "A/B" gives "B Pool". A path
// without a slash is used whole, because npos + 1 wraps round to 0.
ObjectPool& AddPool(Transform& parent, std::string_view path, int amount) {
  auto& pool = GameObject::Create(std::string(path.substr(path.find_last_of('/') + 1)) + " Pool", &parent).AddComponent<ObjectPool>();
  pool.Resource = Templates::Find(path);
  pool.AmountToPool = amount;
  return pool;
}

// Returns the finished but inactive box; the caller passes it to the GemManager. The box stands at
// the top level of the scene, while its sounds are created with the separate sounds object, so
// hiding the box does not switch off that object.
MysteryBox& BuildMysteryBox(const StageLayout& layout, const PickupTuning& t, GameObject& sounds) {
  auto& object = GameObject::Create("MysteryBox");
  object.GetTransform().SetPosition({layout.MysteryBox.x, layout.MysteryBox.y, 0});
  object.GetTransform().SetLocalScale({BOX_SCALE, BOX_SCALE, 1});
  object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1.1f, 1.1f}, .IsTrigger = true});
  auto& renderer = object.AddComponent<SpriteRenderer>(LoadLook("Sprites/Pickups/MysteryBox"));
  auto& box = object.AddComponent<MysteryBox>();
  box.Renderers = {&renderer};
  box.AppearSound = &AddSound(sounds, "BoxAppear", "Sounds/Effects/BoxAppear");
  box.FadeInDuration = t.BoxFadeInDuration;
  box.Rotation = {0, 0, t.BoxSwingDegrees};
  box.RotationDuration = t.BoxSwingDuration;
  box.Scale = t.BoxPulseScale;
  box.ScaleDuration = t.BoxPulseDuration;
  // The hints promise extra lives, stomping power and a helping hoof: the top holds the helmet
  // and the gold cape, the bottom the red cape and the bison.
  AudioSource& powerupOn = AddSound(sounds, "PowerupOn", "Sounds/Effects/PowerupOn");
  // An accessory reward names a template and how long it lasts. The three of them share one
  // AudioSource, so they sound alike and a change to that source affects each of them.
  box.TopLeftReward = {.Accessory = Templates::Find(HELMET_TEMPLATE),
                       .Duration = t.Armor2xDuration,
                       .Announcement = "Helmet: two extra lives!",
                       .AudioSource = &powerupOn};
  box.TopRightReward = {.Accessory = Templates::Find(CAPE_GOLD_TEMPLATE),
                        .Duration = t.Damage3xDuration,
                        .Announcement = "Gold cape: triple damage!",
                        .AudioSource = &powerupOn};
  box.BottomLeftReward = {.Accessory = Templates::Find(CAPE_RED_TEMPLATE),
                          .Duration = t.Damage2xDuration,
                          .Announcement = "Red cape: double damage!",
                          .AudioSource = &powerupOn};
  // The odd one out: it has no accessory or duration and names an event instead. The text has to
  // be PowerupManager's own constant, since a differing string would not match the request it
  // stands for.
  box.BottomRightReward = {.PowerupEvent = std::string(PowerupManager::BISON_REQUEST),
                           .Announcement = "Stampede!",
                           .AudioSource = &AddSound(sounds, "Stampede", "Sounds/Effects/Stampede")};
  // Set last, after the fields are filled, so the box is complete whenever it is first activated.
  object.SetActive(false);
  return box;
}

/// "Empty" until "Filled"; "Fill" plays once and holds, "Drain" the same back. The pictures are
/// swapped by the slot; the states time the shine.
std::shared_ptr<const AnimatorController> SlotAnimation() {
  // The controller starts from "Empty", which no transition leads back to: once a slot has been
  // filled it moves between fill and drain as the flag changes. A slot filled, emptied and filled
  // again goes Empty, fill, drain, fill.
  AnimatorControllerDef def{.Name = "GemSlot"};
  def.States = {{.Name = "Empty"},
                {.Name = std::string(GemSlot::FILL_STATE), .Loop = false, .Speed = 4},
                {.Name = std::string(GemSlot::DRAIN_STATE), .Loop = false, .Speed = 4}};
  // The flag drives the transitions. The shine offset is declared as a parameter too, but no
  // transition here tests it.
  def.Parameters = {AnimatorParameterDef::Bool(std::string(GemSlot::FILLED)),
                    AnimatorParameterDef::Float(std::string(GemSlot::SHINE_OFFSET))};
  const std::string filled(GemSlot::FILLED);
  def.Transitions = {{.From = "Empty", .To = std::string(GemSlot::FILL_STATE), .Conditions = {AnimatorCondition::IsTrue(filled)}},
                     {.From = std::string(GemSlot::FILL_STATE), .To = std::string(GemSlot::DRAIN_STATE), .Conditions = {AnimatorCondition::IsFalse(filled)}},
                     {.From = std::string(GemSlot::DRAIN_STATE), .To = std::string(GemSlot::FILL_STATE), .Conditions = {AnimatorCondition::IsTrue(filled)}}};
  return AnimatorController::Create(std::move(def));
}

// Centres the picture on its parent at a fixed size and turns raycasts off, so the row does not
// intercept pointer input.
Image& AddImage(RectTransform& parent, const std::string& name, const SpriteHandle& sprite, Vector2 size) {
  GameObject& object = CreateUIObject(name, &parent);
  auto& rect = *RectTransform::Of(object);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta(size);
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(false);
  return image;
}

// The activator sits on a holder that stays active while the row beneath it is switched off; on
// the row itself it would be disabled along with what it has to show.
void BuildGemRow(RectTransform& canvas) {
  GameObject& holder = CreateUIObject("GemRowActivator", &canvas);
  auto& holderRect = *RectTransform::Of(holder);
  holderRect.SetAnchors({0, 0}, {1, 1});
  // The holder covers the canvas and the row is a point of zero size at its upper left corner, so
  // slot positions read directly as offsets from that corner.
  holderRect.SetSizeDelta({0, 0});
  GameObject& row = CreateUIObject("GemRow", &holderRect);
  auto& rowRect = *RectTransform::Of(row);
  rowRect.SetAnchors({0, 1}, {0, 1});
  rowRect.SetSizeDelta({0, 0});
  auto& activator = holder.AddComponent<GemRowActivator>();
  activator.GemRow = &row;
  const SpriteHandle empty = LoadLook("Sprites/UI/GemSlotEmpty");
  const SpriteHandle gem = LoadLook("Sprites/UI/GemSlotGem");
  const SpriteHandle shine = LoadLook("Sprites/UI/GemShine");
  // One controller is shared by the slots, while each slot gets an Animator of its own and so
  // keeps its own state.
  const std::shared_ptr<const AnimatorController> animation = SlotAnimation();
  for (int i = 1; i <= GEM_SLOTS; ++i) {
    GameObject& object = CreateUIObject("GemSlot" + std::to_string(i), &rowRect);
    auto& rect = *RectTransform::Of(object);
    rect.SetAnchors({0, 1}, {0, 1});
    // Slot 1 is centred at x = 80 and slot 5 at 80 + 100 * 4 = 480, both at y = -80. With 88-wide
    // slots on 100-unit steps, a gap of 12 remains between neighbours.
    rect.SetAnchoredPosition({ROW_START.x + SLOT_SPACING * static_cast<float>(i - 1), ROW_START.y});
    rect.SetSizeDelta({SLOT_SIZE, SLOT_SIZE});
    auto& slot = object.AddComponent<GemSlot>();
    // Slot numbers count from 1, as the object names do, whereas the activator's list counts from
    // 0.
    slot.Slot = i;
    slot.Animator = &object.AddComponent<Animator>(animation);
    // Runs on unscaled time, so the filling animation goes on while game time is slowed or
    // stopped.
    slot.Animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    slot.EmptySprite = empty;
    slot.FilledSprite = gem;
    // Starts with the empty picture to match the "Empty" state; the slot holds both sprites for
    // swapping. The shine is created after the gem and stays hidden until needed.
    slot.GemImage = &AddImage(rect, "Gem", empty, {SLOT_SIZE, SLOT_SIZE});
    Image& glint = AddImage(rect, "Shine", shine, {SLOT_SIZE, SLOT_SIZE});
    glint.GetGameObject().SetActive(false);
    slot.ShineImage = &glint;
    activator.GemSlots.emplace_back(&slot);
  }
  // Deactivated after the slots are attached and listed, so the activator already knows them when
  // it shows the row.
  row.SetActive(false);
}

}  // namespace

// `portals` is a pool owned elsewhere whose address is kept by the bison spawner, so it has to
// outlive the objects made here. The same goes for the canvas that carries the gem row.
void BuildPickups(const StageLayout& layout, ObjectPool& portals, RectTransform& canvas) {
  const PickupTuning t = LoadPickupTuning();
  auto& pickups = GameObject::Create("Pickups");
  auto& sounds = GameObject::Create("Sounds", &pickups.GetTransform());

  auto& gems = pickups.AddComponent<GemManager>();
  // The pool is sized from tuning, unlike the bison pool, whose size is a constant in this file.
  gems.GemPool = &AddPool(pickups.GetTransform(), GEM_TEMPLATE, t.GemPoolSize);
  gems.GemCountForReward = t.GemCountForReward;
  auto& collect = GameObject::Create("CollectFeedbacks", &pickups.GetTransform()).AddComponent<FeedbackPlayer>("CollectFeedbacks");
  collect.AddFeedback<SoundFeedback>().Source = &AddSound(sounds, "GemCollect", "Sounds/Effects/GemCollect");
  gems.CollectFeedbacks = &collect;
  gems.MysteryBox = &BuildMysteryBox(layout, t, sounds);

  // One spawner per point in the layout, each with its own delay; an empty list simply creates
  // none.
  for (std::size_t i = 0; i < layout.GemPoints.size(); ++i) {
    const StageGemPoint& point = layout.GemPoints[i];
    auto& object = GameObject::Create("GemPoint" + std::to_string(i + 1), &pickups.GetTransform());
    object.GetTransform().SetPosition({point.Position.x, point.Position.y, 0});
    object.AddComponent<GemSpawner>().Delay = point.Delay;
  }

  auto& powerups = pickups.AddComponent<PowerupManager>();
  // Looked up with find so that a missing entry can be told apart from a point at the origin. In
  // that case a warning is logged, BisonSpawner is left unassigned, and the rest of the pickups
  // are still built.
  const auto bisonPoint = layout.SpawnPoints.find("Bison");
  if (bisonPoint == layout.SpawnPoints.end()) {
    Log::Warning("Stage: no spawn point Bison in the stage data; the stampede never comes");
  } else {
    auto& object = GameObject::Create("BisonSpawner", &pickups.GetTransform());
    object.GetTransform().SetPosition({bisonPoint->second.x, bisonPoint->second.y, 0});
    auto& location = object.AddComponent<EnemySpawnLocation>();
    location.PortalPool = &portals;
    location.SpawneePool = &AddPool(pickups.GetTransform(), BISON_TEMPLATE, BISON_POOL_SIZE);
    // Both fields go together: the flag asks for the fixed direction and the next line names it,
    // so the bison is sent to the right.
    location.ForceSpawnDirection = true;
    location.ForcedSpawnDirection = FacingDirection::Right;
    powerups.BisonSpawner = &location;
  }

  BuildGemRow(canvas);
}

}  // namespace hopscape::content
