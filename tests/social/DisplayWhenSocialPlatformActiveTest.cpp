/*
 * Checks that DisplayWhenSocialPlatformActive leaves its object active when the Show flag agrees
 * with whether Platform is the current adapter's type. Both fields are set before the object's
 * first frame, and the active flag is read after that one step.
 */
#include "social/DisplayWhenSocialPlatformActive.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "social/CustomSocialPlatform.h"
#include "social/PlayGamesSocialPlatform.h"
#include "social/SocialStage.h"

namespace hopscape {
namespace {

using DisplayWhenSocialPlatformActiveTest = testing::SocialStage;

TEST_F(DisplayWhenSocialPlatformActiveTest, ShowsByTheAdaptersPlatform) {
  struct Case {
    int platform;
    bool show;
    bool shown;
  };
  // The desktop's adapter is the custom one.
  const Case cases[] = {{CustomSocialPlatform::PLATFORM_TYPE, true, true},
                        {CustomSocialPlatform::PLATFORM_TYPE, false, false},
                        {PlayGamesSocialPlatform::PLATFORM_TYPE, true, false},
                        {PlayGamesSocialPlatform::PLATFORM_TYPE, false, true}};
  // A Play Games row with Show false expects a visible panel: the platform doesn't match, and
  // hiding was asked for only on a match.
  for (const Case& c : cases) {
    GameObject& object = GameObject::Create("Panel");
    auto& display = object.AddComponent<DisplayWhenSocialPlatformActive>();
    display.Platform = c.platform;
    display.Show = c.show;
    world.Step();
    EXPECT_EQ(object.ActiveSelf(), c.shown) << c.platform << " " << c.show;
  }
}

}  // namespace
}  // namespace hopscape
