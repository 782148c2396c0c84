/*
 * Keeps one process-wide opener in a function-local slot, which Current() fills on demand and
 * Install() swaps.
 */
#include "platform/engine/UrlOpener.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {
std::unique_ptr<IUrlOpener>& Slot() {
  static std::unique_ptr<IUrlOpener> opener;
  return opener;
}
}  // namespace

bool LoggingUrlOpener::Open(std::string_view url) {
  Log::Info("UrlOpener: no window to open \"" + std::string(url) + "\" from; nothing was opened");
  return false;
}

IUrlOpener& UrlOpener::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LoggingUrlOpener>();
  return *slot;
}

std::unique_ptr<IUrlOpener> UrlOpener::Install(std::unique_ptr<IUrlOpener> opener) {
  // The caller now owns the previous opener; references taken earlier from Current() dangle once
  // it is dropped.
  return std::exchange(Slot(), std::move(opener));
}

}  // namespace hopscape
