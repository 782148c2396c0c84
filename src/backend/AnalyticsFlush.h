#pragma once
// AnalyticsFlush: sends what the analytics sinks hold back whenever the application goes to the
// background or quits, so events batched for the service are not lost with the process. Lives
// in the persistent scene.

#include "platform/engine/Component.h"

namespace hopscape {

class AnalyticsFlush final : public Component {
 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace hopscape
