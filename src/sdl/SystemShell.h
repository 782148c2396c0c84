#pragma once
// The system's clipboard and address opener through SDL, installed by the front end while its
// window is open.

#include "platform/engine/Clipboard.h"
#include "platform/engine/UrlOpener.h"

namespace hopscape::sdl {

class SdlClipboard final : public IClipboard {
 public:
  bool SetText(std::string_view text) override;
  std::string GetText() const override;
};

/// Opens addresses with the desktop's opener (xdg-open on Linux).
class SdlUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace hopscape::sdl
