/*
 * Keeps display names in one map whose string keys come from Key for both storing and looking up,
 * so a text is found only under the namespace, name and plural flag it was learned with. The
 * constructor fills in the item classes, and a later Learn with the same three values overwrites
 * an entry.
 */
#include "ui/I18n.h"

#include <array>

#include "ui/TextTemplate.h"

namespace hopscape {

namespace {
struct ItemClassName {
  std::string_view Name;
  std::string_view Singular;
  std::string_view Plural;
};
constexpr std::array<ItemClassName, 5> ITEM_CLASS_NAMES = {{
    {"PlayerTrail", "Dare Trail", "Dare Trails"},
    {"EnemySkin", "Enemy Outfit", "Enemy Outfits"},
    {"Background", "World", "Worlds"},
    {"GemSkin", "Gem Type", "Gem Types"},
    {"Music", "Tune", "Tunes"},
}};
}  // namespace

I18n::I18n() {
  for (const auto& entry : ITEM_CLASS_NAMES) {
    Learn("ItemClass", entry.Name, false, std::string(entry.Singular));
    Learn("ItemClass", entry.Name, true, std::string(entry.Plural));
  }
}

// For example, ("ItemClass", "GemSkin", true) gives "ItemClass_GemSkin_Plural", which the
// constructor maps to "Gem Types".
std::string I18n::Key(std::string_view ns, std::string_view name, bool plural) {
  std::string key = ns.empty() ? std::string(name) : std::string(ns) + "_" + std::string(name);
  if (plural) key += "_Plural";
  return key;
}

void I18n::Learn(std::string_view ns, std::string_view name, bool plural, std::string text) {
  _texts[Key(ns, name, plural)] = std::move(text);
}

std::string I18n::Translate(std::string_view ns, std::string_view name, bool plural) const {
  const auto it = _texts.find(Key(ns, name, plural));
  // A missing plural falls back to the bare name, not to a learned singular.
  return it == _texts.end() ? std::string(name) : it->second;
}

std::string I18n::Replace(std::string_view input, std::span<const std::string_view> replacements) {
  return FillTemplate(input, replacements);
}

}  // namespace hopscape
