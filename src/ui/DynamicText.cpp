#include "ui/DynamicText.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/TextTemplate.h"

namespace hopscape {

void DynamicText::Awake() {
  if (!GetComponent<Text>()) Log::Warning("DynamicText " + Name() + ": no Text on its object");
  // A text hidden until it is first rendered (an error code) may be rendered before it wakes;
  // the defaults must not overwrite that.
  if (!_rendered) Render(std::span<const std::string>(DefaultTokens));
}

void DynamicText::Render(std::span<const std::string_view> tokens) { Show(FillTemplate(Template(), tokens)); }

void DynamicText::Render(std::span<const std::string> tokens) { Show(FillTemplate(Template(), tokens)); }

const std::string& DynamicText::Template() {
  if (!_adopted && TemplateText.empty())
    if (auto* text = GetComponent<Text>()) TemplateText = text->GetText();
  _adopted = true;
  return TemplateText;
}

void DynamicText::Show(std::string text) {
  _rendered = true;
  if (auto* target = GetComponent<Text>()) target->SetText(std::move(text));
}

}  // namespace hopscape
