/*
 * Checks that a tracker finds a sprite renderer, remembers its shared material and can put it back
 * in place of the renderer's own copy, also when the renderer is gone or never existed.
 */
#include "cosmetics/MaterialTracker.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class MaterialTrackerTest : public testing::WorldTest {
 protected:
  Material& shared = Material::Create("Hat");
};

TEST_F(MaterialTrackerTest, UseOriginalMaterialDropsTheOwnCopy) {
  auto& root = GameObject::Create("Hat");
  // This child has no renderer, so the tracker has to look past it to find the sprite.
  GameObject::Create("Body", &root.GetTransform());
  auto& renderer = GameObject::Create("Sprite", &root.GetTransform()).AddComponent<SpriteRenderer>();
  renderer.SetSharedMaterial(&shared);
  MaterialTracker tracker(root);
  ASSERT_EQ(tracker.Renderer(), &renderer);

  // GetMaterial makes the renderer's own copy. The reference does not keep it alive, so it can
  // show that the copy was destroyed.
  const Ref<Material> own(&renderer.GetMaterial());
  ASSERT_TRUE(renderer.HasOwnMaterial());
  tracker.UseOriginalMaterial();
  EXPECT_FALSE(own.Alive());
  EXPECT_FALSE(renderer.HasOwnMaterial());
  EXPECT_EQ(&renderer.GetSharedMaterial(), &shared);
}

TEST_F(MaterialTrackerTest, UseOriginalMaterialAfterTheRendererIsGoneDoesNothing) {
  auto& renderer = GameObject::Create("Hat").AddComponent<SpriteRenderer>();
  renderer.SetSharedMaterial(&shared);
  MaterialTracker tracker(renderer);
  renderer.GetMaterial();
  Object::DestroyImmediate(&renderer.GetGameObject());
  tracker.UseOriginalMaterial();
  EXPECT_EQ(tracker.Renderer(), nullptr);
  // The shared material does not die with the renderer that used it.
  EXPECT_TRUE(tracker.OriginalMaterial.Alive());
}

TEST_F(MaterialTrackerTest, AnObjectWithoutRendererTracksNothing) {
  MaterialTracker tracker(GameObject::Create("Empty"));
  EXPECT_EQ(tracker.Renderer(), nullptr);
  tracker.UseOriginalMaterial();
}

}  // namespace
}  // namespace hopscape
