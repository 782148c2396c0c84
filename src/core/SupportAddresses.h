#pragma once
// SupportAddresses: where players get help, as settings of the build or the operator (set with
// `--setting SupportEmail=help@example.org` or in the settings store). An address left unset is
// empty, and the buttons that would use it are hidden.

#include <string>
#include <string_view>

namespace hopscape {

class SupportAddresses {
 public:
  SupportAddresses() = delete;

  /// Settings-store keys (strings).
  static constexpr std::string_view EMAIL_KEY = "SupportEmail";
  static constexpr std::string_view FAQ_KEY = "SupportFaqUrl";

  /// The support e-mail address and the FAQ page; empty when unset (or only white space).
  static std::string Email();
  static std::string FaqUrl();
  /// True when the e-mail address or the FAQ page is set: the support dialog has somewhere to
  /// send the player.
  static bool ContactSet();
};

}  // namespace hopscape
