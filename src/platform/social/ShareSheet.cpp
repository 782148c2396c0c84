/*
 * Holds the installed share sheet in a function-local static, created on first use and empty until
 * Install fills it.
 */
#include <utility>

#include "platform/social/IShareSheet.h"

namespace hopscape {

namespace {
std::unique_ptr<IShareSheet>& Installed() {
  static std::unique_ptr<IShareSheet> sheet;
  return sheet;
}
}  // namespace

IShareSheet* ShareSheet::Current() { return Installed().get(); }

std::unique_ptr<IShareSheet> ShareSheet::Install(std::unique_ptr<IShareSheet> sheet) {
  return std::exchange(Installed(), std::move(sheet));
}

}  // namespace hopscape
