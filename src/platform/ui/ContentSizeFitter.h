#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks for (the text, image or
// layout group on the same object), per axis. Panels that grow with their text use it.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace hopscape {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
 public:
  enum class FitMode : std::uint8_t {
    Unconstrained,  ///< the axis is left alone
    MinSize,        ///< the content's minimum size
    PreferredSize,  ///< the content's preferred size
  };

  /// How the width, and below the height, follow the content.
  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(RectAxis axis, FitMode mode);
  void MarkDirty();

  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace hopscape
