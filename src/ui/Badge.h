#pragma once
// Badge: the small counter bubble on a button.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Text;

class Badge final : public Component {
 public:
  Ref<hopscape::Text> Text;

  /// 0 hides the badge; any other count shows it with the number.
  void SetCount(int count);
  bool Visible() const;
};

}  // namespace hopscape
