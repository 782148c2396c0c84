/*
 * Checks how nested canvas groups add up for an element below them: alphas multiply, and one group
 * that forbids interaction or raycasts is enough to forbid it for the leaf.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "support/UIStage.h"

namespace hopscape {
namespace {

class CanvasGroupTest : public testing::UIStage {};

TEST_F(CanvasGroupTest, SettingsCombineDownTheTree) {
  RectTransform& dialog = Element("Dialog");
  RectTransform& panel = Element("Panel", dialog);
  RectTransform& icon = Element("Icon", panel);
  auto& outer = dialog.GetGameObject().AddComponent<CanvasGroup>();
  auto& inner = panel.GetGameObject().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);
  outer.SetInteractable(false);
  outer.SetBlocksRaycasts(false);
  const GameObject& leaf = icon.GetGameObject();

  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.2f);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));

  // Cuts off the outer group entirely, so the leaf gets the inner alpha of 0.4 and both
  // permissions return.
  inner.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.4f);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(leaf));

  inner.SetIgnoreParentGroups(false);
  inner.SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.5f);
  // Out of range, so it is stored as 1.
  outer.SetAlpha(3);
  EXPECT_FLOAT_EQ(outer.Alpha(), 1);

  Image& image = icon.GetGameObject().AddComponent<Image>();
  image.SetColor({1, 1, 1, 0.5f});
  outer.SetAlpha(0.5f);
  // The image's own 0.5 times the outer 0.5; the inner 0.4 is still disabled.
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.25f);
}

}  // namespace
}  // namespace hopscape
