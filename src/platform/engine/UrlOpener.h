#pragma once
// UrlOpener: hands an address (a web page, a "mailto:" link, a folder as "file://") to the
// system, which opens it in the browser, the mail program or the file manager. The window's front
// end installs the system's opener while it is open; without a window the address is logged and
// nothing opens.

#include <memory>
#include <string_view>

namespace hopscape {

/// Opens addresses. Main thread only; never blocks for the program it starts.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// Asks the system to open `url`; false when it could not (the reason is logged).
  virtual bool Open(std::string_view url) = 0;
};

/// The opener of a process without a window: logs the address and opens nothing.
class LoggingUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
};

/// The process-wide access point. Main thread only.
class UrlOpener {
 public:
  /// The installed opener; a LoggingUrlOpener until another is installed.
  static IUrlOpener& Current();
  /// Makes `opener` the current one and returns the previous one (null when there was none yet).
  /// Installing null drops back to a new LoggingUrlOpener.
  static std::unique_ptr<IUrlOpener> Install(std::unique_ptr<IUrlOpener> opener);
  static bool Open(std::string_view url) { return Current().Open(url); }
};

}  // namespace hopscape
