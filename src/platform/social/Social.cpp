/*
 * Holds the installed social service and creates the desktop one when Current finds none.
 */
#include <utility>

#include "platform/social/DesktopSocialService.h"

namespace hopscape {

namespace {
std::unique_ptr<ISocialService>& Installed() {
  static std::unique_ptr<ISocialService> service;
  return service;
}
}  // namespace

ISocialService& Social::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopSocialService>();
  return *service;
}

std::unique_ptr<ISocialService> Social::Install(std::unique_ptr<ISocialService> service) {
  // The caller receives ownership of the old service, so references obtained from Current last
  // only as long as the caller keeps it.
  return std::exchange(Installed(), std::move(service));
}

}  // namespace hopscape
