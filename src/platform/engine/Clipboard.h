#pragma once
// Clipboard: the system clipboard, for text. Game code goes through Clipboard::SetText; the
// window's front end installs the system's clipboard while it is open. Without a window (headless
// runs, tests) the text is kept in the process, so a copy still has an effect to look at.

#include <memory>
#include <string>
#include <string_view>

namespace hopscape {

/// Where copied text goes. Main thread only.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  /// Puts `text` on the clipboard; false when the system refused it.
  virtual bool SetText(std::string_view text) = 0;
  /// What the clipboard holds now (empty when it holds no text).
  virtual std::string GetText() const = 0;
};

/// The clipboard of a process without a window: it keeps the text.
class ProcessClipboard final : public IClipboard {
 public:
  bool SetText(std::string_view text) override {
    _text = text;
    return true;
  }
  std::string GetText() const override { return _text; }

 private:
  std::string _text;
};

/// The process-wide access point. Main thread only.
class Clipboard {
 public:
  /// The installed clipboard; a ProcessClipboard until another is installed.
  static IClipboard& Current();
  /// Makes `clipboard` the current one and returns the previous one (null when there was none
  /// yet). Installing null drops back to a new ProcessClipboard.
  static std::unique_ptr<IClipboard> Install(std::unique_ptr<IClipboard> clipboard);
  static bool SetText(std::string_view text) { return Current().SetText(text); }
  static std::string GetText() { return Current().GetText(); }
};

}  // namespace hopscape
