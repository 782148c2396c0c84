/*
 * One owning slot holds the process's clipboard; Current fills it with a ProcessClipboard whenever
 * it is empty, so the default returns after Install(nullptr).
 */
#include "platform/engine/Clipboard.h"

#include <utility>

namespace hopscape {

namespace {
std::unique_ptr<IClipboard>& Slot() {
  static std::unique_ptr<IClipboard> clipboard;
  return clipboard;
}
}  // namespace

IClipboard& Clipboard::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ProcessClipboard>();
  return *slot;
}

std::unique_ptr<IClipboard> Clipboard::Install(std::unique_ptr<IClipboard> clipboard) {
  return std::exchange(Slot(), std::move(clipboard));
}

}  // namespace hopscape
