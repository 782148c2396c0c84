#pragma once
// LayoutElement: sizes set by hand for an element of a layout group, overriding what its text,
// image or group would ask for (it outranks them: priority 1). A negative size is unset.

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace hopscape {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  /// Reference pixels; negative leaves the size to the element's other components.
  float MinWidth() const override { return _minWidth; }
  void SetMinWidth(float v) { Change(_minWidth, v); }
  float MinHeight() const override { return _minHeight; }
  void SetMinHeight(float v) { Change(_minHeight, v); }
  float PreferredWidth() const override { return _preferredWidth; }
  void SetPreferredWidth(float v) { Change(_preferredWidth, v); }
  float PreferredHeight() const override { return _preferredHeight; }
  void SetPreferredHeight(float v) { Change(_preferredHeight, v); }
  /// Relative share of the spare room; negative leaves it to the element's other components.
  float FlexibleWidth() const override { return _flexibleWidth; }
  void SetFlexibleWidth(float v) { Change(_flexibleWidth, v); }
  float FlexibleHeight() const override { return _flexibleHeight; }
  void SetFlexibleHeight(float v) { Change(_flexibleHeight, v); }
  int LayoutPriority() const override { return _priority; }
  void SetLayoutPriority(int priority);
  /// True takes the element out of its group's layout (the group neither counts nor moves it).
  bool IgnoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Change(float& field, float value);
  void MarkDirty();

  float _minWidth = -1, _minHeight = -1;
  float _preferredWidth = -1, _preferredHeight = -1;
  float _flexibleWidth = -1, _flexibleHeight = -1;
  int _priority = 1;
  bool _ignoreLayout = false;
};

}  // namespace hopscape
