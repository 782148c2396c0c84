/*
 * Keeps the index of the chosen button and recolours the group whenever it changes; Start wires
 * each button's click to Select.
 */
#include "ui/OptionGroup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hopscape {

Button* OptionGroup::CurrentChoice() const { return _current < Options.size() ? Options[_current].Get() : nullptr; }

void OptionGroup::Select(const Button& option) {
  for (std::size_t i = 0; i < Options.size(); ++i)
    if (Options[i].Get() == &option) {
      _current = i;
      Paint();
      return;
    }
}

void OptionGroup::Start() {
  // The listener holds Refs rather than raw pointers, so a click after the group or button is gone
  // does nothing.
  for (auto& option : Options)
    if (Button* button = option.Get())
      button->OnClick().AddListener([group = Ref<OptionGroup>(this), target = Ref<Button>(button)] {
        if (OptionGroup* g = group.Get(); g && target.Get()) g->Select(*target.Get());
      });
  Paint();
}

void OptionGroup::Paint() {
  for (std::size_t i = 0; i < Options.size(); ++i)
    if (Button* button = Options[i].Get(); button && button->TargetGraphic())
      button->TargetGraphic()->SetColor(i == _current ? Chosen : NotChosen);
}

}  // namespace hopscape
