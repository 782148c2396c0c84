/*
 * Checks how a camera converts between world, viewport and screen coordinates and how the main
 * camera is picked. The fixture sets up one camera, and the tests change its viewport, aspect,
 * roll or enabled state and read the results back. The expected numbers derive from that setup, so
 * a new screen size, position or camera size shifts them.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

namespace hopscape {
namespace {

class CameraTest : public testing::WorldTest {
 protected:
  // The base fixture is built first, so its world exists before this body runs. The size 4.5 is
  // half the view's height: 9 units tall and, at 16:9, 16 wide, covering x 2 to 18 and y -2.5 to
  // 6.5 around (10, 2).
  CameraTest() {
    Screen::SetSize(1600, 900);
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({10, 2, -10});
    camera = &object.AddComponent<Camera>(4.5f);
  }
  static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, TheViewFollowsTheScreensShapeUnlessTheAspectIsFixed) {
  EXPECT_FLOAT_EQ(camera->Aspect(), 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(camera->ViewHeight(), 9);
  EXPECT_FLOAT_EQ(camera->ViewWidth(), 16);
  camera->SetViewportRect({0, 0, 0.5f, 1});
  EXPECT_FLOAT_EQ(camera->Aspect(), 8.0f / 9.0f);
  EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 800, 900}));
  // A fixed aspect overrides the viewport's: 9 units high times 2 gives 18. Resetting returns to
  // the half-width viewport still in force, 800 / 900, not to the whole screen.
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->ViewWidth(), 18);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->Aspect(), 8.0f / 9.0f);
  camera->SetOrthographicSize(-1);  // refused
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.5f);
}

TEST_F(CameraTest, WorldToScreenPutsTheCameraInTheMiddleAndTheViewsEdgesOnTheScreens) {
  ExpectNear(camera->WorldToScreenPoint({10, 2, 0}), {800, 450, 10}, "centre, 10 units in front");
  ExpectNear(camera->WorldToScreenPoint({2, -2.5f, 0}), {0, 0, 10}, "bottom-left corner");
  ExpectNear(camera->WorldToScreenPoint({18, 6.5f, 0}), {1600, 900, 10}, "top-right corner");
  // (14 - 2) / 16 = 0.75 across; z stays the distance in front of the camera in world units.
  ExpectNear(camera->WorldToViewportPoint({14, 2, 0}), {0.75f, 0.5f, 10}, "three quarters across");
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  struct Setup {
    const char* Name;
    Rect Viewport;
    float RollDegrees;
  };
  const Setup setups[] = {{"whole screen", {0, 0, 1, 1}, 0},
                          {"right half", {0.5f, 0, 0.5f, 1}, 0},
                          {"rolled by a shake", {0.1f, 0.2f, 0.8f, 0.6f}, 12}};
  const Vector3 points[] = {{0, 0, 0}, {12.5f, -3, 0}, {-40, 17, 5}, {10, 2, 3}};
  for (const Setup& s : setups) {
    camera->SetViewportRect(s.Viewport);
    camera->GetTransform().SetLocalEulerAngles({0, 0, s.RollDegrees});
    for (const Vector3& world : points) {
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, s.Name);
      ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, s.Name);
    }
    // For the right-half viewport, x 123 lies left of its start at 800, so the mapping must carry
    // on past the viewport's edges without clamping.
    const Vector3 screen{123, 456, 10};
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, s.Name);
  }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  GameObject& untagged = GameObject::Create("Overlay");
  untagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_EQ(Camera::AllCameras().size(), 2u);

  GameObject& second = GameObject::Create("Meme Camera");
  second.SetTag("MainCamera");
  Camera& other = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &other);
  second.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The second camera is still inactive, so once this one is destroyed there is no candidate left;
  // the untagged overlay does not step in.
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), camera);
  Object::DestroyImmediate(&camera->GetGameObject());
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace hopscape
