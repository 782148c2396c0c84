#include "content/StartupServices.h"

#include "backend/Cloud.h"
#include "backend/CloudStartup.h"
#include "core/Svc.h"
#include "round/GameFlowManager.h"
#include "social/NameGen.h"
#include "social/VodiVizavi.h"
#include "ui/SocialDialogs.h"

namespace hopscape::content {

namespace {
class GameStartupServices final : public IStartupServices {
 public:
  void Start() const override {
    Svc::Get<GameFlowManager>();
    static const SocialDialogs socialDialogs;
    VodiVizavi::Dialogs = &socialDialogs;
    Cloud::NameGenerator = [] { return NameGen::GenerateName(); };
  }
  // The social sign-in joins the backend loads first: its silent sign-in waits for them itself.
  void StartBackend() const override {
    Svc::Get<VodiVizavi>().Load();
    CloudStartup::Startup();
  }
};
}  // namespace

const IStartupServices& StartupServices() {
  static const GameStartupServices services;
  return services;
}

}  // namespace hopscape::content
