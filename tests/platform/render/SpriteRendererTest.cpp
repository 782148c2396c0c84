/*
 * Checks which material a sprite renderer draws with, who destroys it, and what rectangle the
 * sprite covers. Renderers begin with a shared material; asking for their own makes a copy that
 * takes its place until a shared one is set again or the copy is destroyed. Tests hold copies
 * through Ref, which can still be asked whether its object is alive after that object is gone. The
 * last test works out flipped, scaled and rotated bounds.
 */
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRendererSystem.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class SpriteRendererTest : public testing::WorldTest {
 protected:
  // The two values differ from the ones the tests later write to a copy, so a write leaking
  // through to the shared material would be noticed.
  SpriteRendererTest() : flash(Material::Create("Flash")) {
    flash.SetFloat("_DissolveAmount", 1);
    flash.SetColor("_Tint", Color::Black());
  }
  SpriteRenderer& MakeRenderer(const char* name = "creep") {
    auto& renderer = GameObject::Create(name).AddComponent<SpriteRenderer>();
    renderer.SetSharedMaterial(&flash);
    return renderer;
  }
  Material& flash;
};

TEST_F(SpriteRendererTest, GetMaterialMakesOneNamedCopyAndLeavesTheSharedOneAlone) {
  SpriteRenderer& a = MakeRenderer();
  SpriteRenderer& b = MakeRenderer();

  Material& own = a.GetMaterial();
  EXPECT_NE(&own, &flash);
  EXPECT_EQ(own.Name(), "Flash (Instance)");
  EXPECT_FLOAT_EQ(own.GetFloat("_DissolveAmount"), 1) << "the copy starts with the shared values";
  EXPECT_EQ(&a.GetMaterial(), &own) << "later calls return the same copy";
  EXPECT_EQ(&a.GetSharedMaterial(), &own) << "the renderer draws with its copy";
  EXPECT_TRUE(a.HasOwnMaterial());

  own.SetFloat("_DissolveAmount", 0);
  own.SetColor("_Tint", Color::White());
  EXPECT_FLOAT_EQ(flash.GetFloat("_DissolveAmount"), 1);
  EXPECT_EQ(flash.GetColor("_Tint"), Color::Black());
  EXPECT_EQ(&b.GetSharedMaterial(), &flash) << "other renderers keep the shared material";
  EXPECT_FALSE(b.HasOwnMaterial());
}

TEST_F(SpriteRendererTest, RestoringTheSharedMaterialAndDestroyingTheCopy) {
  SpriteRenderer& renderer = MakeRenderer();
  // Asking for the material is what creates the copy, so this line also switches the renderer over
  // to it.
  const Ref<Material> copy = &renderer.GetMaterial();

  renderer.SetSharedMaterial(&flash);
  EXPECT_EQ(&renderer.GetSharedMaterial(), &flash);
  EXPECT_FALSE(renderer.HasOwnMaterial());
  EXPECT_TRUE(copy.Alive()) << "letting go of the copy does not destroy it";
  Object::DestroyImmediate(copy.Get());
  EXPECT_FALSE(copy.Alive());

  Material& again = renderer.GetMaterial();
  // Compared as Refs, not as addresses, because a new object can be placed where a destroyed one
  // used to be.
  EXPECT_NE(Ref<Material>(&again), copy);
  EXPECT_EQ(again.Name(), "Flash (Instance)");
}

TEST_F(SpriteRendererTest, DestroyingTheCopyBehindTheRenderersBackFallsBackToTheSharedMaterial) {
  SpriteRenderer& renderer = MakeRenderer();
  // The renderer still refers to the copy when it is destroyed. It has to notice that and return
  // to the shared material it was given before, so that one must be remembered while a copy is in
  // use.
  Object::DestroyImmediate(&renderer.GetMaterial());
  EXPECT_EQ(&renderer.GetSharedMaterial(), &flash);
  EXPECT_FALSE(renderer.HasOwnMaterial());
}

TEST_F(SpriteRendererTest, ARendererDestroyedWithItsCopyDestroysTheCopy) {
  SpriteRenderer& keeps = MakeRenderer("keeps");
  SpriteRenderer& restored = MakeRenderer("restored");
  const Ref<Material> kept = &keeps.GetMaterial();
  const Ref<Material> handedBack = &restored.GetMaterial();
  // Setting a shared material ends the renderer's ownership of its copy, which then outlives the
  // renderer.
  restored.SetSharedMaterial(&flash);

  Object::DestroyImmediate(&keeps.GetGameObject());
  // Destroys just the component, while the line above destroys a whole object; the copy's fate
  // must follow ownership in both cases.
  Object::DestroyImmediate(&restored);
  EXPECT_FALSE(kept.Alive());
  EXPECT_TRUE(handedBack.Alive()) << "a copy the renderer let go of is its holder's to destroy";
  EXPECT_TRUE(Ref<Material>(&flash).Alive());
}

TEST_F(SpriteRendererTest, ARendererThatNeverWokeStillTakesItsCopyWithIt) {
  GameObject& pooled = GameObject::Create("pooled");
  // Switched off before the renderer is added, so the component is never active. Cleaning up the
  // copy therefore cannot depend on the renderer having woken.
  pooled.SetActive(false);
  auto& renderer = pooled.AddComponent<SpriteRenderer>();
  const Ref<Material> copy = &renderer.GetMaterial();
  Object::DestroyImmediate(&pooled);
  world.Frames(2);
  EXPECT_FALSE(copy.Alive());
}

TEST_F(SpriteRendererTest, WithoutAMaterialItDrawsWithTheWorldsWhiteDefault) {
  auto& renderer = GameObject::Create("gem").AddComponent<SpriteRenderer>();
  Material& fallback = renderer.GetSharedMaterial();
  EXPECT_EQ(&fallback, &SpriteRendererSystem::Current().DefaultMaterial());
  EXPECT_EQ(fallback.Name(), "Default Sprite");
  EXPECT_EQ(fallback.GetColor("_Color"), Color::White());
  EXPECT_TRUE(fallback.HasProperty("_Color"));

  Material& own = renderer.GetMaterial();
  EXPECT_EQ(own.Name(), "Default Sprite (Instance)");
  own.SetColor("_Color", Color::Clear());
  EXPECT_EQ(fallback.GetColor("_Color"), Color::White());

  // A restart destroys materials; the default comes back.
  renderer.SetSharedMaterial(nullptr);
  // With its copy let go and no material assigned, the renderer relies on the default alone.
  // Destroying that makes the next request build a new one, and the old reference must not be used
  // from here on.
  Object::DestroyImmediate(&fallback);
  Material& remade = renderer.GetSharedMaterial();
  EXPECT_TRUE(Ref<Material>(&remade).Alive());
  EXPECT_EQ(remade.GetColor("_Color"), Color::White());
}

TEST_F(SpriteRendererTest, FlipsMirrorTheCoveredRectangleAboutThePivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->Width = 200;
  sprite->Height = 100;
  sprite->Pivot = {0.25f, 0};  // a quarter from the left, on the bottom edge
  auto& renderer = GameObject::Create("goat").AddComponent<SpriteRenderer>(sprite);
  // 200 x 100 pixels come out as 2 x 1 units. The pivot sits at 0.25 x 2 = 0.5 from the left, so x
  // runs from -0.5 to 1.5; flipped, it runs from -1.5 to 0.5.
  EXPECT_EQ(renderer.LocalRect(), (Rect{-0.5f, 0, 2, 1}));
  renderer.SetFlipX(true);
  EXPECT_EQ(renderer.LocalRect(), (Rect{-1.5f, 0, 2, 1}));
  renderer.SetFlipY(true);
  EXPECT_EQ(renderer.LocalRect(), (Rect{-1.5f, -1, 2, 1}));

  renderer.SetFlipX(false);
  renderer.SetFlipY(false);
  Transform& t = renderer.GetTransform();
  t.SetPosition({10, 20, 0});
  t.SetLocalScale({2, 2, 1});
  t.SetLocalEulerAngles({0, 0, 90});
  // Doubling gives x -1 to 3 and y 0 to 2. The quarter turn maps (x, y) to (-y, x), giving x -2 to
  // 0 and y -1 to 3, and the position moves that to x 8 to 10 and y 19 to 23.
  const Rect bounds = renderer.WorldBounds();
  // Turned a quarter anticlockwise: x spans the rotated height, y the rotated width.
  EXPECT_NEAR(bounds.x, 8, 1e-4);
  EXPECT_NEAR(bounds.y, 19, 1e-4);
  EXPECT_NEAR(bounds.width, 2, 1e-4);
  EXPECT_NEAR(bounds.height, 4, 1e-4);

  // Without a sprite the bounds are an empty rectangle at the origin, not one at the object's
  // position.
  renderer.SetSprite(nullptr);
  EXPECT_EQ(renderer.WorldBounds(), Rect{});
}

}  // namespace
}  // namespace hopscape
