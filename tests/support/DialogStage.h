#pragma once
// A fixture for dialog tests: the UI stage with the game's dialog templates registered, a fake
// analytics sink, and taps on elements the way a player makes them.

#include <memory>
#include <string_view>

#include "content/DialogTemplates.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/analytics/FakeAnalyticsSink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "support/UIStage.h"

namespace hopscape::testing {

class DialogStage : public UIStage {
 protected:
  DialogStage()
      : analytics(static_cast<FakeAnalyticsSink&>(AnalyticsSinks::Install(std::make_unique<FakeAnalyticsSink>()))) {
    content::RegisterDialogTemplates();
    SceneManager::Register("Elsewhere", [](Scene&) { GameObject::Create("Nothing"); });
  }
  ~DialogStage() override { AnalyticsSinks::RemoveAll(); }

  /// The object named `name` on `root` or below it (inactive ones too), or null.
  static GameObject* FindIn(GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i)
      if (GameObject* found = FindIn(root.GetTransform().GetChild(i)->GetGameObject(), name)) return found;
    return nullptr;
  }
  /// Lets the layout settle, then taps the middle of `target` and runs the frame that hears it.
  void TapOn(GameObject& target) {
    world.Step();
    UIInput::Current().Tap(RectTransform::Of(target)->WorldBounds().Center());
    world.Step();
  }
  /// Replaces the scenes, as leaving the stage for the menu does.
  void ChangeScene() {
    world.Scenes().LoadScene("Elsewhere");
    world.Step();
  }
  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics.Events) names.push_back(e.Name);
    return names;
  }

  FakeAnalyticsSink& analytics;
};

}  // namespace hopscape::testing
