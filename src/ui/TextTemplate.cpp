/*
 * Fills "{name}" placeholders from a flat list of name, value, name, value, with one shared
 * template serving both string types.
 */
#include "ui/TextTemplate.h"

#include "platform/engine/Log.h"

namespace hopscape {

namespace {

void ReplaceAll(std::string& text, std::string_view name, std::string_view value) {
  const std::string placeholder = "{" + std::string(name) + "}";
  // Scanning goes on after the value put in, so a value holding its own placeholder cannot loop.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

template <class S>
std::string Fill(std::string_view text, std::span<const S> tokens) {
  std::string filled(text);
  // Integer division drops an unpaired last token: three tokens make one pair, and the third is
  // only reported.
  const std::size_t pairs = tokens.size() / 2;
  // Pairs are applied in order to the same string, so a value can bring in a placeholder for a
  // later pair: "{a}" with a = "{b}" and then b = "x" ends as "x".
  for (std::size_t i = 0; i < pairs; ++i) ReplaceAll(filled, tokens[2 * i], tokens[2 * i + 1]);
  if (tokens.size() % 2 != 0)
    Log::Warning("FillTemplate: the token \"" + std::string(tokens.back()) + "\" has no value and was left out");
  return filled;
}

}  // namespace

std::string FillTemplate(std::string_view text, std::span<const std::string_view> tokens) { return Fill(text, tokens); }
std::string FillTemplate(std::string_view text, std::span<const std::string> tokens) { return Fill(text, tokens); }

}  // namespace hopscape
