#include "content/StartupServices.h"

#include "backend/CloudStartup.h"
#include "core/Svc.h"
#include "round/GameFlowManager.h"

namespace hopscape::content {

namespace {
class GameStartupServices final : public IStartupServices {
 public:
  void Start() const override { Svc::Get<GameFlowManager>(); }
  void StartBackend() const override { CloudStartup::Startup(); }
};
}  // namespace

const IStartupServices& StartupServices() {
  static const GameStartupServices services;
  return services;
}

}  // namespace hopscape::content
