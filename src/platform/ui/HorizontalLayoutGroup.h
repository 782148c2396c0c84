#pragma once
// HorizontalLayoutGroup: children in a row, left to right (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace hopscape {

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace hopscape
