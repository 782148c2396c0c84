#include "platform/engine/UrlOpener.h"

#include <utility>

#include "platform/engine/Log.h"

namespace hopscape {

namespace {
UrlOpener::Opener& Installed() {
  static UrlOpener::Opener opener;
  return opener;
}
}  // namespace

UrlOpener::Opener UrlOpener::Install(Opener opener) { return std::exchange(Installed(), std::move(opener)); }

bool UrlOpener::Open(const std::string& url) {
  const Opener& opener = Installed();
  if (!opener) {
    Log::Warning("UrlOpener: no browser on this device; not opened: " + url);
    return false;
  }
  if (opener(url)) return true;
  Log::Warning("UrlOpener: the platform did not open " + url);
  return false;
}

}  // namespace hopscape
