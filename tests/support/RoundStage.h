#pragma once
// RoundStage: a small stage for the round's tests, built from the game's own templates: a floor
// from x -20 to 20 with its top at y 0, walls at x -12 and 12, the object pools, a level manager
// with the goat, the collision and streak managers and the camera rig. Creeps come from the pool
// as a spawner hands them out.

#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "content/ActorTemplates.h"
#include "content/AnnouncerTemplates.h"
#include "core/HyperPool.h"
#include "cosmetics/Accessorizer.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterController.h"
#include "platform/character/CharacterJump.h"
#include "platform/character/Health.h"
#include "platform/character/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettingsStore.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Templates.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/Announcer.h"
#include "round/AnnouncerText.h"
#include "round/CollisionManager.h"
#include "round/Enemy.h"
#include "round/Knockable.h"
#include "round/Player.h"
#include "round/StreakManager.h"
#include "round/TrackingCamera.h"
#include "support/AudioProbe.h"
#include "support/CharacterStage.h"
#include "support/TestWorld.h"

namespace hopscape::testing {

class RoundStageTest : public WorldTest {
 protected:
  static constexpr float WALL_X = 12;
  static constexpr int CHIMES = 4;

  RoundStageTest() {
    Settings::Install(std::make_unique<MemorySettingsStore>());
    content::RegisterActorTemplates();
    Input::Current().Jump().Reset();
    GameObject::Create("HyperPool").AddComponent<HyperPool>().ImmediatePreload = false;
    AddBlock("Floor", {0, -0.5f}, {40, 1});
    AddBlock("LeftWall", {-WALL_X - 0.5f, 5}, {1, 10});
    AddBlock("RightWall", {WALL_X + 0.5f, 5}, {1, 10});

    goatObject = &Templates::Instantiate(*Templates::Find(content::GOAT_TEMPLATE));
    goatObject->GetTransform().SetPosition({0, 0.52f, 0});
    goat = goatObject->GetComponent<Player>();
    body = goatObject->GetComponent<Character>();
    controller = goatObject->GetComponent<CharacterController>();
    health = goatObject->GetComponent<Health>();

    auto& level = GameObject::Create("LevelManager").AddComponent<LevelManager>();
    level.AddPlayer(*body);

    auto& rig = GameObject::Create("CameraRig");
    auto& shaker = GameObject::Create("Shaker", &rig.GetTransform());
    stompKnocker = &GameObject::Create("StompKnocker", &shaker.GetTransform()).AddComponent<Knockable>();
    jumpKnocker = &GameObject::Create("JumpKnocker", &stompKnocker->GetTransform()).AddComponent<Knockable>();
    wallKnocker = &GameObject::Create("WallKnocker", &jumpKnocker->GetTransform()).AddComponent<Knockable>();
    auto& cameraObject = GameObject::Create("Camera", &wallKnocker->GetTransform());
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    camera = &rig.AddComponent<TrackingCamera>();
    camera->Camera = &cameraObject.AddComponent<Camera>(9.0f);
    camera->Shaker = &shaker;
    camera->StompKnocker = stompKnocker;
    camera->JumpKnocker = jumpKnocker;
    camera->WallKnocker = wallKnocker;

    content::RegisterAnnouncerTemplates();
    auto& canvas = CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    announcer = &CreateUIObject("Announcer", &canvas.GetTransform()).AddComponent<Announcer>();
    announcer->TextResource = Templates::Find(content::ANNOUNCER_TEXT_PATH);
    for (int i = 0; i < CHIMES; ++i) {
      auto& chime = GameObject::Create("Chime" + std::to_string(i)).AddComponent<AudioSource>();
      chime.SetClip(Constant(0.5f, 48000, "chime"));
      announcer->Chimes.push_back(&chime);
    }

    auto& managers = GameObject::Create("RoundManager");
    collisions = &managers.AddComponent<CollisionManager>();
    streaks = &GameObject::Create("StreakManager").AddComponent<StreakManager>();
  }

  /// The announcements on screen, oldest first, as "text@intensity".
  std::vector<std::string> Announced() const {
    std::vector<AnnouncerText*> texts;
    announcer->GetGameObject().GetComponentsInChildren(texts);
    std::vector<std::string> lines;
    for (const AnnouncerText* t : texts) {
      char intensity[16];
      std::snprintf(intensity, sizeof intensity, "%g", t->Intensity);
      lines.push_back(t->Text->GetText() + "@" + intensity);
    }
    return lines;
  }
  /// The colour of the newest announcement.
  Color LastAnnouncedColor() const {
    std::vector<AnnouncerText*> texts;
    announcer->GetGameObject().GetComponentsInChildren(texts);
    return texts.empty() ? Color::Clear() : texts.back()->Color;
  }
  /// Which chimes sound, as a string of 0 and 1.
  std::string Chiming() const {
    std::string out;
    for (const Ref<AudioSource>& chime : announcer->Chimes) out += chime->IsPlaying() ? '1' : '0';
    return out;
  }
  void StopChimes() {
    for (const Ref<AudioSource>& chime : announcer->Chimes) chime->Stop();
  }

  /// A creep of the test template from the pool, placed with its feet at `feet` and facing
  /// `facing`, its attack box on (as once it has fully come out of its portal).
  Enemy& SpawnCreep(Vector2 feet, FacingDirection facing = FacingDirection::Left, EnemyType kind = EnemyType::Pea) {
    GameObject* object = HyperPool::Instance()->Get(Templates::Find(content::PEA_TEMPLATE));
    auto* enemy = object->GetComponent<Enemy>();
    enemy->EnemyType = kind;
    const float halfHeight = 0.5f * object->GetComponent<BoxCollider2D>()->Size().y;
    object->GetTransform().SetPosition({feet.x, feet.y + halfHeight + 0.01f, 0});
    object->GetComponent<Character>()->Face(facing);
    object->SetActive(true);
    enemy->AttackCollider->SetEnabled(true);
    return *enemy;
  }

  /// Puts the goat with its feet at `feet`, moving at `velocity`.
  void PlaceGoat(Vector2 feet, Vector2 velocity = {0, 0}) {
    const float halfHeight = 0.5f * goat->WallCollider->Size().y;
    controller->Teleport({feet.x, feet.y + halfHeight, 0});
    controller->SetForce(velocity);
  }

  /// Runs until the goat's start delay is over.
  void Settle() { world.Play(0.2, 1.0 / 60); }

  GameObject* goatObject = nullptr;
  Player* goat = nullptr;
  Character* body = nullptr;
  CharacterController* controller = nullptr;
  Health* health = nullptr;
  TrackingCamera* camera = nullptr;
  Knockable* stompKnocker = nullptr;
  Knockable* jumpKnocker = nullptr;
  Knockable* wallKnocker = nullptr;
  Announcer* announcer = nullptr;
  CollisionManager* collisions = nullptr;
  StreakManager* streaks = nullptr;
};

}  // namespace hopscape::testing
