#pragma once
// IShareSheet: the platform's share sheet, the screen capture it shares, and the system's opener
// of addresses (web pages, mail links, folders). The front end installs the desktop's; without
// one, a share is refused with a warning and nothing opens.
#include <filesystem>
#include <memory>
#include <string_view>

namespace hopscape {

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  /// Writes what the screen shows now (RGB, 8 bits a channel, no alpha) as a PNG at `file`,
  /// replacing it; false, with the reason logged, when it cannot.
  virtual bool CaptureScreen(const std::filesystem::path& file) = 0;
  /// Offers `file` with `subject` and `text`; returns without waiting for the sheet to close.
  virtual void Share(const std::filesystem::path& file, std::string_view subject, std::string_view text) = 0;
  /// Opens `url` with the system's opener; false when nothing could open it.
  virtual bool OpenUrl(std::string_view url) = 0;
};

/// The process-wide access point. Main thread only.
class ShareSheet {
 public:
  /// The installed sheet; null when none is.
  static IShareSheet* Current();
  /// Makes `sheet` the process-wide one and returns the previous one.
  static std::unique_ptr<IShareSheet> Install(std::unique_ptr<IShareSheet> sheet);
};

}  // namespace hopscape
