/*
 * Checks that a parallax layer moves by a fixed share of the camera's movement, measured from
 * where both stood at the first step.
 */
#include "platform/render/ParallaxLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

TEST(ParallaxLayerTest, FollowsItsShareOfTheCameraFromWhereBothStarted) {
  testing::TestWorld world;
  auto& cameraObject = GameObject::Create("Camera");
  cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
  cameraObject.AddComponent<Camera>();
  cameraObject.GetTransform().SetPosition({2, 1, -10});
  auto& far = GameObject::Create("Moon");
  far.GetTransform().SetPosition({5, 6, 0});
  far.AddComponent<ParallaxLayer>().Follow = 0.75f;
  // The camera must move only after this step, which fixes both starting points. It then moves by
  // (4, -2), of which the layer follows three quarters: (3, -1.5).
  world.Step();
  cameraObject.GetTransform().SetPosition({6, -1, -10});
  world.Step();
  const Vector3 at = far.GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 5 + 4 * 0.75f);
  EXPECT_FLOAT_EQ(at.y, 6 - 2 * 0.75f);
  EXPECT_FLOAT_EQ(at.z, 0);
}

}  // namespace
}  // namespace hopscape
