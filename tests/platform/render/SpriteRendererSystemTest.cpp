/*
 * Checks which renderers the system lists for drawing and in what order. Renderers are made with a
 * band, an order and a depth, and the system's list is then compared by object name. Creation
 * order matters too, since it settles ties, so the sequence of Make calls is part of each expected
 * result.
 */
#include "platform/render/SpriteRendererSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class SpriteRendererSystemTest : public testing::WorldTest {
 protected:
  SpriteRenderer& Make(const std::string& name, const std::string& layer, int order, float z = 0) {
    auto& object = GameObject::Create(name);
    object.GetTransform().SetPosition({0, 0, z});
    auto& renderer = object.AddComponent<SpriteRenderer>(sprite);
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
    return renderer;
  }
  std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    for (SpriteRenderer* r : SpriteRendererSystem::Current().DrawOrder()) names.push_back(r->Name());
    return names;
  }
  // An empty sprite is enough: the tests look at order, not pixels, and a renderer counts as
  // having a sprite when this pointer is not null.
  SpriteHandle sprite = std::make_shared<Sprite>();
};

TEST_F(SpriteRendererSystemTest, DrawOrderIsBandThenOrderThenDepthThenCreation) {
  Make("hud", "UI", -5);
  Make("goat", "Default", 2);
  Make("far hill", "Background", 0, 10);
  Make("near hill", "Background", 0, 1);
  Make("sky", "Background", -1, 0);
  Make("creep", "Default", 2);  // ties with the goat: made later, drawn later
  Make("fog", "Foreground", -100);
  // Bands come first, so the fog at -100 still follows the goat at 2. Within Background the sky's
  // -1 beats both hills at 0, and the hill at z 10 is drawn before the one at z 1, far to near.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sky", "far hill", "near hill", "goat", "creep", "fog", "hud"}));
}

TEST_F(SpriteRendererSystemTest, OnlyActiveEnabledRenderersWithASpriteAreDrawn) {
  Make("shown", "Default", 0);
  Make("disabled", "Default", 0).SetEnabled(false);
  Make("inactive", "Default", 0).GetGameObject().SetActive(false);
  Make("empty", "Default", 0).SetSprite(nullptr);
  SpriteRenderer& destroyed = Make("destroyed", "Default", 0);
  SpriteRenderer& back = Make("back", "Default", 1);
  back.SetEnabled(false);
  back.SetEnabled(true);
  // The system must have dropped this renderer before the list is read, as Drawn calls Name
  // through the listed pointers.
  Object::DestroyImmediate(&destroyed.GetGameObject());
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown", "back"}));
}

TEST_F(SpriteRendererSystemTest, TheBandsCanBeSetAndAnUnknownBandDrawsAsDefaultWithOneWarning) {
  auto& system = SpriteRendererSystem::Current();
  system.SetLayers(SortingLayers({"Background", "Default", "Debris", "UI"}));
  Make("hat", "Debris", -10);
  Make("goat", "Default", 0);
  // The unknown band counts as Default, where order 1 puts it after the goat at 0 but still before
  // the hat, whose -10 applies inside the later Debris band.
  Make("typo", "Debirs", 1);
  Make("sky", "Background", 0);
  testing::LogCapture log;
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sky", "goat", "typo", "hat"}));
  // A second pass over the same unknown name must add no warning.
  Drawn();
  const auto warnings = log.AtLeast(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Debirs"), std::string::npos);
}

}  // namespace
}  // namespace hopscape
