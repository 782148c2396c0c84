#pragma once
// Camera: an orthographic view of the stage. It looks along +z from its object's position (its
// rotation turns the view; its scale is ignored), shows OrthographicSize world units above and
// below its centre, and draws into its viewport: a part of the screen given in fractions of it.
//
// Points: world (world units), viewport (0..1 across the camera's view, from its bottom-left)
// and screen (pixels from the screen's bottom-left, Screen). The z of a viewport or screen point
// is the distance in front of the camera, world units.

#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/Rect.h"

namespace hopscape {

class Camera final : public Component {
 public:
  /// The tag that makes a camera the main one.
  static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

  Camera() = default;
  /// A camera showing `orthographicSize` world units above and below its centre.
  explicit Camera(float orthographicSize);

  /// The first active and enabled camera tagged "MainCamera" (in the order they were enabled),
  /// or null.
  static Camera* Main();
  /// Every active and enabled camera, in the order they were enabled.
  static std::vector<Camera*> AllCameras();

  /// Half the view's height, world units (default 5).
  float OrthographicSize() const { return _orthographicSize; }
  /// Sets it; a value not above 0 is refused with a warning.
  void SetOrthographicSize(float halfHeight);
  /// View width / height: as set, else the viewport's pixel width / height.
  float Aspect() const;
  /// Fixes the aspect (above 0; else refused with a warning) until ResetAspect.
  void SetAspect(float aspect);
  /// Back to following the viewport.
  void ResetAspect() { _aspect = 0; }
  /// World height of the view: twice the orthographic size.
  float ViewHeight() const { return 2 * _orthographicSize; }
  /// World width of the view: height x aspect.
  float ViewWidth() const { return ViewHeight() * Aspect(); }

  /// The part of the screen drawn into, fractions of the screen from its bottom-left (default
  /// the whole screen).
  Rect ViewportRect() const { return _viewport; }
  void SetViewportRect(const Rect& rect) { _viewport = rect; }
  /// The viewport in screen pixels.
  Rect PixelRect() const;

  /// Fills the viewport before anything is drawn.
  hopscape::Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(const hopscape::Color& color) { _background = color; }
  /// Cameras draw in rising depth; a later one draws over an earlier one.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }

  /// World point to viewport fractions (z: distance in front).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// Viewport fractions (z: distance in front) to a world point.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// World point to screen pixels (z: distance in front).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// Screen pixels (z: distance in front) to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _orthographicSize = 5;
  float _aspect = 0;  // 0: follow the viewport
  Rect _viewport{0, 0, 1, 1};
  hopscape::Color _background{0.02f, 0.03f, 0.08f, 1};
  float _depth = 0;
};

}  // namespace hopscape
