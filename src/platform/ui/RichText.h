#pragma once
// RichText: the markup texts may carry. Two tags are read, and may nest:
//   <color=#rrggbb> <color="#rrggbbaa"> <color=name> ... </color>   the colour of the text
//   <size=64> ... </size>                                         the font size, reference pixels
// Anything else in angle brackets (another tag, a bad value, a closing tag with nothing open)
// is ordinary text and shown as written, so bad markup never loses words. A tag left open
// lasts to the end of the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace hopscape {

/// A stretch of text in one style; unset fields take the text component's own values.
struct TextRun {
  std::string Text;
  std::optional<Color> Tint;
  std::optional<float> Size;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  /// The runs of `markup`, in order; neighbours differ in style, and none is empty.
  static std::vector<TextRun> Parse(std::string_view markup);
  /// The text of `markup` without the tags Parse reads.
  static std::string Strip(std::string_view markup);
  /// The colours known by name ("red", "white", "orange", ...; lower case), else none.
  static std::optional<Color> NamedColor(std::string_view name);
};

}  // namespace hopscape
