#include "ui/PlayerNames.h"

#include <algorithm>

namespace hopscape {

namespace {
// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

bool PlayerNames::IsBlank(std::string_view name) {
  return name.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

std::string PlayerNames::ForDisplay(std::string_view name, std::string_view standIn, std::size_t maxShown) {
  if (IsBlank(name)) return std::string(standIn);
  // Byte offsets where each code point starts, up to one past the limit.
  std::size_t points = 0, at = 0, cut = std::string_view::npos;
  while (at < name.size()) {
    if (points + 1 == maxShown) cut = at;
    at += std::min(SequenceLength(static_cast<unsigned char>(name[at])), name.size() - at);
    ++points;
    if (points > maxShown) break;
  }
  if (points <= maxShown || maxShown == 0) return std::string(maxShown == 0 ? std::string_view() : name);
  std::string shown(name.substr(0, cut));
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown + "\u2026";
}

}  // namespace hopscape
