#pragma once
// The offline warning as the player sees it: it shows a code and closes on a tap; taken away
// unclosed, it answers false, as the game's dialog does. Registered() registers it once and answers its template.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IOfflineWarningDialog.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace hopscape::testing {

class FakeOfflineWarningDialog : public Component, public IOfflineWarningDialog {
 public:
  static inline std::vector<FakeOfflineWarningDialog*> Open;

  static const hopscape::Template* Registered() {
    static const bool registered = [] {
      Templates::Register("Tests/OfflineWarningDialog", [](GameObject& root) {
        GameObject::Create("Panel", &root.GetTransform()).AddComponent<FakeOfflineWarningDialog>();
      });
      return true;
    }();
    (void)registered;
    return Templates::Find("Tests/OfflineWarningDialog");
  }

  void SetError(std::string_view code) override { Code = code; }
  Task<bool> GetTask() const override { return _exit.GetTask(); }
  /// The player closes it.
  void Exit() {
    Object::Destroy(&GetGameObject());
    _exit.SetResult(true);
  }
  std::string Code = "(not set)";

 protected:
  void Awake() override { Open.push_back(this); }
  void OnDestroy() override {
    std::erase(Open, this);
    if (!_exit.IsCompleted()) _exit.SetResult(false);
  }

 private:
  TaskCompletionSource<bool> _exit;
};

}  // namespace hopscape::testing
