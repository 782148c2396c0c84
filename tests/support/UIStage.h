#pragma once
// A fixture for UI tests: a fresh world whose screen is the 1920 x 1080 reference, so canvas
// units are screen pixels, and a root canvas to build under.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace hopscape::testing {

class UIStage : public WorldTest {
 protected:
  UIStage() {
    Screen::SetSize(1920, 1080);
    canvas = &CreateUIObject("Canvas").AddComponent<Canvas>();
  }

  RectTransform& CanvasRect() const { return *RectTransform::Of(canvas->GetGameObject()); }

  /// A new element of `size` under `parent` (the canvas when null), pivot and anchors at the
  /// lower-left corner, its corner at `corner` of the parent.
  static RectTransform& Element(const std::string& name, RectTransform& parent, Vector2 corner = {},
                                Vector2 size = {100, 100}) {
    auto& rect = *RectTransform::Of(CreateUIObject(name, &parent));
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(corner);
    return rect;
  }
  RectTransform& Element(const std::string& name, Vector2 corner = {}, Vector2 size = {100, 100}) const {
    return Element(name, CanvasRect(), corner, size);
  }

  Canvas* canvas = nullptr;
};

/// Rectangles compare within a hundredth of a pixel.
inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << " x "
                                       << actual.height << ") expected (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << " x " << expected.height << ")";
}

}  // namespace hopscape::testing
