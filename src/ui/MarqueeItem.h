#pragma once
// MarqueeItem: the entry on the marquee's strip: a check icon and the challenge's text.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Image;
class Text;

class MarqueeItem final : public Component {
 public:
  Ref<Image> Icon;
  Ref<hopscape::Text> Text;
};

}  // namespace hopscape
