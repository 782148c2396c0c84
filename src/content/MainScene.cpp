#include "content/MainScene.h"

#include <algorithm>
#include <string>

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "content/ChallengeDisplays.h"
#include "content/Decor.h"
#include "content/DialogTemplates.h"
#include "content/Looks.h"
#include "content/PickupScene.h"
#include "content/StageLayout.h"
#include "content/StageSetPieces.h"
#include "content/TemplateParts.h"
#include "content/Tuning.h"
#include "core/HyperPool.h"
#include "core/ObjectPool.h"
#include "pickups/Bounce.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/character/Checkpoint.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/engine/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SlopeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRendererSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/AirJumpBurst.h"
#include "round/Announcer.h"
#include "round/DeathTumble.h"
#include "round/CollisionManager.h"
#include "round/HUDView.h"
#include "round/Knockable.h"
#include "round/LevelReset.h"
#include "round/RoundManager.h"
#include "round/StompEffects.h"
#include "round/StreakManager.h"
#include "round/TimeTracker.h"
#include "round/TrackingCamera.h"
#include "spawning/EnemySpawnLocation.h"
#include "spawning/RandomSpawnScript.h"
#include "spawning/SpawnLocation.h"
#include "spawning/SpawnScript.h"
#include "ui/FlyIn.h"
#include "ui/MainUIController.h"

namespace hopscape::content {

namespace {

constexpr int CHIME_COUNT = 10;
constexpr Color NIGHT_SKY{0.04f, 0.05f, 0.13f, 1};
constexpr Color COUNTDOWN_OUTLINE{0.08f, 0.06f, 0.22f, 1};
constexpr Color PAUSE_BUTTON{0.18f, 0.15f, 0.41f, 0.8f};

void BuildStage(const StageLayout& layout) {
  auto& stage = GameObject::Create("Stage");
  for (const StageBlock& block : layout.Blocks) {
    auto& object = GameObject::Create(block.Name, &stage.GetTransform());
    object.SetLayer(Layers::PLATFORMS);
    object.GetTransform().SetPosition({block.Center.x, block.Center.y, 0});
    if (block.Slope != 0) {
      object.AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = block.Size, .RisesToRight = block.Slope > 0});
    } else {
      object.AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = block.Size, .OneWay = block.OneWay});
    }
  }
}

// The pool is named after the last part of the path: "Creeps/Pea" becomes "Pea Pool". With no
// slash, find_last_of returns npos, which wraps to 0 when 1 is added, so the whole path is used.
ObjectPool& AddPool(GameObject& pools, std::string_view path, int amount) {
  auto& pool = GameObject::Create(std::string(path.substr(path.find_last_of('/') + 1)) + " Pool", &pools.GetTransform())
                   .AddComponent<ObjectPool>();
  pool.Resource = Templates::Find(path);
  pool.AmountToPool = amount;
  return pool;
}

/// The 13 spawn points with their pools, the scripted sequence and the random waves.
SpawnScript& BuildSpawning(const StageLayout& layout, GameObject& pools, ObjectPool& portals) {
  ObjectPool& peas = AddPool(pools, PEA_TEMPLATE, 24);
  ObjectPool& hotdogs = AddPool(pools, HOTDOG_TEMPLATE, 10);
  ObjectPool& potatoes = AddPool(pools, POTATO_TEMPLATE, 6);

  auto& scriptObject = GameObject::Create("SpawnScript");
  auto& script = scriptObject.AddComponent<SpawnScript>();
  auto& random = scriptObject.AddComponent<RandomSpawnScript>();
  random.Parent = &script;
  script.RandomSpawnScript = &random;
  struct Point {
    SpawnLocation Location;
    Ref<EnemySpawnLocation> SpawnScript::*Field;
    ObjectPool* Creeps;
  };
  const Point points[] = {
      {SpawnLocation::E1FarLeft, &SpawnScript::E1FarLeft, &peas},       {SpawnLocation::E1FarRight, &SpawnScript::E1FarRight, &peas},
      {SpawnLocation::E1LowCenter, &SpawnScript::E1LowCenter, &peas},   {SpawnLocation::E1TopLeft, &SpawnScript::E1TopLeft, &peas},
      {SpawnLocation::E1TopRight, &SpawnScript::E1TopRight, &peas},     {SpawnLocation::E2MidLeft, &SpawnScript::E2MidLeft, &hotdogs},
      {SpawnLocation::E2MidCenter, &SpawnScript::E2MidCenter, &hotdogs}, {SpawnLocation::E2MidRight, &SpawnScript::E2MidRight, &hotdogs},
      {SpawnLocation::E3LowCenter, &SpawnScript::E3LowCenter, &potatoes}, {SpawnLocation::E3LowLeft, &SpawnScript::E3LowLeft, &potatoes},
      {SpawnLocation::E3LowRight, &SpawnScript::E3LowRight, &potatoes},  {SpawnLocation::E3TopLeft, &SpawnScript::E3TopLeft, &potatoes},
      {SpawnLocation::E3TopRight, &SpawnScript::E3TopRight, &potatoes},
  };
  for (const Point& point : points) {
    const std::string name(SpawnLocationName(point.Location));
    const auto at = layout.SpawnPoints.find(name);
    if (at == layout.SpawnPoints.end()) {
      Log::Warning("Stage: no spawn point " + name + " in the stage data; nothing comes out there");
      continue;
    }
    auto& object = GameObject::Create(name, &scriptObject.GetTransform());
    object.GetTransform().SetPosition({at->second.x, at->second.y, 0});
    auto& location = object.AddComponent<EnemySpawnLocation>();
    location.PortalPool = &portals;
    location.SpawneePool = point.Creeps;
    location.SubPool = &peas;  // the potatoes' portal throwers bring peas
    script.*point.Field = &location;
  }
  return script;
}

TrackingCamera& BuildCameraRig(const StageLayout& layout) {
  auto& rig = GameObject::Create("CameraRig");
  // Inside the stage from the first frame: the view rests on the start point only after the
  // tutorial, and must not show what lies below the ground meanwhile.
  const float lowest = layout.Bounds.Min.y + layout.CameraSize;
  const float highest = layout.Bounds.Max.y - layout.CameraSize;
  rig.GetTransform().SetPosition({layout.Start.x, std::clamp(layout.Start.y, lowest, std::max(lowest, highest)), -10});
  auto& shaker = GameObject::Create("Shaker", &rig.GetTransform());
  // The knockers are nested, so a stomp's jolt adds to a jump's and a wall turn's.
  auto& stomp = GameObject::Create("StompKnocker", &shaker.GetTransform()).AddComponent<Knockable>();
  auto& jump = GameObject::Create("JumpKnocker", &stomp.GetTransform()).AddComponent<Knockable>();
  auto& wall = GameObject::Create("WallKnocker", &jump.GetTransform()).AddComponent<Knockable>();
  auto& cameraObject = GameObject::Create("MainCamera", &wall.GetTransform());
  cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
  auto& camera = cameraObject.AddComponent<Camera>(layout.CameraSize);
  camera.SetBackgroundColor(NIGHT_SKY);
  auto& tracking = rig.AddComponent<TrackingCamera>();
  tracking.Camera = &camera;
  tracking.Shaker = &shaker;
  tracking.StompKnocker = &stomp;
  tracking.JumpKnocker = &jump;
  tracking.WallKnocker = &wall;
  tracking.Bounds = layout.Bounds;
  return tracking;
}

Text& AddLabel(RectTransform& parent, const std::string& name, std::string_view text, float size, Vector2 anchor,
               Vector2 position, Vector2 box) {
  GameObject& object = CreateUIObject(name, &parent);
  auto& rect = *RectTransform::Of(object);
  // Both anchors are the same point, so `box` is the label's full size and `position` an offset
  // from that point: anchor {0.5, 1} with {0, -80} lies 80 below the middle of the top edge.
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(box);
  auto& label = object.AddComponent<Text>();
  label.SetText(std::string(text));
  label.SetFontSize(size);
  label.SetFontStyle(FontStyle::Bold);
  label.SetAlignment(Alignment::MiddleCenter);
  label.SetWrap(false);
  label.SetRaycastTarget(false);
  label.SetOutlineColor(COUNTDOWN_OUTLINE);
  label.SetOutlineWidth(6);
  return label;
}

HUDView& BuildHud(RectTransform& canvas) {
  GameObject& hudObject = CreateUIObject("HUD", &canvas);
  auto& rect = *RectTransform::Of(hudObject);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& hud = hudObject.AddComponent<HUDView>();
  hud.Text = &AddLabel(rect, "Time", "0", 84, {0.5f, 1}, {0, -80}, {400, 110});
  GameObject& icon = CreateUIObject("RandomIcon", &rect);
  auto& iconRect = *RectTransform::Of(icon);
  iconRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  iconRect.SetAnchoredPosition({0, -160});
  // The random-mode badge, centred under the time.
  const SpriteHandle badge = LoadLook("Sprites/UI/RandomIcon");
  const Vector2 badgeSize = badge->Area().Size();
  iconRect.SetSizeDelta({badgeSize.x, badgeSize.y});
  icon.AddComponent<Image>().SetSprite(badge);
  // Its word sits between the two dice.
  Text& word = AddLabel(iconRect, "Word", "RANDOM", 30, {0.5f, 0.5f}, {0, 2}, {badgeSize.x - 110, badgeSize.y});
  word.SetOutlineWidth(3);
  // A hop now and then says the waves are on without taking the eye off the goat.
  auto& hop = icon.AddComponent<Bounce>();
  hop.InitialDelay = 0.5f;
  hop.Frequency = 2.5f;
  hop.Offset = {0, 14};
  hop.RiseTime = 0.12f;
  hop.FloatTime = 0.05f;
  hop.FallTime = 0.2f;
  icon.SetActive(false);
  hud.RandomIcon = &icon;
  return hud;
}

/// The pause button in the HUD's top-left corner: two bars on a dark square. It goes with the
/// HUD at the round's end.
void BindPauseButton(HUDView& hud, MainUIController& ui) {
  GameObject& object = CreateUIObject("PauseButton", RectTransform::Of(hud.GetGameObject()));
  auto& rect = *RectTransform::Of(object);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({36, -36});
  rect.SetSizeDelta({110, 110});
  object.AddComponent<Image>().SetColor(PAUSE_BUTTON);
  for (const float x : {-18.0f, 18.0f}) {
    GameObject& bar = CreateUIObject("Bar", &rect);
    auto& barRect = *RectTransform::Of(bar);
    barRect.SetAnchoredPosition({x, 0});
    barRect.SetSizeDelta({20, 56});
    auto& image = bar.AddComponent<Image>();
    image.SetColor(Color::White());
    image.SetRaycastTarget(false);
  }
  object.AddComponent<Button>().OnClick().AddListener([target = Ref<MainUIController>(&ui)] {
    if (MainUIController* controller = target.Get()) controller->Pause();
  });
}

Announcer& BuildAnnouncer(RectTransform& canvas) {
  GameObject& object = CreateUIObject("Announcer", &canvas);
  auto& rect = *RectTransform::Of(object);
  // The announcer is a single point, centred and 62% of the way up, with no area of its own; the
  // announcement template brings its own size.
  rect.SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
  rect.SetSizeDelta({0, 0});
  auto& announcer = object.AddComponent<Announcer>();
  announcer.TextResource = Templates::Find(ANNOUNCER_TEXT_PATH);
  // Counts from 1 to match the file names, which leaves "Chime1" at index 0 of the list.
  for (int i = 1; i <= CHIME_COUNT; ++i)
    announcer.Chimes.push_back(&AddSound(object, "Chime" + std::to_string(i), "Sounds/Effects/Chime" + std::to_string(i)));
  return announcer;
}

/// One countdown word: its delay (a beat apart), its place and size (each larger than the last,
/// stacked without touching), the side it flies in from, and the sound it lands with.
struct CountdownWord {
  std::string_view Word;
  float Delay;
  float Y;
  float Size;
  float FromX;
  Color Fill;
  std::string_view Sound;
};

// Beats 0.3 s apart; "Go" lands a little before the count's second is over.
constexpr CountdownWord COUNTDOWN_WORDS[] = {
    {"Ready", 0.0f, 220, 96, -1400, {0.72f, 0.78f, 0.95f, 1}, "Sounds/Effects/CountBeat"},
    {"Set", 0.3f, 85, 128, 1400, {0.92f, 0.94f, 1.0f, 1}, "Sounds/Effects/CountBeat"},
    {"Go!", 0.6f, -115, 190, -1400, {1.0f, 0.86f, 0.3f, 1}, "Sounds/Effects/CountGo"},
};

/// A countdown word that flies in from the side after its delay; all leave together.
FlyIn& AddCountdownText(RectTransform& canvas, const CountdownWord& w) {
  Text& label = AddLabel(canvas, std::string(w.Word), w.Word, w.Size, {0.5f, 0.5f}, {0, w.Y}, {900, w.Size * 1.05f});
  label.SetColor(w.Fill);
  auto& flyIn = label.GetGameObject().AddComponent<FlyIn>();
  flyIn.Delay = w.Delay;
  flyIn.Duration = 0.2f;
  flyIn.StartOffset = {w.FromX, 0};
  flyIn.Curve = EaseCurve{{0, 0, 0, 2.6f}, {0.75f, 1.06f}, {1, 1, 0, 0}};
  flyIn.ArrivalSound = &AddSound(label.GetGameObject(), "Landed", w.Sound);
  label.GetGameObject().SetActive(false);
  return flyIn;
}

/// The stage's effects that stand in for hidden models (a stomped creep, the dead goat) and the
/// air jump's burst. Made last, so nothing else in the scene changes place.
void BuildRoundEffects(const GoatTuning& goat) {
  auto& effects = GameObject::Create("RoundEffects");
  auto& stomps = effects.AddComponent<StompEffects>();
  stomps.PuffSprite = LoadLook("Sprites/Effects/Puff", {0.5f, 0.5f});
  effects.AddComponent<DeathTumble>();
  auto& burst = effects.AddComponent<AirJumpBurst>();
  burst.BurstSprite = LoadLook("Sprites/Effects/Burst", {0.5f, 0.5f});
  burst.FeetBelowCentre = 0.5f * goat.Body.Size.y - goat.Body.Offset.y;
}

void BuildMain(Scene&) {
  const StageLayout layout = LoadStageLayout("Main");
  SetUpCollisionLayers();
  const GoatTuning goatTuning = LoadGoatTuning();

  SpriteRendererSystem::Current().SetLayers(SortingLayers({"Background", "Stage", "Default", "Debris", "Foreground"}));
  GameObject::Create("HyperPool").AddComponent<HyperPool>();
  BuildStage(layout);
  BuildDecor(layout.Decor, "Decor");
  GameObject& spawnPools = GameObject::Create("SpawnPools");
  ObjectPool& portals = AddPool(spawnPools, PORTAL_TEMPLATE, 12);
  SpawnScript& spawnScript = BuildSpawning(layout, spawnPools, portals);

  auto& startPoint = GameObject::Create("StartPoint");
  startPoint.GetTransform().SetPosition({layout.Start.x, layout.Start.y, 0});
  auto& checkpoint = startPoint.AddComponent<Checkpoint>();

  Bounds2D fallLimit = layout.Bounds;
  fallLimit.Min.y -= 5;  // well below the stage: a goat that falls out dies
  auto& level = GameObject::Create("LevelManager").AddComponent<LevelManager>(
      LevelManagerDef{.UseLevelBounds = true, .LevelBounds = fallLimit});
  level.AddCheckpoint(checkpoint);
  GameObject& goat = Templates::Instantiate(*Templates::Find(GOAT_TEMPLATE));
  goat.GetTransform().SetPosition({layout.Start.x, layout.Start.y, 0});
  level.AddPlayer(*goat.GetComponent<Character>());

  BuildCameraRig(layout);

  GameObject& canvasObject = CreateUIObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  RectTransform& canvas = *RectTransform::Of(canvasObject);
  HUDView& hud = BuildHud(canvas);
  BuildPickups(layout, portals, canvas);
  BuildAnnouncer(canvas);
  BuildChallengeDisplays(canvas);
  FlyIn& ready = AddCountdownText(canvas, COUNTDOWN_WORDS[0]);
  FlyIn& set = AddCountdownText(canvas, COUNTDOWN_WORDS[1]);
  FlyIn& go = AddCountdownText(canvas, COUNTDOWN_WORDS[2]);

  auto& timerObject = GameObject::Create("TimeTracker");
  auto& timer = timerObject.AddComponent<TimeTracker>();
  GameObject::Create("StreakManager").AddComponent<StreakManager>();

  auto& managers = GameObject::Create("RoundManager");
  auto& collisions = managers.AddComponent<CollisionManager>();
  collisions.StompKnockbackForce = {0, goatTuning.StompKnockback};
  auto& reset = managers.AddComponent<LevelReset>();
  reset.DeathAudio = &AddSound(managers, "DeathAudio", "Sounds/Effects/Death");
  reset.RespawnAudio = &AddSound(managers, "RespawnAudio", "Sounds/Effects/Respawn");
  reset.RespawnAudioDelay = 0.05f;

  auto& ui = CreateUIObject("MainUIController", &canvas).AddComponent<MainUIController>();
  BindPauseButton(hud, ui);
  auto& rounds = managers.AddComponent<RoundManager>();
  rounds.TimeTracker = &timer;
  rounds.MainUIController = &ui;
  rounds.OfflineDialogResource = Templates::Find(OFFLINE_WARNING_DIALOG);
  rounds.TextReady = &ready;
  rounds.TextSet = &set;
  rounds.TextGo = &go;
  rounds.StartPoint = &checkpoint;
  rounds.SpawnScript = &spawnScript;
  // The spawn points hand the round on to the creeps that throw portals while it is played.
  for (const SpawnLocation location : ALL_SPAWN_LOCATIONS)
    if (EnemySpawnLocation* point = spawnScript.Location(location)) point->Round = &rounds;
  ui.RoundManager = &rounds;
  ui.TimeTracker = &timer;

  // Last, so the stage's other colliders keep their places in the physics world. The stage has no
  // in-round buttons for a meme to hide yet; the announcer's cheers play out over the flight.
  if (const std::optional<StageSetPieces> pieces = LoadStageSetPieces(MAIN_SCENE))
    BuildStageSetPieces(*pieces, layout, spawnScript, nullptr);
  BuildRoundEffects(goatTuning);
}

}  // namespace

void SetUpCollisionLayers() {
  Physics2D& physics = Physics2D::Current();
  // The creeps' hit boxes only matter against the goat, and the collision manager finds those
  // overlaps by query: they need no trigger pairs with the stage or with each other.
  for (int hitbox : {Layers::ENEMY_ATTACK_HITBOX, Layers::ENEMY_VULNERABLE_HITBOX})
    for (int other = 0; other < Layers::COUNT; ++other)
      if (other != Layers::PLAYER) physics.IgnoreLayerCollision(hitbox, other);
  // Debris (thrown portals, hats knocked off) lands on the stage and passes the characters: a
  // portal would otherwise be shoved along by the very creep coming out of it, or by the goat.
  physics.IgnoreLayerCollision(Layers::DEBRIS, Layers::ENEMY);
  physics.IgnoreLayerCollision(Layers::DEBRIS, Layers::PLAYER);
}

void RegisterMainScene() { SceneManager::Register(std::string(MAIN_SCENE), BuildMain); }

}  // namespace hopscape::content
