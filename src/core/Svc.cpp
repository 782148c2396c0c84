#include "core/Svc.h"

#include <algorithm>

namespace hopscape {

std::vector<Svc::ISvcBox*>& Svc::Services() {
  static std::vector<ISvcBox*> services;
  return services;
}

void Svc::Register(ISvcBox& box) {
  auto& services = Services();
  if (std::find(services.begin(), services.end(), &box) == services.end()) services.push_back(&box);
}

void Svc::ShutdownAllServices() {
  // Copies: a Shutdown() may use other services; it must not create new ones, and the walk
  // must not be disturbed if one does.
  const std::vector<ISvcBox*> boxes = Services();
  for (auto* box : boxes) box->Shutdown();
  for (auto* box : boxes) box->Dispose();
  Services().clear();
}

}  // namespace hopscape
