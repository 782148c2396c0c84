#pragma once
// OptionGroup: buttons of which exactly one is the current choice, shown by its colour. A click
// on an option makes it the current one; the first option is current until then.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace hopscape {

class Button;

class OptionGroup : public Component {
 public:
  /// The options, in order; set in the layout.
  std::vector<Ref<Button>> Options;
  /// Colours of the chosen option's graphic and of the others.
  Color Chosen{0.29f, 0.56f, 0.96f, 1};
  Color NotChosen{0.27f, 0.29f, 0.40f, 1};

  /// The current option; null when it no longer exists or there are none.
  Button* CurrentChoice() const;
  /// Makes `option` (one of Options) the current one; another button changes nothing.
  void Select(const Button& option);

 protected:
  void Start() override;

 private:
  void Paint();
  std::size_t _current = 0;
};

}  // namespace hopscape
