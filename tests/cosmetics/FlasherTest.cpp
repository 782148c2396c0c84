/*
 * Checks the dissolve and flash effects by stepping the world and reading material properties.
 * FlashIn runs over time: it dissolves the sprite in, flashes for the last 0.1 s and then calls
 * back. FlashOut hides its renderers and calls back before it returns. Both must write to a
 * renderer's own material, so the fixture gives its renderers one shared material on which a stray
 * write would show.
 */
#include "cosmetics/Flasher.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class MaterialFlashTest : public testing::WorldTest {
 protected:
  SpriteRenderer& MakeRenderer(const char* name) {
    auto& renderer = GameObject::Create(name).AddComponent<SpriteRenderer>();
    renderer.SetSharedMaterial(&shared);
    return renderer;
  }
  /// Steps until `done` or `limit` seconds; returns the seconds stepped.
  double StepUntil(const bool& done, double limit) {
    // Counts whole steps of 1/60 s, so the result can run past the moment the callback came. It
    // also ends at the limit, so callers must check the flag themselves.
    double elapsed = 0;
    while (!done && elapsed < limit) {
      world.Step(1.0 / 60);
      elapsed += 1.0 / 60;
    }
    return elapsed;
  }
  Material& shared = Material::Create("Creep");
};

struct FlashCase {
  float Duration;
  double ExpectedSeconds;
};

class MaterialFlashInTiming : public MaterialFlashTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(MaterialFlashInTiming, CallbackComesAfterDissolveAndFlash) {
  SpriteRenderer& renderer = MakeRenderer("Creep");
  bool done = false;
  Flasher::FlashIn(renderer, GetParam().Duration, [&done] { done = true; });
  Material& own = renderer.GetMaterial();
  // The starting values are in place as soon as FlashIn returns, before any step, so the sprite
  // does not show fully for a frame.
  EXPECT_EQ(own.GetFloat(Flasher::MAT_DISSOLVE_AMOUNT), 0);
  EXPECT_EQ(own.GetColor(Flasher::MAT_OUTLINE_COLOR), Flasher::CLEAR);
  EXPECT_FALSE(done);

  const double elapsed = StepUntil(done, 2);
  ASSERT_TRUE(done);
  // The small allowance covers rounding in the summed steps. The upper bound leaves two and a half
  // frames for the dissolve and the flash to finish on frame boundaries.
  EXPECT_GE(elapsed, GetParam().ExpectedSeconds - 1e-6);
  EXPECT_LE(elapsed, GetParam().ExpectedSeconds + 2.5 / 60);
  EXPECT_EQ(own.GetFloat(Flasher::MAT_DISSOLVE_AMOUNT), 1);
  EXPECT_EQ(own.GetFloat(Flasher::MAT_SATURATION), 1);
  EXPECT_EQ(own.GetColor(Flasher::MAT_TINT), Flasher::UNTINTED);
  // The shared material never sees the flash.
  EXPECT_FALSE(shared.HasProperty(Flasher::MAT_DISSOLVE_AMOUNT));
}

// A duration shorter than the flash dissolves at once and still flashes for the full 0.1 s.
INSTANTIATE_TEST_SUITE_P(MaterialFlash, MaterialFlashInTiming,
                         ::testing::Values(FlashCase{0.05f, 0.1}, FlashCase{0.0f, 0.1}, FlashCase{0.5f, 0.5},
                                           FlashCase{1.0f, 1.0}));

TEST_F(MaterialFlashTest, FlashStartsFromTheFlashTintOnceDissolved) {
  SpriteRenderer& renderer = MakeRenderer("Creep");
  Flasher::FlashIn(renderer, 0.4f);
  Material& own = renderer.GetMaterial();
  // Of the 0.4 s, the flash takes 0.1 and the dissolve 0.3, so after 0.2 s the amount is 0.2 /
  // 0.3, about 0.667.
  world.Step(0.2);
  EXPECT_NEAR(own.GetFloat(Flasher::MAT_DISSOLVE_AMOUNT), 2.0f / 3.0f, 0.01f);
  EXPECT_EQ(own.GetFloat(Flasher::MAT_SATURATION), 0);
  // This step completes the 0.3 s dissolve; the next lands 0.02 s later, inside the flash.
  world.Step(0.1);
  world.Step(0.02);
  EXPECT_EQ(own.GetFloat(Flasher::MAT_SATURATION), 1);
  const Color tint = own.GetColor(Flasher::MAT_TINT);
  EXPECT_GT(tint.r, 0.0f);
  EXPECT_LE(tint.r, 0.5f);
  world.Step(0.2);
  EXPECT_EQ(own.GetColor(Flasher::MAT_OUTLINE_COLOR), Flasher::FINAL_OUTLINE_COLOR);
}

TEST_F(MaterialFlashTest, DestroyedDuringDissolveNeverFlashesNorCallsBack) {
  SpriteRenderer& renderer = MakeRenderer("Creep");
  bool done = false;
  Flasher::FlashIn(renderer, 0.5f, [&done] { done = true; });
  world.Step(0.2);
  // Destroyed 0.2 s into a 0.4 s dissolve. The wait that follows lasts a full second, well past
  // the time the callback was due.
  Object::DestroyImmediate(&renderer.GetGameObject());
  StepUntil(done, 1);
  EXPECT_FALSE(done);
}

TEST_F(MaterialFlashTest, FlashOutHidesEveryRendererAndCallsBackBeforeReturning) {
  std::vector<SpriteRenderer*> renderers{&MakeRenderer("A"), &MakeRenderer("B")};
  // Gives both renderers visible values first, so the hidden state has to come from FlashOut.
  // Going through GetMaterial keeps these writes off the shared material.
  for (SpriteRenderer* r : renderers) {
    r->GetMaterial().SetFloat(Flasher::MAT_DISSOLVE_AMOUNT, 1);
    r->GetMaterial().SetFloat(Flasher::MAT_SATURATION, 1);
    r->GetMaterial().SetColor(Flasher::MAT_TINT, Flasher::FLASH_TINT);
  }
  // Stays at -1 if the callback never runs; otherwise it counts the renderers already hidden at
  // that moment. The world is never stepped, so the 3 s duration cannot delay the call.
  int hiddenWhenCalled = -1;
  Flasher::FlashOut(renderers, 3.0f, [&] {
    hiddenWhenCalled = 0;
    for (SpriteRenderer* r : renderers) {
      const Material& m = r->GetMaterial();
      if (m.GetFloat(Flasher::MAT_DISSOLVE_AMOUNT) == 0 && m.GetFloat(Flasher::MAT_SATURATION) == 0 &&
          m.GetColor(Flasher::MAT_TINT) == Flasher::UNTINTED && m.GetColor(Flasher::MAT_OUTLINE_COLOR) == Flasher::CLEAR)
        ++hiddenWhenCalled;
    }
  });
  EXPECT_EQ(hiddenWhenCalled, 2);
  EXPECT_FALSE(shared.HasProperty(Flasher::MAT_DISSOLVE_AMOUNT));
}

}  // namespace
}  // namespace hopscape
