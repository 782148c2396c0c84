#pragma once
// Text templates: "{name}" placeholders filled from a flat list of name, value pairs. Dynamic
// texts and the display-name service share these rules.

#include <span>
#include <string>
#include <string_view>

namespace hopscape {

/// `text` with, for each pair (name, value) of `tokens` in order, every "{name}" replaced by the
/// value. An odd count leaves the last name unused (with a warning naming it); no tokens leave the
/// text unchanged.
std::string FillTemplate(std::string_view text, std::span<const std::string_view> tokens);
std::string FillTemplate(std::string_view text, std::span<const std::string> tokens);

}  // namespace hopscape
