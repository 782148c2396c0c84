#pragma once
// I18n: display names of things the game names by key (item classes). A text is stored under
// namespace + "_" + name (just the name without a namespace), with "_Plural" appended for the
// plural. Asking for a name nobody taught gives the name itself, so a missing entry shows
// something readable rather than nothing.

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/Svc.h"

namespace hopscape {

class I18n final : public Svc {
 public:
  /// Learns the item-class names (namespace "ItemClass"). Built by Svc::Get<I18n>().
  I18n();

  /// namespace + "_" + name (the name alone when `ns` is empty), + "_Plural" when `plural`.
  static std::string Key(std::string_view ns, std::string_view name, bool plural = false);

  /// Stores `text` as the display name of (`ns`, `name`, `plural`), replacing an earlier one.
  void Learn(std::string_view ns, std::string_view name, bool plural, std::string text);
  /// The stored display name, or `name` itself when none was learned.
  std::string Translate(std::string_view ns, std::string_view name, bool plural = false) const;

  /// `input` with "{name}" placeholders filled from name, value pairs (see FillTemplate).
  static std::string Replace(std::string_view input, std::span<const std::string_view> replacements);
  static std::string Replace(std::string_view input, std::initializer_list<std::string_view> replacements) {
    return Replace(input, std::span<const std::string_view>(replacements.begin(), replacements.size()));
  }

 private:
  std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace hopscape
