#pragma once
// DesktopShareSheet: sharing on a computer. The screen is drawn afresh into a memory surface
// (the software renderer, so it works headless too) and written as a PNG; "sharing" puts the
// prepared text on the clipboard and opens the file's folder with the desktop's opener, so the
// player can post both where they like. Without a display only the file is written, and its path
// is logged.
#include "platform/social/IShareSheet.h"

namespace hopscape::sdl {

class DesktopShareSheet final : public IShareSheet {
 public:
  bool CaptureScreen(const std::filesystem::path& file) override;
  void Share(const std::filesystem::path& file, std::string_view subject, std::string_view text) override;
  bool OpenUrl(std::string_view url) override;
};

}  // namespace hopscape::sdl
