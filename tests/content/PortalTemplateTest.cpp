// The game's own portal as the stage uses it: out of its pool with its sound, and thrown by a
// potato to land and bring out a pea. Portal and pea must fit together so that the pea comes out
// on the floor and beside a wall, not inside them (a character does not collide with what it
// starts in, and would fall or walk out of the stage).

#include <gtest/gtest.h>

#include "content/ActorTemplates.h"
#include "content/MainScene.h"
#include "core/ObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "spawning/EnemySpawner.h"
#include "spawning/PortalSpawner.h"
#include "support/LogCapture.h"
#include "support/RoundStage.h"

namespace hopscape::content {
namespace {

class PortalTemplateTest : public testing::RoundStageTest {
 protected:
  static constexpr double FRAME = 1.0 / 60;

  PortalTemplateTest() {
    SetUpCollisionLayers();
    auto& pools = GameObject::Create("SpawnPools");
    portals = &AddPool(pools, PORTAL_TEMPLATE);
    peas = &AddPool(pools, PEA_TEMPLATE);
  }

  static ObjectPool& AddPool(GameObject& pools, std::string_view path) {
    auto& pool = GameObject::Create(std::string(path) + " Pool", &pools.GetTransform()).AddComponent<ObjectPool>();
    pool.Resource = Templates::Find(path);
    return pool;
  }

  /// A pea portal thrown as a potato throws it, from `from` towards `side` (+1 right, -1 left);
  /// its pea walks the same way.
  EnemySpawner& Throw(Vector2 from, float side) {
    GameObject* object = portals->Get();
    auto* portal = object->GetComponent<EnemySpawner>();
    object->GetTransform().SetPosition({from.x, from.y, 0});
    portal->SpawneePool = peas;
    portal->RandomSpawnDirection = false;
    portal->SpawnDirection = side > 0 ? FacingDirection::Right : FacingDirection::Left;
    object->SetActive(true);
    portal->Launch({side * PortalSpawner::THROW_FORCE_X, PortalSpawner::THROW_FORCE_Y});
    return *portal;
  }

  ObjectPool* portals = nullptr;
  ObjectPool* peas = nullptr;
};

TEST_F(PortalTemplateTest, APortalOutOfItsPoolSoundsAsItOpens) {
  testing::LogCapture log;
  GameObject* object = portals->Get();
  object->GetComponent<EnemySpawner>()->SpawneePool = peas;
  object->SetActive(true);
  world.Step();
  const AudioSource* open = object->GetComponent<EnemySpawner>()->OpenAudio.Get();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->IsPlaying());
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
}

TEST_F(PortalTemplateTest, ThePeaOfALandedPortalStandsOnTheFloorInsideTheWalls) {
  const struct {
    Vector2 From;
    float Side;
  } cases[] = {{{0, 0.7f}, 1}, {{0, 0.7f}, -1}, {{WALL_X - 1.5f, 0.7f}, 1}, {{1.5f - WALL_X, 0.7f}, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "thrown from x " << c.From.x << " towards " << c.Side);
    EnemySpawner& portal = Throw(c.From, c.Side);
    world.Play(1.0, FRAME);  // grown in, thrown, landed; the pea is still coming out
    const Ref<GameObject> pea = portal.Spawnee();
    ASSERT_TRUE(pea.Alive());
    world.Play(3.0, FRAME);  // out and walking
    const auto* controller = pea->GetComponent<CharacterController>();
    ASSERT_TRUE(controller->Enabled());
    EXPECT_TRUE(controller->State().IsGrounded);
    const Bounds2D box = pea->GetComponent<BoxCollider2D>()->Bounds();
    EXPECT_NEAR(box.Min.y, 0, 0.01f) << "feet on the floor's top";
    EXPECT_GE(box.Min.x, -WALL_X);
    EXPECT_LE(box.Max.x, WALL_X);
    peas->GiveBack(*pea);
  }
}

}  // namespace
}  // namespace hopscape::content
