#pragma once
// DynamicText: a text filled from a template with "{name}" placeholders ("v{version} ({build})").
// It writes into the Text on its own object.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace hopscape {

class DynamicText : public Component {
 public:
  /// The template; when left empty, the Text's content before the first rendering becomes it.
  std::string TemplateText;
  /// Name, value pairs rendered when the component wakes, unless it was rendered before (none
  /// shows the template as it is).
  std::vector<std::string> DefaultTokens;

  /// Fills the template with the name, value pairs of `tokens` (see FillTemplate) and shows it.
  void Render(std::span<const std::string_view> tokens);
  void Render(std::span<const std::string> tokens);
  void Render(std::initializer_list<std::string_view> tokens) {
    Render(std::span<const std::string_view>(tokens.begin(), tokens.size()));
  }

 protected:
  void Awake() override;

 private:
  const std::string& Template();
  void Show(std::string text);

  bool _adopted = false;
  bool _rendered = false;
};

}  // namespace hopscape
