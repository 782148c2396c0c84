#pragma once
// UrlOpener: opens an address in the platform's browser. The front end installs the way its
// platform does it; without one (headless runs) an address is logged as not opened. Tests install
// a recorder.

#include <functional>
#include <string>

namespace hopscape {

class UrlOpener {
 public:
  /// Opens `url`; true when the platform took it.
  using Opener = std::function<bool(const std::string& url)>;

  /// Makes `opener` the way addresses are opened (an empty one removes it); returns the old one.
  static Opener Install(Opener opener);
  /// Opens `url` with the installed opener; false, with a warning, when there is none or it
  /// refused the address.
  static bool Open(const std::string& url);
};

}  // namespace hopscape
