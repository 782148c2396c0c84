#pragma once
// VerticalLayoutGroup: children in a column, top to bottom (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace hopscape {

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace hopscape
