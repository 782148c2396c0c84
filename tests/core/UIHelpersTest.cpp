/*
 * Checks that ShowPanel activates one panel and deactivates the rest, and that ShowMultiple gives
 * every listed panel the same state.
 */
#include "core/UIHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

using UIHelpersTest = testing::WorldTest;

TEST_F(UIHelpersTest, ShowPanelLeavesExactlyThatPanelActive) {
  std::vector<GameObject*> panels = {&GameObject::Create("a"), &GameObject::Create("b"), &GameObject::Create("c")};
  // Starts inactive, so ShowPanel has to turn it on, not just turn the others off.
  panels[0]->SetActive(false);
  UIHelpers::ShowPanel(panels[0], panels);
  EXPECT_TRUE(panels[0]->ActiveSelf());
  EXPECT_FALSE(panels[1]->ActiveSelf());
  EXPECT_FALSE(panels[2]->ActiveSelf());
  UIHelpers::ShowMultiple(true, panels);
  for (auto* p : panels) EXPECT_TRUE(p->ActiveSelf());
  UIHelpers::ShowMultiple(false, {});
}

}  // namespace
}  // namespace hopscape
