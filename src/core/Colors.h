#pragma once
// The game's named text colours and the rich-text markup that applies one.

#include <string>
#include <string_view>

namespace hopscape {

class Colors {
 public:
  /// "#" and six lowercase hexadecimal digits: red, green, blue.
  static constexpr std::string_view Red = "#ff8577";
  static constexpr std::string_view Orange = "#ffa777";
  static constexpr std::string_view Yellow = "#ffeb77";
  static constexpr std::string_view Green = "#a0ff77";
  static constexpr std::string_view Blue = "#77c9ff";
  static constexpr std::string_view Pink = "#ff77a0";

  /// `inside` wrapped in rich-text colour markup: <color="color">inside</color>.
  static std::string Html(std::string_view color, std::string_view inside) {
    std::string out;
    out.reserve(color.size() + inside.size() + 18);
    out.append("<color=\"").append(color).append("\">").append(inside).append("</color>");
    return out;
  }
};

}  // namespace hopscape
